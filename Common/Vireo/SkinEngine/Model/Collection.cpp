/*
 * Keeps the built items of a collection in step with its count, and estimates how many widgets a
 * skin will build. A new count is stored, announced, carried out by the factory and announced
 * again; a FOREACH uses the first announcement of a source to disconnect the items it will lose
 * and the second to recount. The estimate records nested scopes as the skin is read, and settles
 * their item counts when the total is asked for.
 */
#include "Vireo/SkinEngine/Model/Collection.h"

#include "Vireo/Core/Tokenizer.h"
#include "Vireo/SkinEngine/Parser/Attributes.h"
#include "Vireo/SkinEngine/Parser/Limits.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace Vireo::SkinEngine {

namespace {

Core::CCharString ItemName(const Core::CCharString& iCollection, int iIndex)
{
    return iCollection + "[" + std::to_string(iIndex) + "]";
}

}  // namespace

CSkinCollectionBase::CSkinCollectionBase(Core::CCharString iName) : mName(std::move(iName)) {}

// The zero goes through a regular change, so followers hear of it and the items go while the
// factory and the name still exist.
CSkinCollectionBase::~CSkinCollectionBase()
{
    if (mCount != 0) {
        mCount = 0;
        SynchronizeItems();
    }
}

void CSkinCollectionBase::Disconnect()
{
    // Takes the factory's slots and not mCount, as the two differ while a change is under way.
    if (mFactory)
        DisconnectItems(0, mFactory->GetCount());
}

void CSkinCollectionBase::SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> iFactory)
{
    // Counts stored before there was a factory built nothing; their items are made here.
    mFactory = std::move(iFactory);
    SynchronizeItems();
}

void CSkinCollectionBase::StoreCount(int iCount)
{
    // During a change only the number is stored. The loop in SynchronizeItems compares it with the
    // slots again, so one change never runs inside another.
    mCount = iCount;
    if (!mSynchronizing)
        SynchronizeItems();
}

void CSkinCollectionBase::DisconnectItems(int iFrom, int iTo) const
{
    if (iFrom >= iTo)
        return;
    // An item that leaves alone lays out those that stay, moving each of their windows: the square of the count. The
    // hold goes however the items leave; when one throws, the layout that follows may fail too, and that failure is
    // lost rather than ending the process while the first one is on its way.
    class CLayoutHold {
    public:
        explicit CLayoutHold(ISkinCollectionItemFactory& ioFactory) : mFactory(ioFactory) { mFactory.HoldLayout(true); }
        CLayoutHold(const CLayoutHold&) = delete;
        CLayoutHold& operator=(const CLayoutHold&) = delete;
        ~CLayoutHold()
        {
            if (mHeld) {
                try {
                    mFactory.HoldLayout(false);
                } catch (...) {
                }
            }
        }
        void Release()
        {
            // Cleared first, so that the destructor does not let go a second time when this call
            // throws. On this path, unlike in the destructor, the failure reaches the caller.
            mHeld = false;
            mFactory.HoldLayout(false);
        }

    private:
        ISkinCollectionItemFactory& mFactory;
        bool mHeld = true;
    } hold(*mFactory);
    for (int index = iFrom; index < iTo; ++index) {
        if (ISkinCollectionItem* item = mFactory->GetItem(index))
            item->Disconnect();
    }
    hold.Release();
}

void CSkinCollectionBase::DefineItemNames(Containers::INamedAttributes&, int) const {}

void CSkinCollectionBase::SynchronizeItems()
{
    if (!mFactory || mSynchronizing)
        return;
    // An item that throws, as when memory runs out, leaves the skin showing: the change ends all the same, so that the
    // layout and the budget are let go and the counts set later still apply.
    struct SSynchronizing {
        bool& flag;
        explicit SSynchronizing(bool& ioFlag) : flag(ioFlag) { flag = true; }
        ~SSynchronizing() { flag = false; }
    } synchronizing(mSynchronizing);
    // An item, or a listener, may set another count meanwhile: it is applied once this change is complete.
    for (int slots = mFactory->GetCount(); slots != mCount; slots = mFactory->GetCount()) {
        // A copy, because a listener may change mCount below, and the begin and the end must be
        // given the same delta. From 2 slots to a count of 5 the delta is 3, and items 2, 3 and 4
        // are created.
        const int count = mCount;
        mCountChanging.Notify(count);
        mFactory->BeginItemsChange(count - slots);
        try {
            if (count > slots) {
                for (int index = slots; index < count; ++index) {
                    Containers::CNamedAttributes attributes;
                    attributes.SetValue(mItemAttributeName.GetText(), ItemName(mName, index).GetText());
                    DefineItemNames(attributes, index);
                    mFactory->CreateItem(index, attributes);
                }
            } else {
                // All items that go are disconnected before the first is removed, so none is still
                // connected while its neighbours are destroyed.
                DisconnectItems(count, slots);
                for (int index = count; index < slots; ++index)
                    mFactory->RemoveItem(index);
            }
        } catch (...) {
            // Closes the change that was begun, but announces no new count, as the slots may not
            // match it. The next change starts from the slots that the factory then reports.
            mFactory->EndItemsChange(count - slots);
            throw;
        }
        mFactory->EndItemsChange(count - slots);
        mCountChanged.Notify();
    }
}

CSkinCollection::CSkinCollection(Core::CCharString iName, int iMinCount, int iMaxCount)
    : CSkinCollectionBase(std::move(iName)),
      mMinCount(std::clamp(iMinCount, 0, kMaxItemCount)),
      mMaxCount(std::clamp(iMaxCount, 0, kMaxItemCount))
{}

// The upper bound wins when the bounds cross: count 3 with bounds 8 and 5 gives 5. std::clamp does
// not allow such bounds.
int CSkinCollection::Clamp(int iCount) const
{
    return std::min(std::max(iCount, mMinCount), mMaxCount);
}

void CSkinCollection::SetCount(int iCount)
{
    const int count = Clamp(iCount);
    if (count != GetCount())
        StoreCount(count);
}

void CPreParsedItems::Enter(const Containers::IConstNamedAttributes& iAttributes, bool iForEach)
{
    // The parent was entered earlier, so its index is lower than this scope's own; GetWidgets
    // relies on that.
    SScope scope{.parent = mOpen.empty() ? -1 : mOpen.back(), .items = -1};
    if (iForEach) {
        // An id gets its index even when no collection has been read with it yet, so a FOREACH may
        // stand before its sources. Repeated ids are dropped, as they cannot change the minimum.
        for (const Core::CCharString& source : Core::Tokenize(GetTextAttribute(iAttributes, "collection_id"))) {
            const int id = IdIndex(source.GetText());
            if (std::ranges::find(scope.sources, id) == scope.sources.end())
                scope.sources.push_back(id);
        }
    } else {
        // As the collection will hold them; one that asks for more than any may hold is refused and builds none.
        const int count = GetIntegerAttribute(iAttributes, "count", 0);
        const int minCount = std::clamp(GetIntegerAttribute(iAttributes, "min_count", 0), 0, kMaxItemCount);
        const int maxCount = GetIntegerAttribute(iAttributes, "max_count", CSkinCollection::kUnbounded);
        // The test holds count to max_count first, so a huge count under a modest max_count is not
        // refused. With count 3, min_count 5 and max_count 10, the result is 5.
        scope.items = std::min(count, maxCount) > kMaxItemCount
                          ? 0
                          : std::min(std::max(count, minCount), std::clamp(maxCount, 0, kMaxItemCount));
    }
    const int index = static_cast<int>(mScopes.size());
    // A FOREACH is a source too, for the others.
    if (const char* const id = FindAttribute(iAttributes, "id"))
        mIdScopes[static_cast<std::size_t>(IdIndex(id))].push_back(index);
    mScopes.push_back(std::move(scope));
    mOpen.push_back(index);
}

void CPreParsedItems::Leave()
{
    // The scope stays in mScopes for the later sum. A call without a matching Enter does nothing.
    if (!mOpen.empty())
        mOpen.pop_back();
}

void CPreParsedItems::CountWidget()
{
    ++(mOpen.empty() ? mWidgets : mScopes[static_cast<std::size_t>(mOpen.back())].widgets);
}

// mIdScopes grows with mIds, so each index handed out is valid in both. An id that no collection
// carries keeps an empty list.
int CPreParsedItems::IdIndex(const std::string& iId)
{
    const auto [found, added] = mIds.try_emplace(iId, static_cast<int>(mIdScopes.size()));
    if (added)
        mIdScopes.emplace_back();
    return found->second;
}

std::vector<int> CPreParsedItems::SettleItems() const
{
    // The scopes first, then the ids; a FOREACH follows its ids, an id the largest of the collections written with
    // it. Walked with a stack of its own, as a skin may chain its FOREACHs as long as it likes.
    constexpr int kUnsettled = -1;
    // These marks are negative, so a test for 0 or more finds the settled counts. kSettling is a
    // node whose dependencies are being walked, kNothing an id that yielded no count.
    constexpr int kSettling = -2;
    constexpr int kNothing = -3;
    const std::size_t scopes = mScopes.size();
    std::vector<int> items(scopes + mIdScopes.size(), kUnsettled);
    for (std::size_t scope = 0; scope < scopes; ++scope)
        items[scope] = mScopes[scope].items >= 0 ? mScopes[scope].items : kUnsettled;
    const auto dependencies = [&](std::size_t iNode) -> std::vector<std::size_t> {
        std::vector<std::size_t> nodes;
        if (iNode < scopes) {
            for (int id : mScopes[iNode].sources)
                nodes.push_back(scopes + static_cast<std::size_t>(id));
        } else {
            for (int scope : mIdScopes[iNode - scopes])
                nodes.push_back(static_cast<std::size_t>(scope));
        }
        return nodes;
    };
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (items[start] != kUnsettled)
            continue;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::size_t node = stack.back();
            // On its first visit a node stays on the stack, below the dependencies it pushes. When
            // it is on top again they are done, and its own count can be taken.
            if (items[node] == kUnsettled) {
                items[node] = kSettling;
                for (std::size_t next : dependencies(node)) {
                    if (items[next] == kUnsettled)
                        stack.push_back(next);
                }
                continue;
            }
            stack.pop_back();
            // Several nodes may have pushed this one before its turn; the copies left over are
            // dropped here.
            if (items[node] != kSettling)
                continue;
            // What is still settling goes round back to this node, and tells nothing.
            std::optional<int> settled;
            // If id a stands on collections of 3 and 5 items and id b on one of 4, a settles at 5
            // and b at 4, and a FOREACH over both gets 4. A source without a count is left out of
            // the minimum.
            for (std::size_t next : dependencies(node)) {
                if (items[next] >= 0)
                    settled = node < scopes ? std::min(settled.value_or(items[next]), items[next])
                                            : std::max(settled.value_or(items[next]), items[next]);
            }
            items[node] = settled.value_or(node < scopes ? 1 : kNothing);
        }
    }
    items.resize(scopes);
    return items;
}

int CPreParsedItems::GetWidgets() const
{
    constexpr std::int64_t kMost = 1 << 30;
    const std::vector<int> items = SettleItems();
    std::vector<std::int64_t> weights(mScopes.size());
    std::int64_t widgets = std::min(mWidgets, kMost);
    for (std::size_t scope = 0; scope < mScopes.size(); ++scope) {
        const int parent = mScopes[scope].parent;
        const std::int64_t around = parent < 0 ? 1 : weights[static_cast<std::size_t>(parent)];
        // Parents come first, so the weight around this scope is ready. A collection of 4 inside
        // one of 3 weighs 12, and 2 widgets in it add 24. The cap on each weight keeps the next
        // product within 64 bits, however deep the nesting.
        weights[scope] = std::min<std::int64_t>(around * items[scope], kMaxItemCount);
        widgets = std::min(widgets + mScopes[scope].widgets * weights[scope], kMost);
    }
    return static_cast<int>(widgets);
}

void CPreParsedItems::Clear()
{
    mScopes.clear();
    mOpen.clear();
    mWidgets = 0;
    mIds.clear();
    mIdScopes.clear();
}

// The base destructor removes the items after mSources and the connections are gone, so items and
// sources are let go here first.
CForEachSkinCollection::~CForEachSkinCollection()
{
    Disconnect();
}

void CForEachSkinCollection::ConnectSourceCollection(const char* iId, IConstCollection& ioSource)
{
    mSources.push_back({iId, &ioSource});
    mSourceConnections += ioSource.GetCountChangedEventProvider().Connect([this] { Recount(); });
    mSourceConnections +=
        ioSource.GetCountChangingEventProvider().Connect([this](int iNewCount) { OnSourceCountChanging(iNewCount); });
    // With sources of 5 and then 3 items the count goes to 5, then to 3. If the factory is set
    // after the sources, the surplus items are never built.
    Recount();
}

void CForEachSkinCollection::Disconnect()
{
    // Nothing is recounted once the sources are gone, so the count and the items stay as they
    // were.
    CSkinCollectionBase::Disconnect();
    mSourceConnections.Disconnect();
    mSources.clear();
}

void CForEachSkinCollection::OnSourceCountChanging(int iNewCount)
{
    // Runs before the source removes its items. When a source goes from 5 to 3, items 3 and 4 are
    // disconnected here; when it grows, the range is empty.
    if (GetItemFactory())
        DisconnectItems(std::max(iNewCount, 0), std::min(GetCount(), GetItemFactory()->GetCount()));
}

void CForEachSkinCollection::Recount()
{
    // Starting from the limit caps the minimum as well; without sources the count is 0.
    int count = mSources.empty() ? 0 : kMaxItemCount;
    for (const SSource& source : mSources)
        count = std::min(count, source.source->GetCount());
    count = std::max(count, 0);
    if (count != GetCount())
        StoreCount(count);
}

void CForEachSkinCollection::DefineItemNames(Containers::INamedAttributes& ioAttributes, int iIndex) const
{
    // For a source "a" and the item attribute "item_id", item 2 gets a_item_id = "a[2]", the name
    // of the source's item at the same index.
    for (const SSource& source : mSources)
        ioAttributes.SetValue((source.id + "_" + GetItemAttributeName()).GetText(),
                              ItemName(source.id, iIndex).GetText());
}

int ValueTypeFromName(const char* iName)
{
    const std::string_view name = Core::ViewOf(iName);
    if (name == "boolean")
        return 0;
    if (name == "integer" || name == "enumeration")
        return 1;
    return 2;
}

int ResponseCurveFromName(const char* iName)
{
    constexpr std::pair<const char*, int> kCurves[] = {
        {"exp", 7},  {"log", 5},   {"exp1", 10}, {"log1", 2},   {"exp2", 11},
        {"log2", 1}, {"exp3", 12}, {"log3", 0},  {"square", 8}, {"square_root", 4},
    };
    // The match is exact, so "Exp" is treated like an unknown name and gives 6.
    const std::string_view name = Core::ViewOf(iName);
    for (const auto& [curve, code] : kCurves) {
        if (name == curve)
            return code;
    }
    return 6;
}

}  // namespace Vireo::SkinEngine
