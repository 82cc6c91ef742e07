// Loads a file as the editor loads a user's preset and as a plug-in loads its factory bank, applies what it offers,
// and saves the result as the editor saves a preset. Over the equalizer and over a filter with output parameters.
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Core/AudioPluginFromCore.h"
#include "Vireo/Serialization/Items.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
namespace DSP = Vireo::Audio::DSP;

namespace {

/// Persistent values of every kind that a model stores, so that a preset has a model part to read.
constexpr std::string_view kModel = "<MODEL>"
                                    "<PARAM id='level' min='-6' max='6' default='1' persistent='true'/>"
                                    "<STRING id='title' default='eq' persistent='true'/>"
                                    "<COLLECTION id='band' count='2' max_count='4' persistent='true'>"
                                    "<PARAM id='$item_id$.gain' max='1' persistent='true'/></COLLECTION>"
                                    "</MODEL>";

constexpr int kComparedEntries = 3;

void Require(bool iCondition)
{
    if (!iCondition)
        std::abort();
}

/// One kind of plug-in on a configuration of its own, which lives as long as the process.
class CPluginKind {
public:
    using Factory = std::function<std::unique_ptr<DSP::IFilter>()>;

    CPluginKind(const Testing::CTempFolder& iFolder, const char* iName, Factory iFactory)
        : mFolder(iFolder), mKey(iFolder.GetPath(iName)), mFactory(std::move(iFactory)), mConfig(mKey, [this, iName] {
              auto config = std::make_unique<TAudioPluginConfig<CAudioPluginFilePathsBase>>(mKey);
              config->GetFilePaths().SetFolders(mKey, mFolder.GetPath(Core::CCharString(iName) + ".user"));
              return config;
          })
    {
        Require(Core::CreateFolder(mFolder.GetPath(Core::CCharString(iName) + "\\Presets")));
        mFolder.Write(Core::CCharString(iName) + "\\Model\\model.model", kModel);
    }

    std::unique_ptr<CAudioPluginFromCore> Make() const
    {
        auto plugin = std::make_unique<CAudioPluginFromCore>(mFactory(), mKey, nullptr);
        plugin->GetAudioProcessor().SetSampleRate(44100);
        return plugin;
    }

    /// Replaces the factory bank that the next plug-in loads.
    void WriteBank(std::string_view iContent) const
    {
        Require(Core::WriteWholeFile(mConfig.Get().GetDataPath().GetFactoryPresetsFile(), iContent));
    }

private:
    const Testing::CTempFolder& mFolder;
    Core::CCharString mKey;
    Factory mFactory;
    CAudioPluginConfigHolder mConfig;
};

Core::CCharString Save(const CAudioPluginFromCore& iPlugin)
{
    Serialization::CXmlDataObject state("Preset");
    Core::CCharString text;
    Require(iPlugin.Serialize(state) && state.SaveToString(text));
    return text;
}

void CheckValues(CAudioPluginFromCore& ioPlugin)
{
    const auto& params = ioPlugin.GetAudioProcessor().GetConstParams();
    for (int index = 0; index < params.GetCount(); ++index) {
        const float value = params[index].GetValue();
        const auto& info = params[index].GetInfo();
        Require(std::isfinite(value) && value >= std::min(info.GetMin(), info.GetMax()) &&
                value <= std::max(info.GetMin(), info.GetMax()));
    }
}

/// What the plug-in holds now comes back whole from a preset file that the editor saved.
void CheckPresetFile(const CPluginKind& iKind, const CAudioPluginFromCore& iPlugin, const Core::CCharString& iPath)
{
    const Core::CCharString saved = Save(iPlugin);
    Serialization::CXmlDataObject file("Preset");
    Require(iPlugin.Serialize(file) && file.SaveToFile(iPath));

    Serialization::CXmlDataObject loaded("Preset");
    Require(loaded.LoadFromFile(iPath));
    const auto other = iKind.Make();
    Require(other->DeSerialize(loaded));
    CheckValues(*other);
    Require(Save(*other) == saved);
}

void Exercise(const CPluginKind& iKind, const Core::CCharString& iPresetPath, std::string_view iContent,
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
        fromPreset = Save(*plugin);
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
            Require(Save(*fresh) == Save(*plugin));
        }
    }
    if (presets.GetCount() > 0)
        CheckPresetFile(iKind, *plugin, iSavedPath);
    // A user's preset, loaded over whatever the factory gave, is all that remains.
    if (isPreset) {
        Require(plugin->DeSerialize(preset));
        Require(Save(*plugin) == fromPreset);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    // Xerces stays up, as it does while a host has a plug-in open, rather than starting anew for every model file.
    [[maybe_unused]] static const bool xerces = (xercesc::XMLPlatformUtils::Initialize(), true);
    static const Testing::CTempFolder folder;
    static const CPluginKind equalizer(folder, "Equalizer",
                                       [] { return std::make_unique<PluginsFilters::CTesselEQStereo>(); });
    static const CPluginKind meter(folder, "Meter", [] { return std::make_unique<Testing::CMeterTestFilter>(); });
    static const Core::CCharString presetPath = folder.GetPath("given.preset");
    static const Core::CCharString savedPath = folder.GetPath("saved.preset");

    const std::string_view content(reinterpret_cast<const char*>(iData), iSize);
    Require(Core::WriteWholeFile(presetPath, content));
    Exercise(equalizer, presetPath, content, savedPath);
    Exercise(meter, presetPath, content, savedPath);
    return 0;
}
