#pragma once

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/Fuzzing.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Core/AudioPluginFromCore.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>

namespace Vireo::Testing {

/// Persistent values of every kind that a model stores, so that a state or a preset has a model part to read.
inline constexpr std::string_view kFuzzedModel = "<MODEL>"
                                                 "<PARAM id='level' min='-6' max='6' default='1' persistent='true'/>"
                                                 "<STRING id='title' default='eq' persistent='true'/>"
                                                 "<COLLECTION id='band' count='2' max_count='4' persistent='true'>"
                                                 "<PARAM id='$item_id$.gain' max='1' persistent='true'/></COLLECTION>"
                                                 "</MODEL>";

/// Keeps Xerces up for the rest of the process, as it is while a host has a plug-in open, rather than starting it
/// anew for every model file.
inline void KeepXercesUp()
{
    [[maybe_unused]] static const bool started = (xercesc::XMLPlatformUtils::Initialize(), true);
}

/// One kind of plug-in on a configuration of its own, which lives as long as the process. Its data folder has the
/// model above and an empty preset folder; its user folder starts empty.
class CFuzzedPluginKind {
public:
    using Factory = std::function<std::unique_ptr<Audio::DSP::IFilter>()>;

    CFuzzedPluginKind(const CTempFolder& iFolder, const char* iName, Factory iFactory)
        : mKey(iFolder.GetPath(iName)), mFactory(std::move(iFactory)), mConfig(mKey, [&iFolder, iName, this] {
              auto config =
                  std::make_unique<Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginFilePathsBase>>(mKey);
              config->GetFilePaths().SetFolders(mKey, iFolder.GetPath(Core::CCharString(iName) + ".user"));
              return config;
          })
    {
        Require(Core::CreateFolder(iFolder.GetPath(Core::CCharString(iName) + "\\Presets")));
        iFolder.Write(Core::CCharString(iName) + "\\Model\\model.model", kFuzzedModel);
    }

    std::unique_ptr<Audio::Plugin::CAudioPluginFromCore> Make() const
    {
        auto plugin = std::make_unique<Audio::Plugin::CAudioPluginFromCore>(mFactory(), mKey, nullptr);
        plugin->GetAudioProcessor().SetSampleRate(44100);
        return plugin;
    }

    /// Replaces the factory bank that the next plug-in loads.
    void WriteBank(std::string_view iContent) const
    {
        Require(Core::WriteWholeFile(mConfig.Get().GetDataPath().GetFactoryPresetsFile(), iContent));
    }

private:
    Core::CCharString mKey;
    Factory mFactory;
    Audio::Plugin::CAudioPluginConfigHolder mConfig;
};

/// The equalizer and a filter with output parameters and a curve, each on a configuration of its own in one folder.
struct SFuzzedPlugins {
    CTempFolder folder;
    CFuzzedPluginKind equalizer{folder, "Equalizer",
                                [] { return std::make_unique<PluginsFilters::CTesselEQStereo>(); }};
    CFuzzedPluginKind meter{folder, "Meter", [] { return std::make_unique<CMeterTestFilter>(); }};
};

/// The plug-in's whole state as the text that a host project would hold.
inline Core::CCharString SaveState(const Audio::Plugin::CAudioPluginFromCore& iPlugin)
{
    Serialization::CXmlDataObject state("Preset");
    Core::CCharString text;
    Require(iPlugin.Serialize(state) && state.SaveToString(text));
    return text;
}

inline void LoadState(Audio::Plugin::CAudioPluginFromCore& ioPlugin, const Core::CCharString& iText)
{
    Serialization::CXmlDataObject state("Preset");
    Require(state.LoadFromString(iText.GetView()) && ioPlugin.DeSerialize(state));
}

/// Every parameter within its range, every MIDI range a number.
inline void CheckValues(Audio::Plugin::CAudioPluginFromCore& ioPlugin)
{
    const auto& params = ioPlugin.GetAudioProcessor().GetConstParams();
    for (int index = 0; index < params.GetCount(); ++index) {
        const float value = params[index].GetValue();
        const auto& info = params[index].GetInfo();
        Require(std::isfinite(value) && value >= std::min(info.GetMin(), info.GetMax()) &&
                value <= std::max(info.GetMin(), info.GetMax()));
    }
    const Audio::Plugin::CMIDIController& controller = ioPlugin.GetCore().GetMIDIController();
    for (const auto* settings : {&controller.GetConstMIDIInputSettings(), &controller.GetConstMIDIOutputSettings()}) {
        for (int index = 0; index < settings->GetCount(); ++index)
            Require(std::isfinite((*settings)[index].GetMin()) && std::isfinite((*settings)[index].GetMax()));
    }
}

}  // namespace Vireo::Testing
