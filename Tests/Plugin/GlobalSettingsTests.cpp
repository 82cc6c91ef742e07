/*
 * Checks the settings a plugin keeps across all its instances: default MIDI controller
 * assignments, saving and loading them as XML, change events, the folders their files lie in, and
 * the holder that shares one configuration by key. Most cases go through a fixture that points the
 * paths at a temporary folder, builds a settings object, changes it, and then compares what a
 * load, save or copy yields. Before a load, values are set away from their defaults so that a
 * reset can be told from an untouched object. Cases that move the folders do so before they build
 * the settings.
 */
#include "Vireo/Audio/Plugin/Config/PluginConfig.h"

#include "Tests/Support/EventCounter.h"
#include "Tests/Support/MemoryRise.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/Xml.h"
#include "Vireo/Core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Core::CCharString;
using DataModel::Objects::CParamInfo;
using Testing::Tag;

namespace {

// A parameter list of a chosen length whose ranges differ by index, so a controller's limits tell
// which parameter they came from. A count of 3 gives p0 with 0 to 0, p1 with -1 to 1 and p2 with
// -2 to 2; a count of 0 gives an empty list.
class CParamInfos : public CoreUtilities::TDynamicCollection<CParamInfo, DataModel::Objects::IConstParamInfo> {
public:
    /// Parameter i ranges from -i to i.
    explicit CParamInfos(int iCount)
    {
        for (int index = 0; index < iCount; ++index) {
            CParamInfo& info = Emplace(("p" + std::to_string(index)).c_str());
            info.StoreMin(-static_cast<float>(index));
            info.StoreMax(static_cast<float>(index));
        }
    }
};

/// Global settings whose files lie in a folder of their own.
class GlobalSettings : public testing::Test {
protected:
    // The user folder has to exist because the settings file is written there. Paths in the data
    // folder are merely compared, so no file is put in it.
    GlobalSettings()
    {
        mPaths.SetFolders(mFolder.GetPath("data"), mFolder.GetPath("user"));
        Core::CreateFolder(mFolder.GetPath("user"));
    }

    // Replaces the previous settings object, so a reference from an earlier call is dangling
    // afterwards. The new object starts from defaults, which lets a second call followed by Load
    // show what really came from the file.
    CAudioPluginGlobalSettings& Make(int iInputs, int iOutputs)
    {
        mSettings = std::make_unique<CAudioPluginGlobalSettings>(mPaths, mFolder.GetPath("data"));
        mSettings->Initialize(CParamInfos(iInputs), CParamInfos(iOutputs));
        return *mSettings;
    }

    // Wraps the items in the root element and returns the path of the file. The file is the one
    // Load reads as long as mPaths still points at the fixture's own user folder.
    CCharString WritePreferences(const std::string& iItems)
    {
        return mFolder.Write("user\\global.pref", "<GlobalSettings>" + iItems + "</GlobalSettings>");
    }

    // Declared first and so destroyed last: the folder outlives the settings, and so does mPaths,
    // which they were built with.
    Testing::CTempFolder mFolder;
    CAudioPluginFilePathsBase mPaths;
    std::unique_ptr<CAudioPluginGlobalSettings> mSettings;
};

// With 10 parameters, which fit on a single channel, all inputs stay on channel 0 and are numbered
// by index. They start disabled and take their limits from the parameter of the same index.
TEST_F(GlobalSettings, InputsShareAnyChannelUpTo128Controllers)
{
    auto& settings = Make(10, 0);
    CMIDICCSettings inputs(10);
    settings.CopyMIDIInputSettings(inputs);
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(inputs[index].GetChannel(), 0);
        EXPECT_EQ(inputs[index].GetNumber(), index);
        EXPECT_FALSE(inputs[index].IsEnabled());
        EXPECT_EQ(inputs[index].GetMin(), -index);
        EXPECT_EQ(inputs[index].GetMax(), index);
    }
}

TEST_F(GlobalSettings, ControllersRunOnFromChannelToChannel)
{
    auto& settings = Make(130, 130);
    CMIDICCSettings inputs(130);
    CMIDICCSettings outputs(130);
    settings.CopyMIDIInputSettings(inputs);
    settings.CopyMIDIOutputSettings(outputs);
    // Past 128 inputs, channels count from 1: channel is 1 + index / 128 and number is index %
    // 128. Index 129 gives channel 2, number 1.
    const std::tuple<int, int, int> inputCases[] = {{0, 1, 0}, {127, 1, 127}, {128, 2, 0}, {129, 2, 1}};
    for (auto [index, channel, number] : inputCases) {
        EXPECT_EQ(inputs[index].GetChannel(), channel) << index;
        EXPECT_EQ(inputs[index].GetNumber(), number) << index;
    }
    // Outputs start at number 1 instead of 0, so everything shifts by one: index 126 is the last
    // on channel 1, and index 127 already gives channel 2, number 0.
    const std::tuple<int, int, int> outputCases[] = {{0, 1, 1}, {126, 1, 127}, {127, 2, 0}, {129, 2, 2}};
    for (auto [index, channel, number] : outputCases) {
        EXPECT_EQ(outputs[index].GetChannel(), channel) << index;
        EXPECT_EQ(outputs[index].GetNumber(), number) << index;
    }

    // After channel 16 comes channel 1 again.
    CMIDICCSettings many(16 * 128 + 2);
    CAudioPluginGlobalSettings wide(mPaths, "");
    wide.Initialize(CParamInfos(16 * 128 + 2), CParamInfos(0));
    // Reset writes the defaults into the vector it is handed. Index 2047 is the last controller of
    // channel 16, so index 2048 wraps to channel 1, number 0.
    wide.ResetMIDIInputSettings(many);
    EXPECT_EQ(many[16 * 128].GetChannel(), 1);
    EXPECT_EQ(many[16 * 128].GetNumber(), 0);
}

TEST_F(GlobalSettings, PreferencesRoundTripThroughTheirFile)
{
    auto& settings = Make(3, 2);
    CMIDICCSettings inputs(3);
    // Different fields are changed in different entries, so a value that lands in the wrong entry
    // or field shows up after loading.
    inputs[1].SetEnabled(true);
    inputs[1].SetCurve(Math::kCurveExp2);
    inputs[2].SetNumber(99);
    settings.SetMIDIInputSettings(inputs);
    CAutomationSettings automation(2);
    automation[0].SetEnabled(false);
    settings.SetAutomationSettings(automation);
    // A skin below the data folder is stored relative to it and made absolute again on loading, so
    // the stored text still holds if the data folder moves.
    const CCharString insideSkin = mFolder.GetPath("data\\Skins\\Mine\\skin.xml");
    settings.SetSkinFile(insideSkin.GetText());
    EXPECT_TRUE(settings.Save());

    const auto text = Core::ReadWholeFile(mPaths.GetGlobalSettingsFile());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<GlobalSettings>"), std::string::npos);
    EXPECT_NE(text->find(Tag("skinFile", "Skins\\Mine\\skin.xml")), std::string::npos);
    EXPECT_NE(text->find(Tag("itemCount", "3")), std::string::npos);
    // The refresh rate is not written on saving, which is why the loaded object reports the
    // default of 20 below.
    EXPECT_EQ(text->find("outputRefreshRate"), std::string::npos);

    // From here on the earlier reference is invalid, as Make has destroyed its object.
    auto& loaded = Make(3, 2);
    loaded.Load();
    EXPECT_EQ(loaded.GetSkinFile(), insideSkin);
    CMIDICCSettings readInputs(3);
    loaded.CopyMIDIInputSettings(readInputs);
    EXPECT_TRUE(readInputs[1].IsEnabled());
    EXPECT_EQ(readInputs[1].GetCurve(), Math::kCurveExp2);
    EXPECT_EQ(readInputs[2].GetNumber(), 99);
    CAutomationSettings readAutomation(2);
    loaded.CopyAutomationSettings(readAutomation);
    EXPECT_FALSE(readAutomation[0].IsEnabled());
    EXPECT_TRUE(readAutomation[1].IsEnabled());
    EXPECT_EQ(loaded.GetOutputRefreshRate(), 20);
}

// A path outside the data folder has no relative form there and is stored in full. Serializing
// into memory keeps the disk out of it.
TEST_F(GlobalSettings, ASkinElsewhereIsStoredAsItIs)
{
    auto& settings = Make(0, 0);
    settings.SetSkinFile("D:\\Skins\\mine.xml");
    Testing::CXmlItems stored;
    settings.Serialize(stored);
    EXPECT_NE(stored.GetItems().find(Tag("skinFile", "D:\\Skins\\mine.xml")), std::string::npos);
}

TEST_F(GlobalSettings, ShortVectorsFillWhatTheyHaveAndReportIt)
{
    auto& settings = Make(5, 0);
    // Channel 9 cannot be mistaken for the default channel 0, so it marks the entries that were
    // read from the stored items.
    const std::string item = Tag("channel", "9") + Tag("number", "1") + Tag("enabled", "1") + Tag("curve", "Linear") +
                             Tag("min", "0") + Tag("max", "1") + Tag("version", "1");
    Testing::CXmlItems stored(
        Tag("version", "2") + Tag("skinFile", "x.xml") +
        Tag("inputCCSettings", Tag("itemCount", "3") + Tag("item0", item) + Tag("item1", item) + Tag("item2", item)));
    // A false result does not undo what was read: entries 0 to 2 take the stored values, while 3
    // and 4 keep their defaults.
    EXPECT_FALSE(settings.DeSerialize(stored));
    CMIDICCSettings inputs(5);
    settings.CopyMIDIInputSettings(inputs);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(inputs[index].GetChannel(), 9) << index;
    for (int index = 3; index < 5; ++index) {
        EXPECT_EQ(inputs[index].GetChannel(), 0) << index;
        EXPECT_EQ(inputs[index].GetNumber(), index) << index;
    }
}

TEST_F(GlobalSettings, AnOlderFileLeavesTheAutomationDisabled)
{
    auto& settings = Make(1, 2);
    // Both entries are enabled beforehand, so finding them disabled later proves that Load
    // switched them off.
    CAutomationSettings enabled(2);
    enabled[0].SetEnabled(true);
    enabled[1].SetEnabled(true);
    settings.SetAutomationSettings(enabled);
    // Version 1 says that entry 0 is enabled, yet it must come out disabled. The refresh rate of 5
    // from the same file is still honoured, so the file as a whole is not rejected.
    WritePreferences(Tag("version", "1") +
                     Tag("outputAutomationSettings", Tag("item0", Tag("enabled", "1") + Tag("version", "1"))) +
                     Tag("outputRefreshRate", "5"));
    settings.Load();
    CAutomationSettings read(2);
    settings.CopyAutomationSettings(read);
    EXPECT_FALSE(read[0].IsEnabled());
    EXPECT_FALSE(read[1].IsEnabled());
    EXPECT_EQ(settings.GetOutputRefreshRate(), 5);
}

TEST_F(GlobalSettings, DamageLeavesTheDefaults)
{
    // Empty, non-XML and truncated text, then well-formed files whose refresh rate is negative or
    // not a number. The last two show that a value out of range falls back to 20 as well.
    const std::string cases[] = {"", "not xml at all", "<GlobalSettings><version>2</vers",
                                 "<GlobalSettings>" + Tag("outputRefreshRate", "-3") + "</GlobalSettings>",
                                 "<GlobalSettings>" + Tag("outputRefreshRate", "nan") + "</GlobalSettings>"};
    for (const std::string& content : cases) {
        auto& settings = Make(2, 1);
        CMIDICCSettings changed(2);
        // Without these changes the checks below would also pass if Load did nothing at all.
        changed[0].SetEnabled(true);
        settings.SetMIDIInputSettings(changed);
        settings.SetSkinFile("elsewhere.xml");
        mFolder.Write("user\\global.pref", content);

        settings.Load();
        EXPECT_EQ(settings.GetSkinFile(), mPaths.GetFactorySkinFile()) << content;
        CMIDICCSettings inputs(2);
        settings.CopyMIDIInputSettings(inputs);
        EXPECT_FALSE(inputs[0].IsEnabled()) << content;
        EXPECT_EQ(settings.GetOutputRefreshRate(), 20) << content;
        // Silent, as it always was: the next save writes the file whole.
        EXPECT_TRUE(settings.TakeLoadProblem().IsEmpty()) << content;
    }
}

TEST_F(GlobalSettings, AFileTooLargeOrUnreadableIsRefusedWithAMessageOnceAndWrittenWholeAgain)
{
    // Generated here: a file that the editor would never write.
    const auto padded = [](std::size_t iSize) {
        const std::string items = Tag("version", "2") + Tag("skinFile", "chosen.xml");
        // Length of everything but the padding: 44 characters of markup plus the items. Filling up
        // with iSize - frame spaces makes the text exactly iSize long; iSize must not be below
        // frame, or the unsigned subtraction would wrap.
        const std::size_t frame = std::string("<GlobalSettings><pad></pad></GlobalSettings>").size() + items.size();
        return "<GlobalSettings>" + items + "<pad>" + std::string(iSize - frame, ' ') + "</pad></GlobalSettings>";
    };
    constexpr std::size_t kMax = CAudioPluginGlobalSettings::kMaxFileSize;
    struct SCase {
        const char* user;
        std::string content;
        bool refused;
    };
    // The limit is inclusive: kMax bytes load, one more is refused. A folder in the file's place
    // is refused too, whereas having no file at all is normal and gives the defaults without a
    // message.
    const SCase cases[] = {
        {"fits", padded(kMax), false}, {"large", padded(kMax + 1), true}, {"folder", "", true}, {"none", "", false}};
    for (const auto& [user, content, refused] : cases) {
        SCOPED_TRACE(user);
        // Each case has a user folder of its own, so no file carries over to the next. This must
        // come before GetGlobalSettingsFile is asked for below.
        mPaths.SetFolders(mFolder.GetPath("data"), mFolder.GetPath(user));
        if (!content.empty())
            mFolder.Write(CCharString(user) + "\\global.pref", content);
        // Wrapped in a string so that the text is compared and not the pointers.
        if (CCharString(user) == "folder")
            Core::CreateFolder(mPaths.GetGlobalSettingsFile());
        auto& settings = Make(1, 0);
        settings.SetSkinFile("before.xml");
        settings.Load();

        // Taking the message also clears it, so it has to be kept here before the second call
        // checks that nothing is left.
        const CCharString problem = settings.TakeLoadProblem();
        EXPECT_TRUE(settings.TakeLoadProblem().IsEmpty()) << "told once";
        if (!refused) {
            EXPECT_TRUE(problem.IsEmpty()) << problem;
            // The bare name in the file comes back with the data folder in front of it.
            EXPECT_EQ(settings.GetSkinFile(),
                      content.empty() ? mPaths.GetFactorySkinFile() : mFolder.GetPath("data\\chosen.xml"));
            continue;
        }
        EXPECT_EQ(settings.GetSkinFile(), mPaths.GetFactorySkinFile());
        EXPECT_EQ(problem, "The global settings could not be read from " + CCharString(mPaths.GetGlobalSettingsFile()) +
                               ": it is not a file that can be read, or it is larger than 1 MB. The default "
                               "settings are used, and the file is written anew when the settings are next saved.");
    }

    // The large file is replaced by a whole one at the next save, which loads again.
    mPaths.SetFolders(mFolder.GetPath("data"), mFolder.GetPath("large"));
    // The oversized file from the loop still lies in this folder. A refused load must not keep a
    // later save from replacing it.
    auto& settings = Make(1, 0);
    settings.Load();
    settings.SetSkinFile(mFolder.GetPath("data\\kept.xml").GetText());
    EXPECT_TRUE(settings.Save());
    auto& again = Make(1, 0);
    again.Load();
    EXPECT_TRUE(again.TakeLoadProblem().IsEmpty());
    EXPECT_EQ(again.GetSkinFile(), mFolder.GetPath("data\\kept.xml"));
}

TEST_F(GlobalSettings, AFileOfHundredsOfMegabytesIsRefusedWithoutBeingHeldInMemory)
{
    // Sparse, so it costs the disk nothing; a load that read it before checking its size would hold 256 MB of it.
    const CCharString path = WritePreferences(Tag("skinFile", "chosen.xml"));
    // Growing the file keeps the preferences at its start and fills the rest with zeros, up to 400
    // MB.
    std::filesystem::resize_file(Core::ToNativePath(path).GetText(), std::size_t{400} << 20);
    auto& settings = Make(1, 0);

    // Created after Make so that the memory of the settings object itself does not count towards
    // the 32 MB allowed for the load.
    const Testing::CMemoryRise rise;
    settings.Load();
    EXPECT_LT(rise.GetBytes(), std::int64_t{32} << 20);
    EXPECT_EQ(settings.GetSkinFile(), mPaths.GetFactorySkinFile());
    EXPECT_FALSE(settings.TakeLoadProblem().IsEmpty());
}

TEST_F(GlobalSettings, AnUnwritableFileLeavesTheSettingsWorking)
{
    // Write returns the path of a plain file, which then serves as the user folder. Nothing can be
    // created beneath a file, so Save has to fail.
    mPaths.SetFolders(mFolder.GetPath("data"), mFolder.Write("blocked", "a file, not a folder"));
    auto& settings = Make(1, 0);
    settings.SetSkinFile("kept.xml");
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(settings.GetSkinFile(), "kept.xml") << "a failed save keeps what is in memory";
    // Unlike the failed save, a load that finds nothing resets the settings, so the unsaved skin
    // is dropped.
    settings.Load();
    EXPECT_EQ(settings.GetSkinFile(), mPaths.GetFactorySkinFile());
    CMIDICCSettings inputs(1);
    settings.CopyMIDIInputSettings(inputs);
    EXPECT_EQ(inputs[0].GetNumber(), 0);
}

TEST_F(GlobalSettings, SettersNotifyTheirGroupOnly)
{
    auto& settings = Make(2, 2);
    // The counters must be attached before the setters run. Setting the skin raises none of these
    // three events, which is why the counts stay at 1, 0 and 1.
    Testing::CEventCounter inputs(settings.GetMIDIInputSettingsChangedEventProvider());
    Testing::CEventCounter outputs(settings.GetMIDIOutputSettingsChangedEventProvider());
    Testing::CEventCounter automation(settings.GetAutomationSettingsChangedEventProvider());
    settings.SetMIDIInputSettings(CMIDICCSettings(2));
    settings.SetAutomationSettings(CAutomationSettings(2));
    settings.SetSkinFile("a.xml");
    EXPECT_EQ(inputs.GetCount(), 1);
    EXPECT_EQ(outputs.GetCount(), 0);
    EXPECT_EQ(automation.GetCount(), 1);
}

TEST(DataPath, FilesLieInTheDataAndUserFolders)
{
    CAudioPluginFilePathsBase paths;
    EXPECT_STREQ(paths.GetModelFile(), "");
    // One folder ends in a backslash and the other does not; the results below have exactly one
    // separator in both cases. Before this call the paths are empty.
    paths.SetFolders("C:\\Plugins\\TesselEqStereo data", "C:\\Users\\me\\AppData\\Tarnwell Audio\\TesselEqStereo\\");
    EXPECT_STREQ(paths.GetModelFile(), "C:\\Plugins\\TesselEqStereo data\\Model\\model.model");
    EXPECT_STREQ(paths.GetSharedModelFile(), "C:\\Plugins\\TesselEqStereo data\\Model\\shared.model");
    EXPECT_STREQ(paths.GetManualFile(), "C:\\Plugins\\TesselEqStereo data\\manual.pdf");
    EXPECT_STREQ(paths.GetGlobalSettingsFile(), "C:\\Users\\me\\AppData\\Tarnwell Audio\\TesselEqStereo\\global.pref");
    EXPECT_STREQ(paths.GetFactorySkinFile(), "C:\\Plugins\\TesselEqStereo data\\Skins\\default.xml");
    EXPECT_STREQ(paths.GetFactoryPresetsFile(), "C:\\Plugins\\TesselEqStereo data\\Presets\\factory.presets");
}

TEST(DataPath, TheFoldersFollowTheModule)
{
    // The data folder is the module path with its extension replaced by " data", and an empty path
    // leaves just that suffix.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Plugins\\TesselEqStereo.dll", "C:\\Plugins\\TesselEqStereo data"},
        {"C:\\Plugins\\TesselEqMono.dll", "C:\\Plugins\\TesselEqMono data"},
        {"TesselEqStereo.dll", "TesselEqStereo data"},
        {"", " data"}};
    for (auto [module, folder] : cases)
        EXPECT_EQ(GetPluginDataFolder(module), folder) << module;

    Testing::CTempFolder temp;
    const CCharString appData = temp.GetPath();
    // The expected path below is joined without a separator and relies on this ending.
    ASSERT_TRUE(appData.GetView().ends_with('\\'));
    const CCharString user = GetPluginUserFolder(appData, "C:\\Plugins\\TesselEqMono.dll");
    EXPECT_EQ(user, appData + "Tarnwell Audio\\TesselEqMono");
    // Nothing else here creates this folder, so GetPluginUserFolder must have done it.
    EXPECT_TRUE(Core::FileExists(user));
}

TEST(PluginConfig, InitializesOnceAndSharesByKey)
{
    Testing::CTempFolder temp;
    const auto make = [&] {
        auto config = std::make_unique<TAudioPluginConfig<CAudioPluginFilePathsBase>>(temp.GetPath("data"));
        config->GetFilePaths().SetFolders(temp.GetPath("data"), temp.GetPath("user"));
        return config;
    };
    {
        const CAudioPluginConfigHolder first("key", make);
        // The key is already held, so the second holder gets the first one's configuration and the
        // null from this factory never reaches it.
        const CAudioPluginConfigHolder second("key", [] { return nullptr; });
        EXPECT_EQ(&first.Get(), &second.Get());
        EXPECT_EQ(CAudioPluginConfigHolder::CountHolds("key"), 2);

        first.Get().Initialize(CParamInfos(3), CParamInfos(1));
        second.Get().Initialize(CParamInfos(7), CParamInfos(4));
        CMIDICCSettings inputs(7);
        // A marker beyond the first three entries. Since the second Initialize has no effect, the
        // settings still have 3 inputs: the copy fills entries 0 to 2 and leaves 42 alone. With 7
        // inputs, entry 5 would read 5.
        inputs[5].SetNumber(42);
        first.Get().GetGlobalSettings().CopyMIDIInputSettings(inputs);
        EXPECT_EQ(inputs[2].GetNumber(), 2);
        EXPECT_EQ(inputs[5].GetNumber(), 42);
    }
    // Both holders have gone out of scope, and with them their holds on the key.
    EXPECT_EQ(CAudioPluginConfigHolder::CountHolds("key"), 0);
}

}  // namespace
