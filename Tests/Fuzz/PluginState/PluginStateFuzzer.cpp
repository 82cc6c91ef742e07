// Reads a text into a plug-in as a host project or a preset hands it over, plays a block, and hands what it then
// writes to a second instance. Over the equalizer and over a filter with output parameters and a curve.
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Core/AudioPluginFromCore.h"
#include "Vireo/Serialization/XmlDataObject.h"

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

/// Persistent values of every kind that a model stores, so that the state has a model part to read.
constexpr std::string_view kModel = "<MODEL>"
                                    "<PARAM id='level' min='-6' max='6' default='1' persistent='true'/>"
                                    "<STRING id='title' default='eq' persistent='true'/>"
                                    "<COLLECTION id='band' count='2' max_count='4' persistent='true'>"
                                    "<PARAM id='$item_id$.gain' max='1' persistent='true'/></COLLECTION>"
                                    "</MODEL>";

constexpr int kFrames = 64;

void Require(bool iCondition)
{
    if (!iCondition)
        std::abort();
}

bool IsWithin(float iValue, const DataModel::Objects::IConstParamInfo& iInfo)
{
    return std::isfinite(iValue) && iValue >= std::min(iInfo.GetMin(), iInfo.GetMax()) &&
           iValue <= std::max(iInfo.GetMin(), iInfo.GetMax());
}

/// One kind of plug-in on a configuration of its own, which lives as long as the process.
class CPluginKind {
public:
    using Factory = std::function<std::unique_ptr<DSP::IFilter>()>;

    CPluginKind(const Testing::CTempFolder& iFolder, const char* iName, Factory iFactory)
        : mKey(iFolder.GetPath(iName)), mFactory(std::move(iFactory)), mConfig(mKey, [&iFolder, iName, this] {
              auto config = std::make_unique<TAudioPluginConfig<CAudioPluginFilePathsBase>>(mKey);
              config->GetFilePaths().SetFolders(mKey, iFolder.GetPath(Core::CCharString(iName) + ".user"));
              return config;
          })
    {
        iFolder.Write(Core::CCharString(iName) + "\\Model\\model.model", kModel);
    }

    std::unique_ptr<CAudioPluginFromCore> Make() const
    {
        auto plugin = std::make_unique<CAudioPluginFromCore>(mFactory(), mKey, nullptr);
        plugin->GetAudioProcessor().SetSampleRate(44100);
        return plugin;
    }

private:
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

void Load(CAudioPluginFromCore& ioPlugin, const Core::CCharString& iText)
{
    Serialization::CXmlDataObject state("Preset");
    Require(state.LoadFromString(iText.GetView()) && ioPlugin.DeSerialize(state));
}

/// Every parameter within its range, every MIDI range a number.
void CheckValues(CAudioPluginFromCore& ioPlugin)
{
    const auto& params = ioPlugin.GetAudioProcessor().GetConstParams();
    for (int index = 0; index < params.GetCount(); ++index)
        Require(IsWithin(params[index].GetValue(), params[index].GetInfo()));
    const CMIDIController& controller = ioPlugin.GetCore().GetMIDIController();
    for (const auto* settings : {&controller.GetConstMIDIInputSettings(), &controller.GetConstMIDIOutputSettings()}) {
        for (int index = 0; index < settings->GetCount(); ++index)
            Require(std::isfinite((*settings)[index].GetMin()) && std::isfinite((*settings)[index].GetMax()));
    }
}

void Play(CAudioPluginFromCore& ioPlugin)
{
    std::vector<float> samples = Testing::MakeNoise(2 * kFrames);
    auto streams = Testing::MakeStreams(samples, 2);
    ioPlugin.GetAudioProcessor().Process(streams, streams, kFrames);
    for (const float sample : samples)
        Require(std::isfinite(sample));
}

/// Gives a second instance a state of its own, none of which may survive the next read.
void Disturb(CAudioPluginFromCore& ioPlugin)
{
    CAudioPluginInternalsBase& core = ioPlugin.GetCore();
    core.SetProgramName("Previous");
    auto& params = ioPlugin.GetAudioProcessor().GetParams();
    for (int index = 0; index < params.GetCount(); ++index)
        params[index].SetValue(params[index].GetInfo().GetMax());
    core.GetUseGlobalMIDIInput().SetValue(false);
    core.GetUseGlobalMIDIOutput().SetValue(false);
    core.GetUseGlobalAutomation().SetValue(false);
    for (int index = 0; index < core.GetMIDIController().GetMIDIInputSettings().GetCount(); ++index)
        core.GetMIDIController().GetMIDIInputSettings()[index].SetNumber(100);
    for (int index = 0; index < core.GetMIDIController().GetAutomationSettings().GetCount(); ++index)
        core.GetMIDIController().GetAutomationSettings()[index].SetEnabled(true);
}

void Exercise(const CPluginKind& iKind, const Serialization::CXmlDataObject& iDocument)
{
    const auto first = iKind.Make();
    // The state is read from a copy, as each instance reads the document that the host hands it.
    Core::CCharString text;
    Require(iDocument.SaveToString(text));
    Serialization::CXmlDataObject document("Preset");
    Require(document.LoadFromString(text.GetView()));
    Require(first->DeSerialize(document));
    CheckValues(*first);

    const Core::CCharString saved = Save(*first);
    Play(*first);
    CheckValues(*first);
    Require(Save(*first) == saved);

    const auto second = iKind.Make();
    Disturb(*second);
    Load(*second, saved);
    CheckValues(*second);
    Require(Save(*second) == saved);
    const auto& before = first->GetAudioProcessor().GetConstParams();
    const auto& after = second->GetAudioProcessor().GetConstParams();
    const int inputs = first->GetCore().GetInputParamsInfo().GetCount();
    for (int index = 0; index < inputs; ++index)
        Require(before[index].GetValue() == after[index].GetValue());
    Require(first->GetCore().GetProgramName() == second->GetCore().GetProgramName());
    Play(*second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static const Testing::CTempFolder folder;
    static const CPluginKind equalizer(folder, "Equalizer",
                                       [] { return std::make_unique<PluginsFilters::CTesselEQStereo>(); });
    static const CPluginKind meter(folder, "Meter", [] { return std::make_unique<Testing::CMeterTestFilter>(); });

    Serialization::CXmlDataObject document("Preset");
    if (!document.LoadFromString({reinterpret_cast<const char*>(iData), iSize}))
        return 0;
    Exercise(equalizer, document);
    Exercise(meter, document);
    return 0;
}
