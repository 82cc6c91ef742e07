// Loads a file as the editor loads a user's preset and as a plug-in loads its factory bank, applies what it offers,
// and saves the result as the editor saves a preset. Over the equalizer and over a filter with output parameters.
#include "Tests/Support/FuzzedPlugins.h"
#include "Vireo/Serialization/Items.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using namespace Vireo::Testing;

namespace {

constexpr int kComparedEntries = 3;

/// What the plug-in holds now comes back whole from a preset file that the editor saved.
void CheckPresetFile(const CFuzzedPluginKind& iKind, const CAudioPluginFromCore& iPlugin,
                     const Core::CCharString& iPath)
{
    const Core::CCharString saved = SaveState(iPlugin);
    Serialization::CXmlDataObject file("Preset");
    Require(iPlugin.Serialize(file) && file.SaveToFile(iPath));

    Serialization::CXmlDataObject loaded("Preset");
    Require(loaded.LoadFromFile(iPath));
    const auto other = iKind.Make();
    Require(other->DeSerialize(loaded));
    CheckValues(*other);
    Require(SaveState(*other) == saved);
}

void Exercise(const CFuzzedPluginKind& iKind, const Core::CCharString& iPresetPath, std::string_view iContent,
              const Core::CCharString& iSavedPath)
{
    Serialization::CXmlDataObject preset("Preset");
    const bool isPreset = preset.LoadFromFile(iPresetPath);
    Core::CCharString fromPreset;
    if (isPreset) {
        const auto plugin = iKind.Make();
        Require(plugin->DeSerialize(preset));
        CheckValues(*plugin);
        CheckPresetFile(iKind, *plugin, iSavedPath);
        fromPreset = SaveState(*plugin);
    }

    iKind.WriteBank(iContent);
    const auto plugin = iKind.Make();
    IPresets& presets = plugin->GetCore().GetPresets();
    Require(presets.GetCount() >= 0 &&
            static_cast<std::size_t>(presets.GetCount()) <= std::max<std::size_t>(iContent.size(), 2));
    const bool isBank = dynamic_cast<CAudioPluginXMLPresets*>(&presets) != nullptr;
    int compared = 0;
    for (int index = 0; index < presets.GetCount(); ++index) {
        const char* name = presets[index].GetName();
        Require(name != nullptr);
        const Core::CCharString listed = name;
        presets[index].Apply();
        CheckValues(*plugin);
        // An entry that has a name gives it to the plug-in.
        if (!listed.IsEmpty())
            Require(plugin->GetCore().GetProgramName() == listed);
        // An entry of the bank is a whole state: what the plug-in held before it is gone.
        // A few entries are enough, and each of them costs a new plug-in.
        if (isBank && compared < kComparedEntries &&
            plugin->GetCore().GetPresetsDocument().HasItem(Serialization::MakeItemName("Preset", index))) {
            ++compared;
            const auto fresh = iKind.Make();
            fresh->GetCore().GetPresets()[index].Apply();
            Require(SaveState(*fresh) == SaveState(*plugin));
        }
    }
    if (presets.GetCount() > 0)
        CheckPresetFile(iKind, *plugin, iSavedPath);
    // A user's preset, loaded over whatever the factory gave, is all that remains.
    if (isPreset) {
        Require(plugin->DeSerialize(preset));
        Require(SaveState(*plugin) == fromPreset);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    KeepXercesUp();
    static const SFuzzedPlugins plugins;
    static const Core::CCharString presetPath = plugins.folder.GetPath("given.preset");
    static const Core::CCharString savedPath = plugins.folder.GetPath("saved.preset");

    const std::string_view content(reinterpret_cast<const char*>(iData), iSize);
    Require(Core::WriteWholeFile(presetPath, content));
    Exercise(plugins.equalizer, presetPath, content, savedPath);
    Exercise(plugins.meter, presetPath, content, savedPath);
    return 0;
}
