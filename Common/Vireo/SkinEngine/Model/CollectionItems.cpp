/*
 * Builds and drops the items of a MODEL collection, each with a model of its own. A change opens
 * with BeginItemsChange, fills or empties slots through CreateItem and RemoveItem, and closes with
 * EndItemsChange; growth makes its slots at the start, shrinking cuts them at the end. The shared
 * budget is asked before an item is built, and the charges then travel with the item.
 */
#include "Vireo/SkinEngine/Model/CollectionItems.h"

#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Model/ModelFiles.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

namespace Vireo::SkinEngine {

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel& ioParent)
    : mParent(ioParent), mModel(ioParent.GetTimerProvider(), ioParent.GetThreadInvoker(), nullptr)
{}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
    Disconnect();
}

void CSkinModelCollectionItem::Disconnect()
{
    // The parent has to drop the objects while mModel still holds them. This runs again from the
    // destructor after an explicit Disconnect, so both steps must stand being repeated.
    RemoveModelObjects(mModel, mParent);
    mModel.ClearLinks();
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel& ioTarget,
                                                                 std::unique_ptr<IParsedTemplate> iContent,
                                                                 CSkinParser::CPublicState& iParserState,
                                                                 std::shared_ptr<CSkinBudget> ioBudget)
    : mTarget(ioTarget), mContent(std::move(iContent)), mBudget(std::move(ioBudget))
{
    // Saved here so that an item built later starts from the parser state of this moment, however
    // far the parser has moved on since.
    iParserState.Serialize(mParserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
    // The collection removes its items first; whatever is left goes in order.
    while (!mItems.empty())
        mItems.pop_back();
}

void CSkinModelCollectionItemFactory::BeginItemsChange(int iDelta)
{
    if (iDelta > 0)
        mItems.resize(mItems.size() + static_cast<std::size_t>(iDelta));
    mBudget->BeginChange(mChangeLog);
}

void CSkinModelCollectionItemFactory::EndItemsChange(int iDelta)
{
    // Once the skin shows, a growth that the budget refuses says so once, however many of its items it refused.
    mBudget->EndChange();
    if (!mBudget->IsChanging()) {
        if (mChangeLog.GetMessagesCount(Core::EMessageType::kError) > 0)
            mBudget->Report(mChangeLog);
        mChangeLog.ClearAllMessages();
    }
    // The minimum keeps the unsigned subtraction from wrapping: 3 slots and a delta of -5 leave 0.
    if (iDelta < 0)
        mItems.resize(mItems.size() - std::min(mItems.size(), static_cast<std::size_t>(-iDelta)));
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int iIndex) const
{
    // Null stands both for an index out of range and for a slot without an item.
    return iIndex >= 0 && iIndex < GetCount() ? mItems[static_cast<std::size_t>(iIndex)].get() : nullptr;
}

void CSkinModelCollectionItemFactory::RemoveItem(int iIndex)
{
    // Only the slot is emptied, so the other items keep their indexes until EndItemsChange cuts
    // the tail.
    if (iIndex >= 0 && iIndex < GetCount())
        mItems[static_cast<std::size_t>(iIndex)].reset();
}

void CSkinModelCollectionItemFactory::CreateItem(int iIndex, const IConstNamedAttributes& iAttributes)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    // Beyond the budget the slot stays empty, as a widget collection's does; the refusal goes where the budget says,
    // into the skin's report while it is being built, into the change's afterwards.
    if (mBudget->IsRefused())
        return;
    CoreUtilities::CMemMessageLog log;
    CSkinBudgetAccount account(mBudget);
    if (!account.Charge(ESkinCost::kItems, 1, "", log) ||
        !account.Charge(ESkinCost::kBytes, CSkinBudget::kModelItemBytes, "COLLECTION", log))
        return;
    auto item = std::make_unique<CSkinModelCollectionItem>(mTarget);
    item->GetBudget() = std::move(account);
    if (mContent) {
        CSkinParser parser(log);
        parser.GetPublicState().DeSerialize(mParserState);
        CSkinModelFactory factory(log, parser, item->GetModel(), &mTarget);
        factory.SetBudget(mBudget);
        factory.OnOpenModel(CNamedAttributes());
        if (auto instance = mContent->Instantiate(iAttributes, parser))
            instance->Resume();
        factory.OnCloseModel();
        // The factory dies with this block, so what it was charged while building has to pass to
        // the item.
        item->GetBudget().TakeOver(factory.GetBudget());
    }
    // Stored last, so that GetItem does not hand out this item half built.
    mItems[static_cast<std::size_t>(iIndex)] = std::move(item);
}

}  // namespace Vireo::SkinEngine
