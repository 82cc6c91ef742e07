#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include "Vireo/SkinEngine/Model/ModelFiles.h"
#include "Vireo/SkinEngine/UI/ParsingReportBox.h"

#include <algorithm>

namespace Vireo::SkinEngine {

namespace {

/// Once the skin shows, its window opens the box after what is being done is done, the layout included: a box opened
/// in the middle of a change runs the skin's timers and paints it while the change is half made, before those that
/// follow the count have heard of it. While the skin is being built the box opens at once.
void Tell(CSkinBuildBudget& ioBudget, CoreUtilities::CMemMessageLog& ioLog)
{
    if (ioBudget.IsBuilding() || !ioBudget.Report(ioLog))
        ShowSkinParsingReport(nullptr, ioLog, true, false);
}

}  // namespace

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& ioParent, GUI::CResourcesManager& ioResources,
                                             const Serialization::CMemDataObject& iParserState)
    : mParent(ioParent),
      mSkinData(ioParent.GetModel().GetTimerProvider(), ioParent.GetModel().GetThreadInvoker(), &mLog, &ioParent),
      mParser(mLog),
      mHandler(mSkinData, mParser, mLog, ioResources, &ioParent)
{
    Serialization::CMemDataObject state(iParserState);
    mParser.GetPublicState().DeSerialize(state);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    RemoveModelObjects(mSkinData.GetModel(), mParent.GetModel());
    mSkinData.Clear();
}

void CSkinUICollectionItem::Disconnect()
{
    RemoveModelObjects(mSkinData.GetModel(), mParent.GetModel());
    mSkinData.Disconnect();
}

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& ioParent, std::unique_ptr<IParsedTemplate> iContent,
                                                           GUI::CResourcesManager& ioResources, SHandlerState iState,
                                                           CSkinParser::CPublicState& iParserState,
                                                           std::shared_ptr<CSkinBuildBudget> ioBudget)
    : mParent(ioParent),
      mContent(std::move(iContent)),
      mResources(ioResources),
      mState(std::move(iState)),
      mBudget(std::move(ioBudget))
{
    iParserState.Serialize(mParserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    while (!mItems.empty())
        RemoveItem(GetCount() - 1), mItems.pop_back();
    if (mPrevious)
        mPrevious->mNext = mNext;
    if (mNext)
        mNext->mPrevious = mPrevious;
}

void CSkinUICollectionItemFactory::FollowItemsOf(CSkinUICollectionItemFactory& ioPrevious)
{
    if (ioPrevious.mNext)
        return;
    ioPrevious.mNext = this;
    mPrevious = &ioPrevious;
}

bool CSkinUICollectionItemFactory::SharesPlaceWith(const CSkinUICollectionItemFactory& iOther) const
{
    const SHandlerState& other = iOther.mState;
    return mState.parentCell == other.parentCell && mState.parentCellPosition == other.parentCellPosition &&
           mState.table == other.table && mState.tablePosition == other.tablePosition;
}

bool CSkinUICollectionItemFactory::FindPlaceBefore(int iIndex, SHandlerState& ioState) const
{
    for (int previous = std::min(iIndex, GetCount()) - 1; previous >= 0; --previous) {
        if (const CSkinUICollectionItem* const before = mItems[static_cast<std::size_t>(previous)].get()) {
            ioState.parentCellPosition = before->GetLastCell();
            ioState.tablePosition = before->GetLastRow();
            return true;
        }
    }
    return mPrevious && mPrevious->FindPlaceBefore(mPrevious->GetCount(), ioState);
}

void CSkinUICollectionItemFactory::BeginItemsChange(int iDelta)
{
    // The items' cells go into the tree one by one: it is laid out again only once they are all there.
    HoldLayout(true);
    if (iDelta > 0)
        mItems.resize(mItems.size() + static_cast<std::size_t>(iDelta));
    mBudget->BeginItemsChange(mChangeLog);
}

void CSkinUICollectionItemFactory::EndItemsChange(int iDelta)
{
    HoldLayout(false);
    // The new items' surfaces are charged at the size they are laid out at: an item that does not fit goes again,
    // and the skin stays as it is with the items that fitted. Whatever the change refused, it says so once.
    const std::vector<const CSkinBudgetAccount*> refused = mBudget->EndItemsChange();
    if (!refused.empty()) {
        for (int index = 0; index < GetCount(); ++index) {
            CSkinUICollectionItem* const item = mItems[static_cast<std::size_t>(index)].get();
            if (item && std::ranges::find(refused, &item->GetHandler().GetBudget()) != refused.end())
                RemoveItem(index);
        }
        if (mState.parentCell && mSavedLayout && mLayoutHolds == 0) {
            mState.parentCell->SetLayoutEnabled(false);
            mState.parentCell->SetLayoutEnabled(true);
        }
    }
    if (!mBudget->IsChanging()) {
        if (mChangeLog.GetMessagesCount(Core::EMessageType::kError) > 0)
            Tell(*mBudget, mChangeLog);
        mChangeLog.ClearAllMessages();
    }
    if (iDelta < 0)
        mItems.resize(mItems.size() - std::min(mItems.size(), static_cast<std::size_t>(-iDelta)));
}

void CSkinUICollectionItemFactory::HoldLayout(bool iHold)
{
    if (!mState.parentCell)
        return;
    if (iHold) {
        if (mLayoutHolds++ == 0) {
            mSavedLayout = mState.parentCell->IsLayoutEnabled();
            mState.parentCell->SetLayoutEnabled(false);
        }
    } else if (mLayoutHolds > 0 && --mLayoutHolds == 0) {
        mState.parentCell->SetLayoutEnabled(mSavedLayout);
    }
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetCount() ? mItems[static_cast<std::size_t>(iIndex)].get() : nullptr;
}

void CSkinUICollectionItemFactory::RemoveItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    std::unique_ptr<CSkinUICollectionItem>& item = mItems[static_cast<std::size_t>(iIndex)];
    if (item && mOpenList) {
        for (GUI::IWidget* widget : item->GetSkinData().GetWidgets()) {
            if (auto* const create = dynamic_cast<GUI::IChildCreate*>(widget))
                mOpenList->RemoveWidgetToOpen(*create);
        }
    }
    item.reset();
}

void CSkinUICollectionItemFactory::CreateItem(int iIndex, const IConstNamedAttributes& iAttributes)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    // Beyond the budget the slot stays empty: an empty item would cost as much as a full one. While the skin is being
    // built the refusal goes into its own report.
    if (mBudget->IsRefused())
        return;
    CoreUtilities::CMemMessageLog refusal;
    CSkinBudgetAccount account(mBudget);
    if (!account.Charge(ESkinCost::kItems, 1, "", refusal) ||
        !account.Charge(ESkinCost::kBytes, kItemBytes, "COLLECTION", refusal)) {
        if (refusal.GetMessagesCount(Core::EMessageType::kError) > 0)
            Tell(*mBudget, refusal);
        return;
    }
    auto item = std::make_unique<CSkinUICollectionItem>(mParent, mResources, mParserState);
    CSkinUIElementsHandler& handler = item->GetHandler();
    // Each item follows the one before it, so that the items keep their order.
    SHandlerState state = mState;
    FindPlaceBefore(iIndex, state);
    handler.RestoreState(state);
    handler.SetWidgetOpenList(mOpenList);
    handler.SetBudget(mBudget);
    handler.GetBudget().TakeOver(account);
    // The end of the change lays the tree out once for all the items, and while the skin is being built its own end
    // does: an item that laid it out again would make the items of a collection cost the square of their count.
    handler.SetLayoutOnBuild(false);
    handler.GetModelFactory().OnOpenModel(CNamedAttributes());
    // The widgets inside an item refresh as the skin's own do.
    item->GetSkinData().SetRefreshPriority(mParent.GetRefreshPriority());
    if (mContent) {
        if (auto instance = mContent->Instantiate(iAttributes, item->GetParser()))
            instance->Resume();
    }
    handler.BuildWidgets();
    // An item may be built after the skin's own report: its errors get a report of their own, up to a few a skin.
    if (item->GetLog().GetMessagesCount(Core::EMessageType::kError) > 0 && mBudget->TakeItemReport())
        Tell(*mBudget, item->GetLog());
    item->StoreEnd(state.parentCell ? state.parentCell->GetCurrentCell() : state.parentCellPosition,
                   state.table ? state.table->GetCurrentRow() : state.tablePosition);
    mItems[static_cast<std::size_t>(iIndex)] = std::move(item);
}

}  // namespace Vireo::SkinEngine
