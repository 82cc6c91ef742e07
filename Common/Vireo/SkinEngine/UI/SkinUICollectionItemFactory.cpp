#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include "Vireo/SkinEngine/Model/ModelFiles.h"

namespace Vireo::SkinEngine {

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
                                                           GUI::CResourcesManager& ioResources,
                                                           CSkinUIElementsHandler::CHandlerState iState,
                                                           CSkinParser::CPublicState& iParserState)
    : mParent(ioParent), mContent(std::move(iContent)), mResources(ioResources), mState(std::move(iState))
{
    iParserState.Serialize(mParserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    while (!mItems.empty())
        RemoveItem(GetCount() - 1), mItems.pop_back();
}

void CSkinUICollectionItemFactory::BeginItemsChange(int iDelta)
{
    if (iDelta > 0)
        mItems.resize(mItems.size() + static_cast<std::size_t>(iDelta));
}

void CSkinUICollectionItemFactory::EndItemsChange(int iDelta)
{
    if (iDelta < 0)
        mItems.resize(mItems.size() - std::min(mItems.size(), static_cast<std::size_t>(-iDelta)));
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
    auto item = std::make_unique<CSkinUICollectionItem>(mParent, mResources, mParserState);
    CSkinUIElementsHandler& handler = item->GetHandler();
    // Each item follows the one before it, so that the items keep their order.
    CSkinUIElementsHandler::CHandlerState state = mState;
    for (int previous = iIndex - 1; previous >= 0; --previous) {
        if (const CSkinUICollectionItem* const before = mItems[static_cast<std::size_t>(previous)].get()) {
            state.parentCellPosition = before->GetLastCell();
            state.tablePosition = before->GetLastRow();
            break;
        }
    }
    handler.RestoreState(state);
    handler.SetWidgetOpenList(mOpenList);
    // While the skin is being built, its end lays the whole tree out.
    handler.SetLayoutOnBuild(mOpenList == nullptr);
    handler.GetModelFactory().OnOpenModel(CNamedAttributes());
    if (mContent) {
        if (auto instance = mContent->Instantiate(iAttributes, item->GetParser()))
            instance->Resume();
    }
    handler.BuildWidgets();
    item->StoreEnd(state.parentCell ? state.parentCell->GetCurrentCell() : state.parentCellPosition,
                   state.table ? state.table->GetCurrentRow() : state.tablePosition);
    mItems[static_cast<std::size_t>(iIndex)] = std::move(item);
}

}  // namespace Vireo::SkinEngine
