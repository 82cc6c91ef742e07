/*
 * Checks how a skin model names, stores and shares its objects. Requested names become flags, the
 * flags given to the Add methods decide which ids appear, and many tests read those ids back as
 * one string. The state tests mark objects persistent, write them to a data object and check what
 * applying or reading a state does. The last two tests register the exposed objects of one model
 * in another, first directly, then through proxies that work across two invokers. A name has to be
 * registered before it can be made persistent, and no test shares a model with another.
 */
#include "Tests/Skin/ModelFixture.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/ManualInvoker.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/Serialization/XmlDataObject.h"
#include "Vireo/SkinEngine/Model/Lookups.h"

#include <gtest/gtest.h>

namespace Vireo::SkinEngine {
namespace {

using namespace DataModel::Objects;
using Core::CCharString;

// Keeps the order in which the dictionary gives its ids and does not sort, so the expected strings
// below also check that order. An empty dictionary gives an empty string.
std::string Ids(const ISkinDynamicObjectsDictionary& iDictionary)
{
    std::string ids;
    for (const CCharString& id : iDictionary.GetIds())
        ids += std::string(ids.empty() ? "" : " ") + id.GetText();
    return ids;
}

// The value starts equal to the default, so a test that wants to see a reset has to set another
// value first, as the state test does when it moves "b" from 2 to 9.
std::unique_ptr<CCaptureParam> MakeParam(const char* iName, float iMin, float iMax, float iDefault)
{
    auto param = std::make_unique<CCaptureParam>(MakeParamInfo({.name = iName, .min = iMin, .max = iMax}));
    param->GetMutableInfo().SetDefault(iDefault);
    param->SetValue(iDefault);
    return param;
}

// A plain name asks for the object itself, a suffix such as ".max" or ".y_info" for something
// derived from it. "a*" is added twice to show that a duplicate does no harm.
TEST(ModelExposure, FlagsFollowTheRequestedNames)
{
    CSkinModelExposure names;
    for (const char* name : {"gain", "gain.max", "eq.y_info", "band[*].gain", "a*", "a*"})
        names.AddExposedName(name);
    // "gain" gives the object flag and "gain.max" the other one; separate requests for one object
    // add up.
    EXPECT_EQ(names.ExposeParam("gain"), kExposeObject | kExposeMax);
    EXPECT_EQ(names.ExposeParam("other"), 0);
    // Only "eq.y_info" was requested, so the info flag comes without the object flag.
    EXPECT_EQ(names.ExposeCurve("eq"), kExposeInfo);
    EXPECT_EQ(names.ExposeSurface("eq"), kExposeInfo);
    EXPECT_TRUE(names.IsExposed("band[3].gain"));
    EXPECT_FALSE(names.IsExposed("band[3].freq"));
    // The star may also stand for nothing, so "a*" covers "a" as well as "ab".
    EXPECT_TRUE(names.IsExposed("a") && names.IsExposed("ab"));
    EXPECT_FALSE(names.IsExposed("b"));
    names.AddExposedName("*");
    // A lone star matches derived names too, so each kind answers with all the flags that apply to
    // it: for a curve these are just the object and its info.
    EXPECT_EQ(names.ExposeParam("b"), kExposeAll);
    EXPECT_EQ(names.ExposeCurve("b"), kExposeObject | kExposeInfo);
    EXPECT_EQ(names.HasObject("b"), kExposeObject);
}

// Each test gets a new model, so ids registered in one cannot collide with those of another.
class SkinModelRegistration : public ::testing::Test {
protected:
    Runtime::IDynamicObject* Find(const char* iName) { return mModel.GetObjects().FindObject(iName); }

    // Has to stay above mModel: members are destroyed in reverse order, and the model is given the
    // address of this log.
    CoreUtilities::CMemMessageLog mLog;
    CSkinModel mModel{nullptr, nullptr, &mLog};
};

TEST_F(SkinModelRegistration, EveryFlagAddsTheParameterItsDescriptorAndItsDerivedValues)
{
    EXPECT_TRUE(mModel.AddParameter("p", MakeParam("Gain", -1, 1, 0.5f), kExposeAll));
    EXPECT_EQ(Ids(mModel.GetObjects()), "p p.default p.info p.max p.min");
    // The id gets ".max" while the displayed name gets " Max", so the two are built separately.
    EXPECT_STREQ(Find("p.max")->Find<IConstParam>()->GetInfo().GetName(), "Gain Max");
    EXPECT_EQ(mLog.GetMessagesCount(Core::EMessageType::kError), 0);
}

// "p.min" is a live view: writing -0.5 to it moves the minimum that "p.info" reports, which was
// -1.
TEST_F(SkinModelRegistration, TheDerivedValuesOfAWritableParameterWriteItsDescriptor)
{
    ASSERT_TRUE(mModel.AddParameter("p", MakeParam("Gain", -1, 1, 0.5f), kExposeAll));
    Find("p.min")->Find<IParam>()->SetValue(-0.5f);
    EXPECT_EQ(Find("p.info")->Find<IConstParamInfo>()->GetMin(), -0.5f);
}

// The single flag adds "r.min" without "r", so a derived value does not need its parameter to be
// registered.
TEST_F(SkinModelRegistration, TheDerivedValuesOfAReadOnlyParameterArePinnedToItsDescriptor)
{
    const auto readOnly = MakeParam("Level", 0, 10, 2);
    EXPECT_TRUE(mModel.AddReadOnlyParameter("r", *readOnly, kExposeMin));
    EXPECT_EQ(Ids(mModel.GetObjects()), "r.min");
    EXPECT_EQ(mLog.GetMessagesCount(Core::EMessageType::kError), 0);
    // Asking for the writable interface gives null while the const one is found on the next line;
    // this is how a caller tells that a value is read-only.
    EXPECT_EQ(Find("r.min")->Find<IParam>(), nullptr);
    const IConstParam& min = *Find("r.min")->Find<IConstParam>();
    EXPECT_EQ(min.GetInfo().GetMax(), 0) << "the range is collapsed to the minimum";
    // The reference was taken before this change and still shows the new minimum, so the derived
    // value follows the descriptor and is no copy of it.
    readOnly->GetMutableInfo().SetMin(1);
    EXPECT_EQ(min.GetValue(), 1);
}

// One flag covers both axes. A request for "eq.y_info" alone yields this same flag, so it brings
// the x axis along.
TEST_F(SkinModelRegistration, TheInfoFlagOfACurveAddsItsAxesWithoutTheCurve)
{
    EXPECT_TRUE(mModel.AddCurve("c", std::make_unique<CCaptureCurve>(), kExposeInfo));
    EXPECT_EQ(Ids(mModel.GetObjects()), "c.x_info c.y_info");
    EXPECT_EQ(mLog.GetMessagesCount(Core::EMessageType::kError), 0);
}

// The second call asks for the object only, so a single name collides and a single error is
// expected. What the first call registered stays as it was.
TEST_F(SkinModelRegistration, ATakenNameIsRefusedAndReportedOnce)
{
    ASSERT_TRUE(mModel.AddParameter("p", MakeParam("Gain", -1, 1, 0.5f), kExposeAll));
    EXPECT_FALSE(mModel.AddParameter("p", MakeParam("Again", 0, 1, 0), kExposeObject));
    EXPECT_EQ(mLog.GetMessagesCount(Core::EMessageType::kError), 1);
    EXPECT_EQ(Ids(mModel.GetObjects()), "p p.default p.info p.max p.min");
}

// An exposure answers 0 for a name that nobody requested, so handing that 0 on to AddParameter has
// to count as success.
TEST_F(SkinModelRegistration, NoFlagsAddNothing)
{
    EXPECT_TRUE(mModel.AddParameter("unwanted", MakeParam("", 0, 1, 0), 0));
    EXPECT_EQ(Ids(mModel.GetObjects()), "");
}

// The second MakePersistent fails though "p" is persistent by then, so a false result does not
// prove that the name is not persistent.
TEST_F(SkinModelRegistration, OnlyARegisteredNameBecomesPersistentAndOnlyOnce)
{
    ASSERT_TRUE(mModel.AddParameter("p", MakeParam("Gain", -1, 1, 0.5f), kExposeObject));
    EXPECT_FALSE(mModel.MakePersistent("nothing", false));
    EXPECT_TRUE(mModel.MakePersistent("p", false));
    EXPECT_FALSE(mModel.MakePersistent("p", false));
}

// Removal goes by the exact id. Code that wants "p.max" and the others gone as well has to remove
// them by their own names.
TEST_F(SkinModelRegistration, RemovingANameLeavesItsDerivedNamesAndEndsItsPersistence)
{
    ASSERT_TRUE(mModel.AddParameter("p", MakeParam("Gain", -1, 1, 0.5f), kExposeAll));
    ASSERT_TRUE(mModel.MakePersistent("p", false));
    mModel.RemoveObject("p");
    EXPECT_EQ(Ids(mModel.GetObjects()), "p.default p.info p.max p.min");
    EXPECT_EQ(Ids(mModel.GetPersistentObjects()), "");
}

// A null id reads back as an empty string, just as in a new model, so the result can be compared
// as text.
TEST_F(SkinModelRegistration, AModelHasNoIdUntilGivenOneAndFallbacksThatSayWhatIsMissing)
{
    EXPECT_STREQ(mModel.GetId(), "");
    mModel.SetId("eq");
    EXPECT_STREQ(mModel.GetId(), "eq");
    mModel.SetId(nullptr);
    EXPECT_STREQ(mModel.GetId(), "");
    EXPECT_STREQ(mModel.GetFallbackParameter().GetInfo().GetComment(), "Parameter not found");
    EXPECT_STREQ(mModel.GetFallbackString().GetValue(), "?");
}

// For parameters this means that "fixed" is left out although it was made persistent. Strings
// differ: the read-only "label" is stored too.
TEST(SkinModel, StateHoldsTheWritablePersistentValues)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddParameter("a", MakeParam("A", 0, 10, 1), kExposeObject);
    model.AddParameter("b", MakeParam("B", 0, 10, 2), kExposeObject);
    const auto fixed = MakeParam("Fixed", 0, 10, 3);
    model.AddReadOnlyParameter("fixed", *fixed, kExposeObject);
    auto text = std::make_unique<CCaptureString>();
    text->GetMutableInfo().SetDefaultValue("none");
    model.AddString("s", std::move(text), kExposeObject);
    CConstCaptureString label("label");
    model.AddReadOnlyString("label", label, kExposeObject);
    for (const char* name : {"a", "b", "fixed", "s", "label"})
        ASSERT_TRUE(model.MakePersistent(name, true));

    Vireo::Testing::CEventCounter changes(model.GetNotifyChangedEventProvider());
    model.GetObjects().FindObject("a")->Find<IParam>()->SetValue(7);
    model.GetObjects().FindObject("s")->Find<IString>()->SetValue("text");
    // One event for each of the two writes above; making the objects persistent came before the
    // counter and is not counted.
    EXPECT_EQ(changes.Take(), 2);

    Serialization::CMemDataObject stored;
    ASSERT_TRUE(model.Serialize(stored));
    CSkinModel::CState state;
    // The model wraps its state in an object named "state", which is read back here without the
    // model.
    ASSERT_TRUE(stored.ReadObject("state", state));
    ASSERT_EQ(state.params.size(), 2u);
    EXPECT_EQ(state.params[0].name, "a");
    // Both strings are there, and "label" comes first because the entries are in the order of
    // their names.
    ASSERT_EQ(state.strings.size(), 2u);
    EXPECT_EQ(state.strings[0].value, "label");

    // What the state does not name returns to its default; what the model lacks is skipped.
    model.GetObjects().FindObject("b")->Find<IParam>()->SetValue(9);
    // Index 1 is "b". Without its entry, "b" goes from 9 back to its default of 2, while "a" keeps
    // the stored 7.
    state.params.erase(state.params.begin() + 1);
    state.params.emplace_back("missing", 4.f);
    state.collectionCounts.emplace_back(".count", 3);
    model.SetState(state);
    EXPECT_EQ(model.GetObjects().FindObject("a")->Find<IParam>()->GetValue(), 7);
    EXPECT_EQ(model.GetObjects().FindObject("b")->Find<IParam>()->GetValue(), 2);
    EXPECT_STREQ(model.GetObjects().FindObject("s")->Find<IString>()->GetValue(), "text");
    EXPECT_TRUE(model.IsEnabled());
}

// The names are added as "b", "a" and stored as "a", "b", so the same content gives the same text
// whatever the order of registration.
TEST(SkinModel, TheStoredStateListsItsEntriesInTheOrderOfTheNames)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    for (const char* name : {"b", "a"}) {
        model.AddParameter(name, MakeParam(name, 0, 10, 2), kExposeObject);
        model.MakePersistent(name, false);
    }
    Serialization::CXmlDataObject document("Preset");
    ASSERT_TRUE(model.Serialize(document));
    CCharString text;
    ASSERT_TRUE(document.SaveToString(text));
    const std::string xml = text.GetText();
    // The match is on exact text: element names, their order, the count ahead of its entries and
    // the numbering from param0 are all fixed. The collection counts are searched for separately,
    // which leaves open what stands between them and the curves.
    const std::string expected =
        "<state><version>2</version><paramStates><paramCount>2</paramCount><param0><name>a</name>"
        "<value>2</value></param0><param1><name>b</name><value>2</value></param1></paramStates>"
        "<curveStates><curveCount>0</curveCount></curveStates>";
    EXPECT_NE(xml.find(expected), std::string::npos) << xml;
    EXPECT_NE(xml.find("<collectionCountStates><collectionCount>0</collectionCount></collectionCountStates>"),
              std::string::npos);
}

TEST(SkinModel, AStoreWithoutAReadableStateChangesNothing)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    model.AddParameter("a", MakeParam("A", 0, 10, 1), kExposeObject);
    ASSERT_TRUE(model.MakePersistent("a", true));
    IParam& a = *model.GetObjects().FindObject("a")->Find<IParam>();
    a.SetValue(7);

    // This store has a state with a version but none of its lists, the other has no state at all.
    // Both have to fail before any value is applied, so "a" stays at 7 and does not return to its
    // default of 1.
    Serialization::CMemDataObject broken;
    Serialization::CMemDataObject state;
    state.WriteInt("version", 2);
    broken.WriteObject("state", state);
    Serialization::CMemDataObject empty;
    for (Serialization::CMemDataObject* store : {&broken, &empty}) {
        EXPECT_FALSE(model.DeSerialize(*store));
        // Applying any state would have enabled the model.
        EXPECT_EQ(std::pair(a.GetValue(), model.IsEnabled()), std::pair(7.0f, false)) << (store == &empty);
    }
}

TEST(SkinModel, AnOldStateHasNoCounts)
{
    Serialization::CMemDataObject stored;
    CSkinModel::CState state;
    state.collectionCounts.emplace_back("band.count", 3);
    // Written directly, the state puts its fields at the top level of the store, so its version
    // can be overwritten below.
    ASSERT_TRUE(state.Serialize(stored));
    CSkinModel::CState read;
    ASSERT_TRUE(read.DeSerialize(stored));
    EXPECT_EQ(read.collectionCounts.size(), 1u);
    // The count is still in the store, so an empty list shows that the version decides whether
    // counts are read. Reading into the same object, which holds one count by now, also shows that
    // old entries are cleared.
    stored.WriteInt("version", 1);
    ASSERT_TRUE(read.DeSerialize(stored));
    EXPECT_TRUE(read.collectionCounts.empty());
}

TEST(SkinModel, LookupsSayWhatIsWrong)
{
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    const auto fixed = MakeParam("Fixed", 0, 1, 0);
    model.AddReadOnlyParameter("gain", *fixed, kExposeObject);
    EXPECT_EQ(LookupParameter("gain", model.GetObjects()), nullptr);
    EXPECT_EQ(LookupReadOnlyParameter("gain", model.GetObjects()), fixed.get());
    EXPECT_EQ(LookupCurve("nothing", model.GetObjects()), nullptr);
    // "gain" was not made persistent, so this gives null, yet without a message: the two counted
    // below come from the writable lookup of "gain" and from the lookup of "nothing".
    EXPECT_EQ(LookupCurve("gain", model.GetPersistentObjects()), nullptr);
    ASSERT_EQ(log.GetAllMessagesCount(), 2);
    EXPECT_EQ(log.GetEntries()[0].text, "gain: Unknown parameter identifier (wrong object type).");
    EXPECT_EQ(log.GetEntries()[1].text, "nothing: Unknown identifier (object does not exist).");
}

TEST(SkinModel, ModelFilesMeetThroughTheirExposedObjects)
{
    CSkinModel plugin(nullptr, nullptr, nullptr), skin(nullptr, nullptr, nullptr);
    plugin.SetId("dsp");
    plugin.AddParameter("gain", MakeParam("Gain", 0, 1, 0), kExposeObject);
    plugin.AddParameter("hidden", MakeParam("Hidden", 0, 1, 0), kExposeObject);
    // "hidden" is not exposed and so stays out of the skin even when no filter is given.
    plugin.Expose("gain");
    CSkinModelExposure wanted;
    // The filter goes by the name in the target, id and dot included. Nothing in the plugin
    // matches this one, and registering nothing still succeeds.
    wanted.AddExposedName("dsp.other");
    EXPECT_TRUE(RegisterObjectTree(skin, plugin, &wanted));
    EXPECT_EQ(Ids(skin.GetObjects()), "");
    EXPECT_TRUE(RegisterObjectTree(skin, plugin));
    EXPECT_EQ(Ids(skin.GetObjects()), "dsp.gain");
    // "dsp.gain" is taken by now, so registering the same model again fails.
    EXPECT_FALSE(RegisterObjectTree(skin, plugin));

    // Only the very objects of the source go: another one under a shared name stays.
    CSkinModel item(nullptr, nullptr, nullptr);
    item.AddParameter("dsp.gain", MakeParam("", 0, 1, 0), kExposeObject);
    item.AddParameter("own", MakeParam("", 0, 1, 0), kExposeObject);
    skin.GetObjects().AddObject("own", {item.GetObjects().FindObject("own"), false});
    RemoveModelObjects(item, skin);
    EXPECT_EQ(Ids(skin.GetObjects()), "dsp.gain");
}

TEST(SkinModel, ProxiesCarryTheExposedObjectsAcrossThreads)
{
    // The invokers come before the models that are given their addresses, so they outlive them.
    // They keep queued work until the test runs it.
    Vireo::Testing::CManualInvoker skinThread, pluginThread;
    CSkinModel plugin(nullptr, &pluginThread, nullptr), skin(nullptr, &skinThread, nullptr);
    plugin.SetId("dsp");
    plugin.AddParameter("gain", MakeParam("Gain", 0, 1, 0), kExposeObject);
    auto text = std::make_unique<CCaptureString>();
    plugin.AddString("title", std::move(text), kExposeObject);
    const auto level = MakeParam("Level", 0, 1, 0);
    plugin.AddReadOnlyParameter("level", *level, kExposeObject);
    for (const char* name : {"gain", "title", "level"})
        plugin.Expose(name);

    CSkinModelExposure wanted;
    // "gain" alone is exposed by the plugin, yet "dsp.gain.max" can be requested: derived values
    // are made for the proxy as the wanted names ask.
    for (const char* name : {"dsp.gain", "dsp.gain.max", "dsp.level", "dsp.title"})
        wanted.AddExposedName(name);
    ASSERT_TRUE(RegisterObjectTreeWithProxies(skin, plugin, &wanted));
    EXPECT_EQ(Ids(skin.GetObjects()), "dsp.gain dsp.gain.max dsp.level dsp.title");
    EXPECT_EQ(skin.GetObjects().FindObject("dsp.level")->Find<IParam>(), nullptr);

    // A write through the proxy reaches the source; the source's change comes back when the skin's thread runs.
    skin.GetObjects().FindObject("dsp.gain")->Find<IParam>()->SetValue(0.5f);
    // Neither queue has been run at this point, so the write does not wait for RunQueued; only the
    // way back does.
    EXPECT_EQ(plugin.GetObjects().FindObject("gain")->Find<IParam>()->GetValue(), 0.5f);
    level->SetValue(0.25f);
    skinThread.RunQueued();
    EXPECT_EQ(skin.GetObjects().FindObject("dsp.level")->Find<IConstParam>()->GetValue(), 0.25f);
    EXPECT_FALSE(RegisterObjectTreeWithProxies(skin, plugin));
}

}  // namespace
}  // namespace Vireo::SkinEngine
