/*
 * Owns what a skin has built and takes it apart in a fixed order. The Add methods collect widgets,
 * cells, cleanup calls, captures and fonts while the skin is built; Clear, which the destructor
 * also calls, first cuts all links through Disconnect and then destroys. A skin with a parent
 * passes its fonts and captures up to it.
 */
#include "Vireo/SkinEngine/UI/GUISkinData.h"

#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/SkinEngine/UI/PrivateFonts.h"

#include <algorithm>

namespace Vireo::SkinEngine {

CGUISkinData::CGUISkinData(System::ITimerProvider* ioTimers, System::IThreadInvoker* ioInvoker,
                           Core::IMessageLog* ioLog, ISkinUI* ioParent)
    : mModel(ioTimers, ioInvoker, ioLog), mParent(ioParent)
{}

CGUISkinData::~CGUISkinData()
{
    Clear();
}

void CGUISkinData::Clear()
{
    // The parent was given these captures by AddCapture and would otherwise go on listening to
    // widgets that are about to be destroyed.
    for (const SCapture& source : mCaptureSources) {
        if (mParent)
            mParent->RemoveCapture(*source.capture);
    }
    mCaptureSources.clear();
    mCaptures = 0;
    Disconnect();
    mModel.ClearAll();
    // Removed from the back, so what was added last goes first; the widget lists below do the
    // same.
    while (!mLayoutCells.empty())
        mLayoutCells.pop_back();
    // The list is emptied before the calls run, so a call that reaches this object again finds
    // none to repeat.
    for (auto& destroy : std::exchange(mDestroyables, {}))
        destroy();
    while (!mWidgets.empty())
        mWidgets.pop_back();
    while (!mLightWidgets.empty())
        mLightWidgets.pop_back();
    mFontFiles.clear();
    // Fonts go last, when the widgets that may draw with them are gone.
    for (const auto& [file, hold] : std::exchange(mFonts, {}))
        ReleasePrivateFont(file);
}

// Can run more than once: the commands are taken out of their list, and light widgets already
// owned are skipped.
void CGUISkinData::Disconnect()
{
    mModel.ClearLinks();
    // Layout is switched off in every cell before the first one is detached, so that no detaching
    // sets off a layout of the rest.
    for (const auto& cell : mLayoutCells)
        cell->SetLayoutEnabled(false);
    for (const auto& cell : mLayoutCells)
        cell->DetachFromParent();
    // A widget that leaves its host invalidates where it was, and the host's window asks the system, which clips it
    // against every window of the skin: hosts hidden first take none, or hundreds of each would take seconds.
    for (const auto& widget : mWidgets) {
        if (auto* const adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(widget.get()))
            adapter->GetLightWidget().SetVisible(false);
    }
    for (Core::TOwnership<GUI::ILightWidget>& widget : mLightWidgets) {
        // Until now the parent widget owned this one. It is released from the parent first and
        // then owned here, so that exactly one side deletes it.
        if (!widget.IsOwned()) {
            GUI::ILightWidget* const held = widget.Get();
            if (held->GetParentWidget())
                held->SetParentWidget(nullptr, true);
            widget.Set(held, true);
        }
    }
    for (const auto& command : std::exchange(mDisposables, {}))
        command->Execute();
}

// Returns a copy of the count and load result as they are after this request. With a parent, the
// parent does the counting, so a font is shared by the whole tree of skins.
ISkinUI::SFontHold CGUISkinData::AddFont(const char* iPath)
{
    if (mParent)
        return mParent->AddFont(iPath);
    // By the file, not by its name, so that another spelling of a path loads nothing again either. A name met before
    // is not looked up again, since a skin may give one thousands of times.
    auto [named, isNewName] = mFontFiles.try_emplace(iPath);
    if (isNewName)
        named->second = IdentifyPrivateFont(iPath);
    // Two spellings of one path make two entries in mFontFiles but one here, so the second
    // spelling raises requests to 2.
    const auto [found, isNew] = mFonts.try_emplace(named->second);
    SFontHold& hold = found->second;
    // A failed load is remembered as well and is not tried again.
    if (isNew)
        hold.loaded = AcquirePrivateFont(found->first, iPath);
    ++hold.requests;
    return hold;
}

void CGUISkinData::AddWidget(std::unique_ptr<GUI::IWidget> iWidget)
{
    mWidgets.push_back(std::move(iWidget));
}

void CGUISkinData::AddLightWidget(GUI::ILightWidget& ioWidget)
{
    // Recorded as not owned, since its host owns it until Disconnect.
    mLightWidgets.emplace_back(&ioWidget, false);
}

void CGUISkinData::AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> iCell)
{
    mLayoutCells.push_back(std::move(iCell));
}

void CGUISkinData::AddDestroyable(std::function<void()> iDestroy)
{
    mDestroyables.push_back(std::move(iDestroy));
}

void CGUISkinData::AddDisposable(std::unique_ptr<Core::ICommand> iCommand)
{
    mDisposables.push_back(std::move(iCommand));
}

void CGUISkinData::AddCapture(const Core::IConstCapture& iCapture)
{
    mCaptureSources.push_back({&iCapture, iCapture.GetBeginCaptureEventProvider().Connect([this] { OnBeginCapture(); }),
                               iCapture.GetEndCaptureEventProvider().Connect([this] { OnEndCapture(); })});
    if (mParent)
        mParent->AddCapture(iCapture);
}

void CGUISkinData::RemoveCapture(const Core::IConstCapture& iCapture)
{
    std::erase_if(mCaptureSources, [&iCapture](const SCapture& iSource) { return iSource.capture == &iCapture; });
    if (mParent)
        mParent->RemoveCapture(iCapture);
}

void CGUISkinData::OnBeginCapture()
{
    // Overlapping captures count as one: begin, begin, end, end takes the count through 1, 2, 1, 0
    // and notifies only at the first begin and the last end.
    if (mCaptures++ == 0)
        mBeginCapture.Notify();
}

void CGUISkinData::OnEndCapture()
{
    // An end that arrives after Clear has reset the count is ignored and cannot take it below
    // zero.
    if (mCaptures > 0 && --mCaptures == 0)
        mEndCapture.Notify();
}

// The pointers are only borrowed and become invalid once Clear has run.
std::vector<GUI::IWidget*> CGUISkinData::GetWidgets() const
{
    std::vector<GUI::IWidget*> widgets;
    for (const auto& widget : mWidgets)
        widgets.push_back(widget.get());
    return widgets;
}

std::vector<GUI::ILightWidget*> CGUISkinData::GetLightWidgets() const
{
    std::vector<GUI::ILightWidget*> widgets;
    for (const auto& widget : mLightWidgets)
        widgets.push_back(widget.Get());
    return widgets;
}

}  // namespace Vireo::SkinEngine
