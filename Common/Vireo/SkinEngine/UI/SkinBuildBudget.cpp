#include "Vireo/SkinEngine/UI/SkinBuildBudget.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"
#include "Vireo/SkinEngine/UI/ParsingReportBox.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Vireo::SkinEngine {

CSkinBuildBudget::CSkinBuildBudget() = default;

// The connections end before what they follow is looked at again.
CSkinBuildBudget::~CSkinBuildBudget() = default;

bool CSkinBuildBudget::TakeId(const Core::CCharString& iId, Core::IMessageLog& ioLog)
{
    if (mIds.insert(iId).second)
        return true;
    // A UI id publishes no name of its own, so a second one clashes with nothing: the skin is told, and loads.
    LogTakenIdentifier(ioLog, iId, ETakenIdentifierLevel::kWarning);
    return false;
}

bool CSkinBuildBudget::AddSizedCharge(const std::shared_ptr<CSkinBudgetAccount>& ioAccount, SSizedCharge iCharge,
                                      Core::IMessageLog& ioLog)
{
    auto entry = std::make_shared<SEntry>();
    entry->account = ioAccount;
    entry->charge = std::move(iCharge);
    if (IsBuilding() || IsChanging()) {
        mPending.push_back(std::move(entry));
        return true;
    }
    const bool within = Recharge(*entry, ioLog);
    Follow(entry);
    return within;
}

bool CSkinBuildBudget::AddSurface(const std::shared_ptr<CSkinBudgetAccount>& ioAccount,
                                  std::function<Core::C2DSize()> iSize, int iBytesPerPixel, Core::CCharString iElement,
                                  bool iView, Core::IMessageLog& ioLog, GUI::IObject* ioWidget)
{
    // Not the view's account: the library stays when the view or its item goes.
    if (iView && !mOpenGLCharged) {
        if (!CSkinBudget::Charge(ESkinCost::kBytes, kOpenGLBytes, iElement.GetView(), ioLog))
            return false;
        mOpenGLCharged = true;
    }
    return AddSizedCharge(ioAccount,
                          {.cost = ESkinCost::kBytes,
                           .size = std::move(iSize),
                           .amount =
                               [iBytesPerPixel](const Core::C2DSize& iSize) {
                                   return GetSurfaceBytes(iSize.width, iSize.height, iBytesPerPixel);
                               },
                           .widget = ioWidget,
                           .element = std::move(iElement),
                           .view = iView},
                          ioLog);
}

bool CSkinBuildBudget::ChargeSurfaces(Core::IMessageLog& ioLog)
{
    bool within = true;
    const std::vector<std::shared_ptr<SEntry>> pending = std::exchange(mPending, {});
    // An item removed meanwhile took its widgets with it.
    for (const std::shared_ptr<SEntry>& entry : pending)
        within = (entry->account.expired() || Recharge(*entry, ioLog)) && within;
    if (!within)
        return false;
    for (const std::shared_ptr<SEntry>& entry : pending) {
        if (!entry->account.expired())
            Follow(entry);
    }
    return true;
}

std::vector<const CSkinBudgetAccount*> CSkinBuildBudget::EndItemsChange()
{
    std::vector<const CSkinBudgetAccount*> refused;
    if (!IsBuilding() && GetChangeDepth() == 1) {
        // What the items refuse goes to the change's log, once for the change.
        CoreUtilities::CMemMessageLog unused;
        for (const std::shared_ptr<SEntry>& entry : std::exchange(mPending, {})) {
            if (const std::shared_ptr<CSkinBudgetAccount> account = entry->account.lock()) {
                if (Recharge(*entry, unused))
                    Follow(entry);
                else
                    refused.push_back(account.get());
            }
        }
    }
    EndChange();
    return refused;
}

bool CSkinBuildBudget::Recharge(SEntry& ioEntry, Core::IMessageLog& ioLog, bool iSilent)
{
    const std::shared_ptr<CSkinBudgetAccount> account = ioEntry.account.lock();
    if (!account)
        return true;
    Core::C2DSize size = ioEntry.charge.size();
    if (ioEntry.charge.view && (size.width > kMax3DViewPixels || size.height > kMax3DViewPixels)) {
        const Core::C2DSize used{std::min(size.width, kMax3DViewPixels), std::min(size.height, kMax3DViewPixels)};
        // Said once, when first laid out: a relayout at the same size says nothing new.
        if (!ioEntry.placed) {
            const std::string limit = std::to_string(kMax3DViewPixels);
            ioLog.LogWarning(ioEntry.charge.element + ": the view is laid out at " + std::to_string(size.width) +
                             " x " + std::to_string(size.height) + " pixels, more than the " + limit + " x " + limit +
                             " that a 3D view may take; " + std::to_string(used.width) + " x " +
                             std::to_string(used.height) + " is used.");
        }
        size = used;
    }
    ioEntry.placed = true;
    const std::int64_t amount = std::max<std::int64_t>(ioEntry.charge.amount(size), 0);
    if (amount <= ioEntry.charged) {
        account->Refund(ioEntry.charge.cost, ioEntry.charged - amount);
        ioEntry.charged = amount;
        ioEntry.fitted = size;
        ioEntry.refused = false;
        return true;
    }
    // In the middle of a change a refusal goes to the change's report, whatever log it is given.
    if (iSilent && amount - ioEntry.charged > GetLimit(ioEntry.charge.cost) - GetCharged(ioEntry.charge.cost)) {
        ioEntry.refused = true;
        return false;
    }
    if (!account->Charge(ioEntry.charge.cost, amount - ioEntry.charged, ioEntry.charge.element.GetView(), ioLog)) {
        ioEntry.refused = true;
        return false;
    }
    ioEntry.charged = amount;
    ioEntry.fitted = size;
    ioEntry.refused = false;
    return true;
}

void CSkinBuildBudget::Follow(const std::shared_ptr<SEntry>& ioEntry)
{
    GUI::IObject* const widget = ioEntry->charge.widget;
    if (!widget)
        return;
    // The entry lives in this budget: its connections end with it, and the widget may go first.
    const std::weak_ptr<SEntry> weak = ioEntry;
    const auto changed = [this, weak] {
        if (const std::shared_ptr<SEntry> entry = weak.lock())
            OnWidgetChanged(*entry);
    };
    // A widget drawn in its host's window has the size of its graphics.
    if (auto* const light = dynamic_cast<GUI::ILightWidget*>(widget))
        ioEntry->connections += light->GetGraphics().GetSizeChangedEventProvider().Connect(changed);
    else
        ioEntry->connections += widget->GetSizeChangedEventProvider().Connect(changed);
    ioEntry->connections += widget->GetVisibleChangedEventProvider().Connect(changed);
    if (ioEntry->charge.changed)
        ioEntry->connections += ioEntry->charge.changed->Connect(changed);
    std::erase_if(mFollowed, [](const std::shared_ptr<SEntry>& iEntry) { return iEntry->account.expired(); });
    mFollowed.push_back(ioEntry);
    if (ioEntry->refused && widget != mSkinWindow && widget->IsVisible()) {
        ioEntry->hidden = true;
        widget->SetVisible(false);
    }
}

void CSkinBuildBudget::OnWidgetChanged(SEntry& ioEntry)
{
    // Hiding the widget tells of its visibility again; an item removed leaves its widgets to go with it.
    if (ioEntry.busy || ioEntry.account.expired())
        return;
    ioEntry.busy = true;
    const Core::TScopeExit idle([&ioEntry] { ioEntry.busy = false; });
    GUI::IObject& widget = *ioEntry.charge.widget;
    // A widget hidden by the skin paints nothing new, but what it holds stays charged: only a growth is refused.
    CoreUtilities::CMemMessageLog log;
    const bool wasRefused = ioEntry.refused;
    const std::int64_t before = ioEntry.charged;
    if (Recharge(ioEntry, log, wasRefused)) {
        if (std::exchange(ioEntry.hidden, false))
            widget.SetVisible(true);
        if (ioEntry.charged < before)
            ShowWhatFits();
    } else if (&widget == mSkinWindow) {
        // Hiding it would hide the whole skin: it stays at what it was charged, and clips what grew beyond. Its other
        // charges follow it back.
        if (widget.GetSize() != ioEntry.fitted)
            widget.SetSize(ioEntry.fitted);
    } else if (widget.IsVisible()) {
        ioEntry.hidden = true;
        widget.SetVisible(false);
    }
    // Each growth refused says so once, not each relayout that keeps it refused.
    if (wasRefused || !ioEntry.refused || log.GetMessagesCount(Core::EMessageType::kError) == 0)
        return;
    if (!Report(log))
        ShowSkinParsingReport(nullptr, log, true, false);
}

void CSkinBuildBudget::ShowWhatFits()
{
    // Showing a widget lays the skin out again, which may shrink others: one pass looks at each hidden widget once.
    if (mShowingWhatFits)
        return;
    mShowingWhatFits = true;
    const Core::TScopeExit done([this] { mShowingWhatFits = false; });
    std::vector<std::shared_ptr<SEntry>> hidden;
    std::copy_if(mFollowed.begin(), mFollowed.end(), std::back_inserter(hidden),
                 [](const std::shared_ptr<SEntry>& iEntry) { return iEntry->hidden; });
    for (const std::shared_ptr<SEntry>& entry : hidden)
        OnWidgetChanged(*entry);
}

bool CSkinBuildBudget::ChargePicture(const Core::CCharString& iKey, const Core::CCharString& iFile,
                                     const Core::C2DSize& iSize, int iBitsPerPixel, const Core::CCharString& iElement,
                                     Core::IMessageLog& ioLog)
{
    if (mPictures.contains(iKey))
        return true;
    const std::int64_t bytes = (GetSurfaceBytes(iSize.width, iSize.height, iBitsPerPixel) + 7) / 8;
    if (bytes > kMaxPictureBytes) {
        Refuse(iElement + ": '" + iFile + "' is a picture of " + std::to_string(iSize.width) + " x " +
                   std::to_string(iSize.height) + " pixels, which takes " + std::to_string(bytes >> 20) +
                   " MB once decoded, more than the " + std::to_string(kMaxPictureBytes >> 20) +
                   " MB that one picture may take.",
               ioLog);
        return false;
    }
    if (!CSkinBudget::Charge(ESkinCost::kBytes, bytes, iElement.GetView(), ioLog))
        return false;
    mPictures.insert(iKey);
    return true;
}

bool CSkinBuildBudget::ChargeGlyphs(const Core::CCharString& iKey, int iPixels, const Core::CCharString& iElement,
                                    Core::IMessageLog& ioLog)
{
    if (mFonts.contains(iKey))
        return true;
    if (!CSkinBudget::Charge(ESkinCost::kBytes, GetSurfaceBytes(iPixels, iPixels, kChargedGlyphs), iElement.GetView(),
                             ioLog))
        return false;
    mFonts.insert(iKey);
    return true;
}

}  // namespace Vireo::SkinEngine
