#include "Tests/Plugin/PluginFixture.h"

#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Vireo/Core/Files.h"
#include "Vireo/Core/Path.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Core::CCharString;

namespace {

/// The core on the configuration of the program it is linked into: its data folder beside the program, its user
/// folder in the user's application data.
TEST(PluginInternals, FindsItsFilesBesideTheModuleAndInTheUsersFolder)
{
    std::vector<std::string> log;
    CAudioPluginInternals core(std::make_unique<Testing::CMeterTestFilter>(),
                               std::make_unique<Testing::CRecordingEditor>(log), nullptr, 20.0);
    Testing::CParams inputs(core.GetInputParamsInfo());
    Testing::CConstParams outputs(core.GetOutputParamsInfo());
    core.ConnectGUI(&inputs, &outputs, nullptr);

    const CCharString module = Core::GetCurrentModuleInfo();
    ASSERT_FALSE(module.IsEmpty());
    const CCharString name = Core::GetFileNameWithoutExtension(module);
    EXPECT_EQ(name, "PluginTests");
    const IAudioPluginDataPath& paths = *core.GetConnections().GetDataPath();
    EXPECT_EQ(&paths, &GetAudioPluginConfig().GetDataPath());
    const CCharString data = Core::GetFolderOfPath(module) + name + " data";
    EXPECT_EQ(paths.GetModelFile(), data + "\\Model\\model.model");
    EXPECT_EQ(paths.GetFactoryPresetsFile(), data + "\\Presets\\factory.presets");
    EXPECT_EQ(paths.GetFactorySkinFile(), data + "\\Skins\\default.xml");

    CCharString user = Core::GetAppDataFolder();
    ASSERT_FALSE(user.IsEmpty());
    Core::AppendPathComponent(user, "Tarnwell Audio");
    Core::AppendPathComponent(user, name);
    EXPECT_EQ(paths.GetGlobalSettingsFile(), user + "\\global.pref");
    EXPECT_TRUE(Core::FileExists(user));

    // Nothing lies beside the program: the filter's own presets, no model, and the defaults of the preferences.
    ASSERT_EQ(core.GetPresets().GetCount(), 2);
    EXPECT_STREQ(core.GetPresets()[0].GetName(), "Unity");
    EXPECT_EQ(core.GetModel().GetModel(), nullptr);
    CAudioPluginGlobalSettings& global = GetAudioPluginConfig().GetGlobalSettings();
    EXPECT_EQ(global.GetSkinFile(), paths.GetFactorySkinFile());
    EXPECT_EQ(core.GetMIDIController().GetConstMIDIInputSettings()[2].GetNumber(), 2);

    // The user's folder is there before the preferences are first written.
    const CCharString preferences = paths.GetGlobalSettingsFile();
    global.SetSkinFile((data + "\\Skins\\mine.xml").GetText());
    global.Save();
    EXPECT_TRUE(Core::IsRegularFile(preferences));
    global.SetSkinFile("elsewhere.xml");
    global.Load();
    EXPECT_EQ(global.GetSkinFile(), data + "\\Skins\\mine.xml");
    std::error_code ignored;
    std::filesystem::remove(Core::ToNativePath(preferences).GetText(), ignored);
}

}  // namespace
