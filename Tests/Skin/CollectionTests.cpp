/*
 * Checks collections, which build and remove numbered items as their count changes, first alone
 * with a factory that records the calls and then in models loaded from XML. In a model each item
 * builds the objects inside the COLLECTION element, with its own id, such as band[2], in place of
 * $item_id$. The model tests hold three rules: objects outside let go of what goes with an item,
 * an item gives back what it took from the skin's budget, and stored counts are applied before the
 * items' values.
 */
#include "Tests/Skin/ModelFixture.h"
#include "Tests/Support/EventCounter.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/SkinEngine/Model/Lookups.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace Vireo::SkinEngine {
namespace {

/// Records what a collection asks of it, as "+0 +1 -1".
class CTracingFactory final : public ISkinCollectionItemFactory {
public:
    int GetCount() const override { return mSlots; }
    // Slots are added before the items are built and taken away in EndItemsChange after they are
    // removed, so GetCount covers each index in use. A delta of 3 adds three here and changes
    // nothing there; a delta of -3 works the other way round.
    void BeginItemsChange(int iDelta) override
    {
        mSlots += std::max(iDelta, 0);
        ++changes;
    }
    void CreateItem(int iIndex, const IConstNamedAttributes& iAttributes) override
    {
        trace += " +" + std::to_string(iIndex);
        names += std::string(" ") + std::string(Core::ViewOf(iAttributes.GetValue("row")));
        if (onCreate)
            onCreate(iIndex);
    }
    void RemoveItem(int iIndex) override { trace += " -" + std::to_string(iIndex); }
    // One shared item stands for each slot. It is handed out only when onDisconnect is set, since
    // Disconnect calls that function without a check.
    ISkinCollectionItem* GetItem(int) const override { return onDisconnect ? &mItem : nullptr; }
    void EndItemsChange(int iDelta) override
    {
        mSlots += std::min(iDelta, 0);
        --changes;
    }
    void HoldLayout(bool iHold) override
    {
        // Counted before the throw, so a release that fails still closes its hold. The exception's
        // type differs from the bad_alloc of the items, which lets a test tell which of the two
        // came through.
        holds += iHold ? 1 : -1;
        // The layout that follows a hold may run out of memory too.
        if (!iHold && layoutThrows)
            throw std::length_error("layout");
    }

    std::string trace;
    std::string names;
    std::function<void(int)> onCreate;
    /// With it, every slot holds an item whose Disconnect calls it.
    std::function<void()> onDisconnect;
    /// The changes and the holds of the layout that are open.
    int changes = 0;
    int holds = 0;
    bool layoutThrows = false;

private:
    struct SItem final : ISkinCollectionItem {
        explicit SItem(CTracingFactory& ioFactory) : factory(ioFactory) {}
        void Disconnect() override { factory.onDisconnect(); }
        CTracingFactory& factory;
    };

    int mSlots = 0;
    mutable SItem mItem{*this};
};

TEST(Collection, ItemsComeAndGoAtTheEnd)
{
    CSkinCollection collection("band", 0, 8);
    collection.SetItemAttributeName("row");
    collection.SetCount(2);
    auto owned = std::make_unique<CTracingFactory>();
    CTracingFactory& factory = *owned;
    collection.SetItemFactory(std::move(owned));
    Vireo::Testing::CEventCounter changed(collection.GetCountChangedEventProvider());
    collection.SetCount(5);
    collection.SetCount(5);
    collection.SetCount(2);
    collection.SetCount(20);
    // The two items wanted before there was a factory are built when it arrives. Removal goes from
    // the lowest index up, the second SetCount(5) leaves no trace, and 20 is cut to the maximum of
    // 8.
    EXPECT_EQ(factory.trace, " +0 +1 +2 +3 +4 -2 -3 -4 +2 +3 +4 +5 +6 +7");
    EXPECT_EQ(factory.names.substr(0, 18), " band[0] band[1] b");
    EXPECT_EQ(collection.GetCount(), 8);
    // The counts became 5, 2 and 8; repeating 5 raises no event.
    EXPECT_EQ(changed.GetCount(), 3);

    // A count set while items are built is applied once they are.
    factory.trace.clear();
    factory.onCreate = [&](int iIndex) {
        if (iIndex == 8)
            collection.SetCount(1);
    };
    collection.SetCount(0);
    CSkinCollection grown("g", 0, 10);
    auto second = std::make_unique<CTracingFactory>();
    CTracingFactory& secondFactory = *second;
    // The new count arrives while item 0 of two is being built. Items 0 and 1 are finished first,
    // then the change to 3 adds item 2; a nested change would start before item 1 is there.
    secondFactory.onCreate = [&](int iIndex) {
        if (iIndex == 0)
            grown.SetCount(3);
    };
    grown.SetItemFactory(std::move(second));
    grown.SetCount(2);
    EXPECT_EQ(secondFactory.trace, " +0 +1 +2");
    EXPECT_EQ(grown.GetCount(), 3);
}

TEST(Collection, AnItemThatThrowsEndsTheChangeAndTheCountsSetLaterStillApply)
{
    // Out of memory in the middle of a change, the skin stays: its layout and the budget's change must be let go.
    CSkinCollection collection("c", 0, 8);
    auto owned = std::make_unique<CTracingFactory>();
    CTracingFactory& factory = *owned;
    collection.SetItemFactory(std::move(owned));
    factory.onCreate = [](int iIndex) {
        if (iIndex == 2)
            throw std::bad_alloc();
    };
    // Items 0 and 1 are built and item 2 throws. The exception reaches the caller, yet each begin
    // and each hold has had its end by then.
    EXPECT_THROW(collection.SetCount(4), std::bad_alloc);
    EXPECT_EQ(factory.changes, 0);
    EXPECT_EQ(factory.holds, 0);
    factory.onCreate = nullptr;
    factory.onDisconnect = [] { throw std::bad_alloc(); };
    EXPECT_THROW(collection.SetCount(1), std::bad_alloc);
    EXPECT_EQ(factory.changes, 0);
    EXPECT_EQ(factory.holds, 0);
    // What the item threw goes on; the layout's failure meanwhile is lost rather than ending the process.
    factory.layoutThrows = true;
    EXPECT_THROW(collection.SetCount(0), std::bad_alloc);
    EXPECT_EQ(factory.holds, 0);
    factory.layoutThrows = false;
    factory.onDisconnect = nullptr;
    factory.trace.clear();
    // Building starts at item 0 again, so the removal that failed still brought the count down to
    // 0.
    collection.SetCount(2);
    EXPECT_EQ(factory.trace, " +0 +1");
    EXPECT_EQ(factory.GetCount(), 2);
}

TEST(Collection, ForEachFollowsItsSmallestSource)
{
    // Without their items, sources tell nobody of their counts.
    CSkinCollection first("a"), second("b");
    first.SetItemFactory(std::make_unique<CTracingFactory>());
    second.SetItemFactory(std::make_unique<CTracingFactory>());
    first.SetCount(3);
    second.SetCount(5);
    CForEachSkinCollection each("");
    each.SetItemAttributeName("x");
    EXPECT_EQ(each.GetCount(), 0);
    each.ConnectSourceCollection("a", first);
    each.ConnectSourceCollection("b", second);
    // The smaller of 3 and 5 counts. The factory comes later here, so its three items are built
    // when it arrives, and the first source's drop to 1 then takes away items 1 and 2.
    EXPECT_EQ(each.GetCount(), 3);
    auto owned = std::make_unique<CTracingFactory>();
    CTracingFactory& factory = *owned;
    each.SetItemFactory(std::move(owned));
    first.SetCount(1);
    EXPECT_EQ(each.GetCount(), 1);
    EXPECT_EQ(factory.trace, " +0 +1 +2 -1 -2");
    // Once disconnected, the collection keeps its last count of 1, although the smallest source
    // then has 4.
    each.Disconnect();
    first.SetCount(4);
    EXPECT_EQ(each.GetCount(), 1);
}

TEST(Collection, NameTables)
{
    EXPECT_EQ(ResponseCurveFromName("log3"), 0);
    EXPECT_EQ(ResponseCurveFromName("square_root"), 4);
    EXPECT_EQ(ResponseCurveFromName("exp3"), 12);
    // A name the table lacks gets the value of linear, and so does a null pointer. The cast gives
    // the list one element type; a bare nullptr would not compile here.
    for (const char* linear : {"linear", "", "Exp", static_cast<const char*>(nullptr)})
        EXPECT_EQ(ResponseCurveFromName(linear), 6);
    EXPECT_EQ(ValueTypeFromName("enumeration"), 1);
    EXPECT_EQ(ValueTypeFromName("Boolean"), 2);
}

// The count of 10 is cut to 5, so band[4] is the last item. Two links outside the collection name
// it, one from it and one to it, so the items must be there by the time these links are resolved.
constexpr const char* kBands = "<PARAM id='master' max='1' persistent='true'/>"
                               "<COLLECTION id='band' count='10' min_count='1' max_count='5' persistent='true'>"
                               "<PARAM id='$item_id$.gain' max='1' persistent='true'/>"
                               "<PARAM_LINK from='master' to='$item_id$.gain'/>"
                               "</COLLECTION>"
                               "<PARAM_LINK from='band[4].gain' to='master'/>"
                               "<PARAM id='last' max='1' persistent='true'/>"
                               "<PARAM_LINK from='master' to='band[4].gain'/>";

TEST(ModelCollection, BuildsItsItemsWithinItsBounds)
{
    SModelDocument document;
    ASSERT_TRUE(document.Load(kBands)) << document.GetProblems();
    ICollection& band = *document.Find<ICollection>("band");
    EXPECT_EQ(band.GetCount(), 5);
    EXPECT_TRUE(document.Find<IParam>("band[4].gain"));
    EXPECT_FALSE(document.Find<IParam>("band[5].gain"));
    document.Param("master").SetValue(0.5f);
    EXPECT_EQ(document.Param("band[3].gain").GetValue(), 0.5f);

    // The links outside the collection let go of the item that goes.
    band.SetCount(0);
    EXPECT_EQ(band.GetCount(), 1);
    EXPECT_FALSE(document.Find<IParam>("band[4].gain"));
    // The link from master to band[4].gain must be gone by now, or this would write to a destroyed
    // parameter. The link inside item 0 still works.
    document.Param("master").SetValue(0.25f);
    EXPECT_EQ(document.Param("band[0].gain").GetValue(), 0.25f);
    band.SetCount(3);
    EXPECT_TRUE(document.Find<IParam>("band[2].gain"));
}

TEST(ModelCollection, EveryKindOfObjectOutsideLetsGoOfTheItemsThatGo)
{
    // The factory that read the document is gone when the items go: what lets go must not need it.
    SModelDocument document;
    ASSERT_TRUE(document.Load(
        "<COLLECTION id='band' count='3' persistent='true'>"
        "<PARAM id='$item_id$.gain' max='1' default='0.5' persistent='true'/>"
        "<STRING id='$item_id$.name' persistent='true'/><CURVE id='$item_id$.eq' y_default='1' persistent='true'/>"
        "</COLLECTION>"
        "<COLLECTION id='one' count='1' persistent='true'><PARAM id='solo' max='1' default='0.5' persistent='true'/>"
        "<CURVE id='solocurve' persistent='true'/></COLLECTION>"
        "<FORMULA_PARAM id='f' formula='2*solo' persistent='true'/>"
        "<FORMULA_CURVE id='fc' formula='solocurve(x) + solo' persistent='true'/>"
        "<FORMULA_SURFACE id='fs' formula='solocurve(x) + solo*y' persistent='true'/>"
        "<CURVE_VALUE_PARAM id='probe' curve_id='band[2].eq' x_param_id='band[2].gain'/>"
        "<SURFACE_VALUE_PARAM id='spot' surface_id='fs' x_param_id='band[2].gain' y_param_id='solo'/>"
        "<PARAM_LINK from='probe' to='out'/><PARAM_LINK from='spot' to='out'/><PARAM id='out' max='10'/>"
        "<STRING_LINK from='s' to='band[2].name'/><STRING id='s' persistent='true'/>"
        "<PARAM_TO_STRING_LINK from='band[2].gain' to='s'/>"
        "<STRING_MULTI_LINK from='band[2].name;s' to='band[1].name'/>"
        "<PARAM_MULTI_LINK from='band[2].gain;band[1].gain' to='out'/>"
        "<CURVE_MULTI_LINK from='band[2].eq;band[1].eq' to='band[0].eq'/>"
        "<CURVE_LINK from='band[2].eq' to='band[0].eq'/>"
        "<PARAM_CONNECTION id1='band[2].gain' id2='band[1].gain'/>"
        "<PARAM_ANIMATED_LINK from='band[2].gain' to='band[1].gain'/>"
        "<CURVE_FROM_PARAM_OVER_TIME id='history' param_id='band[2].gain' persistent='true'/>"
        "<SURFACE_FROM_CURVE_OVER_TIME id='waterfall' curve_id='band[2].eq' persistent='true'/>"
        "<PARAM_ANIMATOR id='glide' param_id='band[2].gain' persistent='true'/>"))
        << document.GetProblems();
    // 2 * 0.5 gives 1. The probe reads band[2].eq at x = 0.5, and the y_default of that curve is
    // 1.
    EXPECT_EQ(document.Find<IConstParam>("f")->GetValue(), 1);
    EXPECT_EQ(document.Find<IConstParam>("probe")->GetValue(), 1);

    document.Find<ICollection>("band")->SetCount(1);
    document.Find<ICollection>("one")->SetCount(0);
    // The probes fall back to the model's stand-ins, whose value is 0.
    EXPECT_EQ(document.Find<IConstParam>("probe")->GetValue(), 0);
    EXPECT_EQ(document.Find<IConstParam>("spot")->GetValue(), 0);
    // The results of these calls do not matter: each makes an object outside use what it once had
    // from the items, and the test holds if nothing destroyed is touched.
    document.Find<IConstCurve>("fc")->GetValue().Evaluate(0.5f);
    document.Find<IConstSurface>("fs")->GetValue().Evaluate(0.5f, 1);
    document.Find<IString>("s")->SetValue("x");
    document.Param("band[0].gain").SetValue(0.25f);
    document.Param("glide").SetValue(0.25f);
    // Moves the timers on, so that work done over time, such as the history and the waterfall,
    // runs with its source gone.
    document.timers.Advance(1000);
    document.Find<IConstCurve>("history")->GetValue().Evaluate(0.5f);
    document.Find<IConstSurface>("waterfall")->GetValue().Evaluate(0.5f, 0.5f);
    CSkinModel::CState state;
    document.model.GetState(state);
    document.model.SetState(state);
    // The new band[2] has the same names as the old one, yet the probe does not return to it: with
    // the new curve it would be 1 and not 0.
    document.Find<ICollection>("band")->SetCount(3);
    document.Param("band[2].gain").SetValue(0.75f);
    EXPECT_EQ(document.Find<IConstParam>("probe")->GetValue(), 0);
}

// What an item gets wrong while its model objects are built is dropped with the item's own log: a name that does not
// exist, or one that another item took.
TEST(ModelCollection, AWrongNameInsideAnItemLeavesTheModelsLogClean)
{
    // The first text links from a parameter that is declared nowhere. The second has no $item_id$
    // in its id, so item 1 asks for the name fixed, which item 0 already holds.
    for (const char* item :
         {"<PARAM_LINK from='$item_id$.nope' to='$item_id$.g'/>", "<PARAM id='fixed' max='1' persistent='true'/>"}) {
        SModelDocument document;
        ASSERT_TRUE(document.Load(std::string("<COLLECTION id='c' count='2'><PARAM id='$item_id$.g' max='1' "
                                              "persistent='true'/>") +
                                  item + "</COLLECTION><PARAM id='after' max='1' persistent='true'/>"))
            << document.GetProblems();
        EXPECT_EQ(document.GetProblems(), "") << item;
        EXPECT_TRUE(document.Find<IParam>("c[1].g")) << item;
        EXPECT_TRUE(document.Find<IParam>("after")) << item;
        document.Find<ICollection>("c")->SetCount(3);
        EXPECT_TRUE(document.Find<IParam>("c[2].g")) << item;
        EXPECT_EQ(document.GetProblems(), "") << item;
    }
}

TEST(ModelCollection, AnItemTakesAwayOnlyItsOwnObjects)
{
    SModelDocument document;
    // The items declare shared again without $item_id$, so they ask for a name that the model's
    // own parameter already has.
    document.Load("<PARAM id='shared' max='1' default='1' persistent='true'/>"
                  "<COLLECTION id='c' count='2' persistent='true'><PARAM id='shared' persistent='true'/>"
                  "<PARAM id='$item_id$.own' persistent='true'/></COLLECTION>");
    IParam* const shared = document.Find<IParam>("shared");
    ASSERT_TRUE(shared);
    EXPECT_TRUE(document.Find<IParam>("c[1].own"));
    document.Find<ICollection>("c")->SetCount(0);
    EXPECT_FALSE(document.Find<IParam>("c[0].own"));
    // The same pointer and the default of 1 show that the items neither replaced the model's
    // parameter nor took it away when they went.
    EXPECT_EQ(document.Find<IParam>("shared"), shared);
    EXPECT_EQ(shared->GetValue(), 1);
}

/// Takes all the items of the budget but iRoom. The work of so many would pass its own bound first, so it is given
/// back as it is taken: what is left is the bound of the items alone.
bool LeaveRoomForItems(CSkinBudget& ioBudget, std::int64_t iRoom, Core::IMessageLog& ioLog)
{
    const std::int64_t items = CSkinBudget::kMaxItems - iRoom;
    // With the 10000 that the skin's message names and a room of 30, items is 9970: nine steps of
    // 1000 and a last one of 970.
    for (std::int64_t taken = 0; taken < items; taken += 1000) {
        if (!ioBudget.Charge(ESkinCost::kItems, std::min<std::int64_t>(1000, items - taken), "", ioLog))
            return false;
        ioBudget.Refund(ESkinCost::kWork, ioBudget.GetCharged(ESkinCost::kWork));
    }
    return ioBudget.GetCharged(ESkinCost::kItems) == items;
}

TEST(ModelCollection, NestedCollectionsShareTheSkinsBudgetOfItems)
{
    SModelDocument document;
    // A budget with room for thirty items.
    auto budget = std::make_shared<CSkinBudget>();
    ASSERT_TRUE(LeaveRoomForItems(*budget, 30, document.log));
    // Past the budget the document is refused, with the one message that a skin's collections give.
    EXPECT_FALSE(document.LoadCharged("<COLLECTION id='a' count='10'><COLLECTION id='$item_id$.b' count='10' "
                                      "item_name='row'><PARAM id='$row$.p' persistent='true'/></COLLECTION>"
                                      "</COLLECTION>",
                                      budget));
    EXPECT_NE(document.GetProblems().find(
                  "The collections of the skin ask for more than 10000 items in all: the rest are not built."),
              std::string::npos)
        << document.GetProblems();
    // Two outer items with all their inner ones, then the third with seven: beyond that, items stay empty.
    int built = 0;
    for (const Core::CCharString& id : document.model.GetObjects().GetIds())
        built += document.Find<IParam>(id.GetText()) != nullptr;
    // Outer items count as well: 1 + 10, 1 + 10 and 1 + 7 make the 30 there was room for, and 27
    // of them are inner ones with a parameter.
    EXPECT_EQ(built, 27);
    // The count asked for stays, even though the outer items 3 to 9 are empty.
    EXPECT_EQ(document.Find<ICollection>("a")->GetCount(), 10);
}

TEST(ModelCollection, AnItemThatGoesGivesBackWhatItTookFromTheBudget)
{
    SModelDocument document;
    auto budget = std::make_shared<CSkinBudget>();
    ASSERT_TRUE(document.LoadCharged("<COLLECTION id='c' count='4'><PARAM id='$item_id$.p'/><PARAM_LINK "
                                     "from='$item_id$.p' to='$item_id$.p'/><FORMULA_PARAM id='$item_id$.f' "
                                     "formula='1'/></COLLECTION>",
                                     budget))
        << document.GetProblems();
    // The collection itself, then two objects and a formula an item.
    const std::int64_t perItem = 2 + CSkinBudget::kFormulaObjects;
    EXPECT_EQ(budget->GetCharged(ESkinCost::kItems), 4);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kObjects), 1 + 4 * perItem);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kBytes), 4 * CSkinBudget::kModelItemBytes);
    ICollection& collection = *document.Find<ICollection>("c");
    // Three items go, and what they were charged must all come back. Without this a skin that
    // changes its count often would use up the budget with the same few items.
    collection.SetCount(1);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kItems), 1);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kObjects), 1 + perItem);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kBytes), CSkinBudget::kModelItemBytes);
    // Growing again charges only the two new items, so the charge follows the present count and
    // not the number of items ever built.
    collection.SetCount(3);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kObjects), 1 + 3 * perItem);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kBytes), 3 * CSkinBudget::kModelItemBytes);
}

TEST(ModelCollection, EachGrowthBeyondTheBudgetOnceTheDocumentIsBuiltSaysSoOnce)
{
    SModelDocument document;
    auto budget = std::make_shared<CSkinBudget>();
    // Room for thirty items, nested ones included.
    ASSERT_TRUE(LeaveRoomForItems(*budget, 30, document.log));
    std::vector<std::string> reports;
    budget->SetReporter([&reports](CoreUtilities::CMemMessageLog& ioLog) {
        std::string text;
        for (const auto& entry : ioLog.GetEntries())
            text += std::string(entry.text.GetText()) + "\n";
        reports.push_back(text);
    });
    ASSERT_TRUE(document.LoadCharged("<COLLECTION id='c' count='0' max_count='10000'><COLLECTION "
                                     "id='$item_id$.d' count='2'><PARAM id='$item_id$.p'/></COLLECTION></COLLECTION>",
                                     budget))
        << document.GetProblems();
    ICollection& collection = *document.Find<ICollection>("c");
    // Ten items of three fit without a word; each growth past them says so once, whatever it refused inside.
    collection.SetCount(10);
    // The streamed message is evaluated only when the check fails, so reports[0] is not reached
    // while the vector is empty.
    EXPECT_TRUE(reports.empty()) << reports[0];
    // An outer item takes three from the budget, itself and two inner ones, so these counts would
    // need 60, 120 and 300 against a room of 30.
    for (const int count : {20, 40, 100}) {
        const std::size_t before = reports.size();
        collection.SetCount(count);
        ASSERT_EQ(reports.size(), before + 1) << count;
        EXPECT_NE(reports.back().find("The collections of the skin ask for more than 10000 items in all"),
                  std::string::npos)
            << reports.back();
    }
    // Going to 0 gives back the whole 30, so ten outer items fit again and no fourth report comes.
    collection.SetCount(0);
    collection.SetCount(10);
    EXPECT_EQ(reports.size(), 3u);
}

TEST(ModelCollection, ClearingTheLinksDisconnectsEveryCollection)
{
    // Neither collection has an id to itself: one has none and the other shares m with the
    // parameter before it. ClearLinks has to reach them without relying on a unique id.
    for (const char* id : {"", "m"}) {
        SModelDocument document;
        document.Load(std::string("<PARAM id='m' max='1' persistent='true'/><COLLECTION id='") + id +
                      "' count='1'><PARAM id='$item_id$.g' max='1' persistent='true'/>"
                      "<PARAM_LINK from='m' to='$item_id$.g'/></COLLECTION>");
        const std::string item = std::string(id) + "[0].g";
        document.Param("m").SetValue(1);
        EXPECT_EQ(document.Param(item.c_str()).GetValue(), 1) << id;
        document.model.ClearLinks();
        EXPECT_FALSE(document.Find<IParam>(item.c_str())) << id;
    }
}

TEST(ModelCollection, AStoredCountComesBeforeTheItemsValues)
{
    Serialization::CMemDataObject stored;
    {
        SModelDocument document;
        ASSERT_TRUE(document.Load(kBands));
        document.Find<ICollection>("band")->SetCount(4);
        document.Param("band[3].gain").SetValue(0.75f);
        ASSERT_TRUE(document.model.Serialize(stored));
    }
    SModelDocument fresh;
    ASSERT_TRUE(fresh.Load("<COLLECTION id='band' count='1' max_count='5' persistent='true'>"
                           "<PARAM id='$item_id$.gain' max='1' persistent='true'/></COLLECTION>"
                           "<EXPOSED_OBJECTS object_ids='band.count'/>"));
    // The fresh model has one item, so band[3].gain does not exist until the stored count of 4 is
    // applied. Read before that, the 0.75 would find no parameter to go to.
    ASSERT_TRUE(fresh.model.DeSerialize(stored));
    EXPECT_EQ(fresh.Find<ICollection>("band")->GetCount(), 4);
    EXPECT_EQ(fresh.Param("band[3].gain").GetValue(), 0.75f);

    // A stored count beyond the bounds is brought back within them.
    CSkinModel::CState state;
    state.collectionCounts.emplace_back("band.count", 1000000);
    fresh.model.SetState(state);
    EXPECT_EQ(fresh.Find<ICollection>("band")->GetCount(), 5);
    // This document gives no min_count, so the lower bound is 0 and not the 1 of the document that
    // was stored.
    fresh.Param("band.count").SetValue(-3);
    EXPECT_EQ(fresh.Find<ICollection>("band")->GetCount(), 0);
}

TEST(ModelCollection, ForEachConnectsBeforeCountsAreSet)
{
    SModelDocument document;
    // The FOREACH comes before both of its sources, so it has to be joined to them before their
    // counts are set. In it $x$ stands for its own item and $b_x$ for the item of b with the same
    // index: each[1].copy follows b[1].v.
    ASSERT_TRUE(
        document.Load("<FOREACH id='each' collection_id='a;b' item_name='x'>"
                      "<PARAM id='$x$.copy' max='9'/><PARAM_LINK from='$b_x$.v' to='$x$.copy'/>"
                      "</FOREACH>"
                      "<COLLECTION id='a' count='2'><PARAM id='$item_id$.v' default='1' max='9'/></COLLECTION>"
                      "<COLLECTION id='b' count='3'><PARAM id='$item_id$.v' default='2' max='9'/></COLLECTION>"))
        << document.GetProblems();
    EXPECT_EQ(document.Find<IConstCollection>("each")->GetCount(), 2);
    EXPECT_EQ(document.Param("each[1].copy").GetValue(), 2);
    EXPECT_FALSE(document.Find<IParam>("each[2].copy"));
    document.Param("b[1].v").SetValue(5);
    EXPECT_EQ(document.Param("each[1].copy").GetValue(), 5);
    document.Find<ICollection>("a")->SetCount(1);
    EXPECT_FALSE(document.Find<IParam>("each[1].copy"));
    // b[1] is still there, but its link went with each[1]. This must not write to the parameter
    // that is gone.
    document.Param("b[1].v").SetValue(6);
}

}  // namespace
}  // namespace Vireo::SkinEngine
