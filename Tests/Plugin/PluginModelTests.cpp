/*
 * Tests the two skin models a core loads from its data folder: its own, "model.model", and
 * "shared.model", of which the instances on one configuration use a single copy. A test writes the
 * files first and then makes a core, because the models are loaded when the core is connected. It
 * then finds parameters by name and follows them through saved states, reconnecting and
 * destruction. Users of the shared model are counted by its path, and the count has to return to
 * zero when the last instance is gone.
 */
#include "Tests/Plugin/PluginFixture.h"

#include "Tests/Support/EventCounter.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/Xml.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Testing::Tag;

namespace {

// The default of 1 is the value the tests expect after a reset, so they set other values, such as
// 3, 5 or 7, to make a reset visible.
constexpr const char* kLevel = R"(<PARAM id="level" min="0" max="10" default="1" persistent="true"/>)";

class PluginModel : public testing::Test {
protected:
    std::unique_ptr<Testing::SConnectedCore> Make()
    {
        return std::make_unique<Testing::SConnectedCore>(std::make_unique<Testing::CMeterTestFilter>(), nullptr,
                                                         mConfig.Get());
    }

    // Puts the content between the model tags as it stands, so a test can also pass broken XML. A
    // core made earlier does not see the new file.
    void WriteModel(const char* iName, const std::string& iContent)
    {
        mConfig.WriteData(Core::CCharString("Model\\") + iName, "<MODEL>" + iContent + "</MODEL>");
    }

    // Null for a missing model, an unknown name or an object that is no parameter. A missing model
    // file thus shows up as a failed expectation and not as a crash.
    static DataModel::IParam* FindParam(SkinEngine::ISkinModel* ioModel, const char* iName)
    {
        Runtime::IDynamicObject* object = ioModel ? ioModel->GetObjects().FindObject(iName) : nullptr;
        return object ? object->Find<DataModel::IParam>() : nullptr;
    }

    // The key under which the users of the shared model are counted; it comes from the same
    // configuration the cores are made with.
    Core::CCharString SharedPath() { return mConfig.Get().GetDataPath().GetSharedModelFile(); }

    Testing::CTestPluginConfig mConfig;
};

TEST_F(PluginModel, InstancesShareOneSharedModel)
{
    WriteModel("shared.model", R"(<PARAM id="shared_level" max="4" exposed="true"/>)");
    auto first = Make();
    auto second = Make();
    SkinEngine::ISkinModel* shared = first->core.GetModel().GetSharedModel();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second->core.GetModel().GetSharedModel(), shared);
    // Only the shared file was written. The two models are independent, and a missing file gives
    // no model instead of an empty one.
    EXPECT_EQ(first->core.GetModel().GetModel(), nullptr);
    EXPECT_EQ(CAudioPluginModel::CountSharedModelUsers(SharedPath()), 2);
    // The model must survive the instance that loaded it first. It stays at the same address for
    // the second one and goes with the last user.
    first.reset();
    EXPECT_EQ(CAudioPluginModel::CountSharedModelUsers(SharedPath()), 1);
    EXPECT_EQ(second->core.GetModel().GetSharedModel(), shared);
    second.reset();
    EXPECT_EQ(CAudioPluginModel::CountSharedModelUsers(SharedPath()), 0);
}

TEST_F(PluginModel, APersistentValueTravelsWithTheState)
{
    WriteModel("model.model", kLevel);
    auto first = Make();
    DataModel::IParam* level = FindParam(first->core.GetModel().GetModel(), "level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(first->core.GetModel().GetSharedModel(), nullptr);
    level->SetValue(7);

    Serialization::CXmlDataObject state("Preset");
    ASSERT_TRUE(first->core.Serialize(state));
    Core::CCharString text;
    state.SaveToString(text);
    // Makes sure the value is carried by an item of its own in the state before it is read back
    // below.
    EXPECT_NE(text.Find("<model>"), Core::CCharString::kNotFound);

    auto second = Make();
    DataModel::IParam* restored = FindParam(second->core.GetModel().GetModel(), "level");
    ASSERT_NE(restored, nullptr);
    // The new instance starts with the default, so the 7 found afterwards can only come from the
    // state.
    EXPECT_EQ(restored->GetValue(), 1);
    EXPECT_TRUE(second->core.DeSerialize(state));
    EXPECT_EQ(restored->GetValue(), 7);

    // A state without the model's item puts its values back to their defaults.
    Serialization::CXmlDataObject empty("Preset");
    second->core.DeSerialize(empty);
    EXPECT_EQ(restored->GetValue(), 1);
}

TEST_F(PluginModel, AStateThatLeavesOutACollectionPutsItsCountBack)
{
    // The collection starts with two elements, the count that every case below has to bring back
    // from five.
    WriteModel("model.model", std::string(kLevel) +
                                  R"(<COLLECTION id="band" count="2" max_count="8" persistent="true">)"
                                  R"(<PARAM id="$item_id$.gain" max="1" persistent="true"/></COLLECTION>)");
    auto plugin = Make();
    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves only
    // this lambda, not the whole test.
    const auto load = [&](const std::string& iModelState) {
        Serialization::CXmlDataObject state("Preset");
        ASSERT_TRUE(state.LoadFromString("<Preset>" + iModelState + "</Preset>"));
        EXPECT_TRUE(plugin->core.DeSerialize(state));
    };
    // The model's values lie three levels deep in the state. An empty iVersion leaves the version
    // out altogether.
    const auto model = [](const std::string& iVersion, const std::string& iStates) {
        return Tag("model", Tag("model", Tag("state", iVersion + iStates)));
    };
    const std::string empty = Tag("curveStates", Tag("curveCount", "0")) +
                              Tag("surfaceStates", Tag("surfaceCount", "0")) +
                              Tag("stringStates", Tag("stringCount", "0"));
    const std::string level =
        Tag("paramStates", Tag("paramCount", "1") + Tag("param0", Tag("name", "level") + Tag("value", "4")));
    // A complete state of version 2 that sets the level to 4 and "band.count" to 5, well within
    // the maximum of 8.
    const std::string five =
        model(Tag("version", "2"),
              level + empty +
                  Tag("collectionCountStates",
                      Tag("collectionCount", "1") + Tag("collection0", Tag("name", "band.count") + Tag("value", "5"))));
    // Three ways to leave the collection out: no model item at all, which also puts the level back
    // to 1; a state without a version and without the part for counts; and a version 2 state whose
    // list of counts is empty. The last two still carry the level, so it stays at 4.
    const std::pair<std::string, float> cases[] = {
        {"", 1},
        {model("", level + empty), 4},
        {model(Tag("version", "2"), level + empty + Tag("collectionCountStates", Tag("collectionCount", "0"))), 4}};
    for (const auto& [state, value] : cases) {
        // Each case starts from five elements. Without this the count would already be 2 from the
        // case before, and nothing would be tested.
        load(five);
        SkinEngine::ISkinModel* instance = plugin->core.GetModel().GetModel();
        ASSERT_NE(instance, nullptr);
        // Taken before the second load and read after it: a state is applied to the existing
        // model, whose objects stay where they are.
        const auto* band = instance->GetObjects().FindObject("band")->Find<SkinEngine::ICollection>();
        ASSERT_EQ(band->GetCount(), 5);
        load(state);
        EXPECT_EQ(band->GetCount(), 2) << state;
        EXPECT_EQ(FindParam(instance, "level")->GetValue(), value) << state;
    }
}

TEST_F(PluginModel, PersistentChangesAreAnnounced)
{
    WriteModel("model.model", kLevel);
    auto plugin = Make();
    Testing::CEventCounter changed(plugin->core.GetModel().GetPersistentChangedEventProvider());
    FindParam(plugin->core.GetModel().GetModel(), "level")->SetValue(3);
    // At least one announcement counts; the test leaves open whether one change is announced more
    // than once.
    EXPECT_GE(changed.GetCount(), 1);
}

TEST_F(PluginModel, TheModelSeesThePluginsPublishedObjects)
{
    // Only names the model file mentions are published to it: the link asks for "dsp.input1", so
    // that one is found and "dsp.input2" is not.
    WriteModel("model.model", std::string(kLevel) + R"(<PARAM_LINK from="dsp.input1" to="level"/>)");
    auto plugin = Make();
    SkinEngine::ISkinModel* model = plugin->core.GetModel().GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(FindParam(model, "dsp.input1"), nullptr);
    EXPECT_EQ(FindParam(model, "dsp.input2"), nullptr);
}

TEST_F(PluginModel, AFileWithAnErrorGivesNoModel)
{
    // A link to an object that does not exist, XML that breaks off inside a tag, and content that
    // closes the root and opens a second one. Each is written to both files.
    const std::string cases[] = {R"(<PARAM_LINK from="nowhere"/>)", "<PARAM id=", "</MODEL><MODEL>"};
    for (const std::string& content : cases) {
        WriteModel("model.model", content);
        WriteModel("shared.model", content);
        auto plugin = Make();
        EXPECT_EQ(plugin->core.GetModel().GetModel(), nullptr) << content;
        EXPECT_EQ(plugin->core.GetModel().GetSharedModel(), nullptr) << content;
        Serialization::CXmlDataObject state("Preset");
        // A core without its models must still save and load the rest of its state.
        EXPECT_TRUE(plugin->core.Serialize(state));
        EXPECT_TRUE(plugin->core.DeSerialize(state));
    }
}

TEST_F(PluginModel, ReconnectingLoadsTheModelAfresh)
{
    WriteModel("model.model", kLevel);
    auto plugin = Make();
    FindParam(plugin->core.GetModel().GetModel(), "level")->SetValue(5);
    // Connecting again builds a new model, so a pointer into the old one must not be used
    // afterwards. The level is looked up anew below, and the 5 set before is gone.
    plugin->core.ConnectGUI(&plugin->inputs, &plugin->outputs, nullptr);
    DataModel::IParam* level = FindParam(plugin->core.GetModel().GetModel(), "level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetValue(), 1);
}

TEST_F(PluginModel, InstancesComeAndGoOnSeveralThreads)
{
    WriteModel("shared.model", R"(<PARAM id="shared_level" max="4" exposed="true"/>)");
    WriteModel("model.model", kLevel);
    std::vector<std::thread> threads;
    // Four threads with three rounds each make twelve instances. Their lives overlap by chance, so
    // the shared model is loaded, shared and released in changing order.
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([this] {
            for (int round = 0; round < 3; ++round) {
                // Destroyed at the end of each round, on the thread that made it, while other
                // threads may be taking or leaving the same shared model.
                auto plugin = Make();
                plugin->inputs[1].SetValue(0.5f);
                Serialization::CXmlDataObject state("Preset");
                plugin->core.Serialize(state);
                plugin->core.DeSerialize(state);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Holds only after all threads are joined: each instance has then given up its share, and none
    // was lost or counted twice.
    EXPECT_EQ(CAudioPluginModel::CountSharedModelUsers(SharedPath()), 0);
}

}  // namespace
