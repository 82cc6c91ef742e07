/*
 * Checks the containers for what their callers rely on: when memory is kept, which elements
 * survive a resize, who owns an object, and what counts as the end or as absent. SItem serves
 * several tests as a probe, since its copies share one token whose use count shows clones and
 * leaks. Numbers reads any of the views through SBase, so that a whole sequence can be compared at
 * once.
 */
#include "Vireo/Containers/NamedAttributes.h"
#include "Vireo/Containers/PointersValueVector.h"
#include "Vireo/Containers/StdIterators.h"
#include "Vireo/Containers/VectorAdapters.h"
#include "Vireo/Core/DynamicVector.h"
#include "Vireo/CoreUtilities/Collection.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"

#include <gtest/gtest.h>

#include <list>

namespace Vireo::Containers {
namespace {

using namespace Core;

struct SBase {
    virtual ~SBase() = default;
    int number = 0;
};

/// The token's use count tells how many copies are alive.
struct SItem : SBase {
    std::unique_ptr<SItem> Clone() const { return std::make_unique<SItem>(*this); }
    std::shared_ptr<int> token = std::make_shared<int>();
};

std::vector<int> Numbers(const auto& iVector)
{
    std::vector<int> numbers;
    for (const SBase& item : iVector)
        numbers.push_back(item.number);
    return numbers;
}

TEST(DynamicVector, KeepsItsElementsAndGivesMemoryBackOnlyWhenAsked)
{
    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> vector(3, "abc");
    // Each step is the new size, whether to shrink, and the capacity expected. Size 2 keeps room
    // for 20 until shrinking is asked for, and even then 4 remain.
    const std::tuple<int, bool, int> steps[] = {{4, true, 4},   {6, true, 8},   {9, true, 12}, {13, true, 20},
                                                {13, true, 20}, {2, false, 20}, {2, true, 4}};
    for (auto [size, shrink, capacity] : steps) {
        vector.Resize(size, shrink);
        EXPECT_EQ(vector.GetSize(), size);
        EXPECT_EQ(vector.GetCapacity(), capacity) << size;
        // No step goes below two elements, so these two must survive every reallocation.
        EXPECT_EQ(std::string_view(vector.begin(), 2), "ab");
    }
    const auto copy = vector;
    // A copy takes only what the two elements need, not the source's capacity of 4.
    EXPECT_EQ(copy.GetCapacity(), 2);
    EXPECT_EQ(copy[1], 'b');

    TNCDynamicVector<std::unique_ptr<int>> owners(10);
    owners[0] = std::make_unique<int>();
    owners.Resize(9);
    EXPECT_TRUE(owners[0]);
    // At size 9 the pointer was still there. Size 8 brings the capacity down to 8 and leaves the
    // element empty: this vector does not carry its contents over.
    owners.Resize(8);
    EXPECT_EQ(owners.GetCapacity(), 8);
    EXPECT_FALSE(owners[0]);
}

TEST(VectorViews, FollowTheirSources)
{
    SItem initial;
    initial.number = 9;
    CoreUtilities::TCollection<SItem, SItem> one(1, &initial);
    CoreUtilities::TDynamicCollection<SItem, SItem> many(2);
    TVectorMux<SItem> chained(one, many);
    TVectorAdapter<SItem, SBase> bases(chained);

    const SItem* const first = &many[0];
    many.SetCount(3);
    // Growing must not move existing elements, or pointers to them would dangle.
    EXPECT_EQ(first, &many[0]);
    bases[1].number = 1;
    // Index 0 is the single item of the first source, so index 3 is the third element of the
    // second, which exists only since the SetCount above.
    bases[3].number = 3;
    EXPECT_EQ(Numbers(bases), (std::vector{9, 1, 0, 3}));
    chained.Swap();
    many.SetCount(2);
    // After the swap the second source comes first, and its shorter count drops the 3: 1 and 0,
    // then 9.
    EXPECT_EQ(Numbers(bases), (std::vector{1, 0, 9}));
}

TEST(Collection, CopiesItsInitialValuesOrMakesDefaultObjects)
{
    SItem initial;
    initial.number = 4;
    const CoreUtilities::TCollection<SItem, SBase> copies(1, &initial);
    initial.number = 5;
    const CoreUtilities::TCollection<SItem, SBase> defaults(2, nullptr);
    EXPECT_EQ(Numbers(copies), std::vector{4});
    EXPECT_EQ(Numbers(defaults), (std::vector{0, 0}));
    // The original and its one copy share the token; default objects make their own.
    EXPECT_EQ(initial.token.use_count(), 2);
}

// Two owners of one object would delete it twice.
static_assert(!std::is_copy_constructible_v<TOwnership<SItem>> && !std::is_copy_assignable_v<TOwnership<SItem>>);

TEST(Ownership, DeletesOnlyWhatItOwnsAndClonesOnCopy)
{
    SItem item;
    const auto copies = [&] { return item.token.use_count() - 1; };
    {
        TOwnershipWithClone<const SItem> borrowed(item);
        TOwnershipWithClone<const SItem> clone = borrowed;
        EXPECT_EQ(copies(), 1);
        // Handing the clone its own pointer, and then assigning it to itself, must neither delete
        // the object nor leave a second copy behind.
        clone.Set(clone.Get(), true);
        clone = *&clone;
        EXPECT_EQ(copies(), 1);
        borrowed = std::move(clone);
        EXPECT_TRUE(borrowed.IsOwned());

        TPointersValueVector<SItem> values(2);
        values.SetPointerAt(0, &item);
        values.SetValueAt(1, item);
        // The value comes from the very slot it replaces, so it has to be cloned before the old
        // object is deleted.
        values.SetValueAt(1, values.GetValueAt(1));
        item.number = 5;
        EXPECT_EQ(values.GetValueAt(0).number, 5);
        EXPECT_EQ(values.GetValueAt(1).number, 0);
        // One copy is held by the wrapper that took over the clone, the other by slot 1. Slot 0
        // only borrows, which is why it shows the new number.
        EXPECT_EQ(copies(), 2);
    }
    EXPECT_EQ(copies(), 0);
}

TEST(Iterators, LeaveAtEitherEndAndStayThere)
{
    std::list<int> list = {1, 2};
    TStd2WaysIterator<int, std::list<int>> concrete(list);
    TI2WaysIterator<int>& iterator = concrete;
    iterator.MoveToLast();
    EXPECT_EQ(iterator.GetValue(), 2);
    iterator.MovePrevious();
    EXPECT_EQ(iterator.GetValue(), 1);
    iterator.MovePrevious();
    EXPECT_TRUE(iterator.IsEnd());
    // Once off the front, the iterator does not come back in by moving the other way; only an
    // explicit move such as MoveToLast places it again.
    iterator.MoveNext();
    EXPECT_TRUE(iterator.IsEnd());
    list.clear();
    iterator.MoveToLast();
    EXPECT_TRUE(iterator.IsEnd());
}

TEST(NamedAttributes, TellEmptyFromAbsentAndMergeOnCopy)
{
    CNamedAttributes attributes = {{"Name", "kept"}, {"name", "old"}, {"gone", ""}};
    // Names are case-sensitive, so only the lower-case entry is overwritten. A null value is
    // stored as an empty string, whereas a removed name gives a null pointer.
    attributes.CopyFrom(CNamedAttributes{{"name", "new"}, {"empty", static_cast<const char*>(nullptr)}});
    attributes.Remove("gone");
    EXPECT_STREQ(attributes.GetValue("Name"), "kept");
    EXPECT_STREQ(attributes.GetValue("name"), "new");
    EXPECT_STREQ(attributes.GetValue("empty"), "");
    EXPECT_EQ(attributes.GetValue("gone"), nullptr);
}

TEST(MessageLog, FiltersByLevelAndClearsByType)
{
    // The limit is 1, so the message of level 2 is dropped and two warnings remain.
    CoreUtilities::CMemMessageLog log(1);
    log.LogWarning("first");
    log.LogError("second");
    log.LogMessage(EMessageType::kWarning, "third", 1);
    log.LogMessage(EMessageType::kWarning, "too detailed", 2);
    EXPECT_EQ(log.GetMessagesCount(EMessageType::kWarning), 2);
    log.ClearMessages(EMessageType::kWarning);
    // Stops the test here if the count is wrong, before the first entry is read.
    ASSERT_EQ(log.GetAllMessagesCount(), 1);
    EXPECT_EQ(log.GetEntries()[0].text, "second");
}

}  // namespace
}  // namespace Vireo::Containers
