// Reads a text into a plug-in as a host project or a preset hands it over, plays a block, and hands what it then
// writes to a second instance. Over the equalizer and over a filter with output parameters and a curve.
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Core/AudioPluginFromCore.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/Serialization/Items.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <xercesc/util/PlatformUtils.hpp>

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

/// A state unlike any other: every parameter at its top, every setting the instance's own, the model changed. None of
/// it may survive the next read.
Core::CCharString MakePreviousState(CAudioPluginFromCore& ioPlugin)
{
    const auto item = [](const Core::CCharString& iName, const Core::CCharString& iContent) {
        return "<" + iName + ">" + iContent + "</" + iName + ">";
    };
    const auto settings = [&](int iCount, const Core::CCharString& iContent) {
        Core::CCharString items = item("settingCount", Core::IntToCharString(iCount));
        for (int index = 0; index < iCount; ++index)
            items += item(Serialization::MakeItemName("setting", index), iContent);
        return items;
    };
    const CAudioPluginInternalsBase& core = ioPlugin.GetCore();
    const int inputs = core.GetInputParamsInfo().GetCount();
    const int outputs = core.GetOutputParamsInfo().GetCount();
    Core::CCharString params = item("paramCount", Core::IntToCharString(inputs - 1));
    for (int index = 0; index + 1 < inputs; ++index)
        params += item(Serialization::MakeItemName("param", index), "1e6");
    const Core::CCharString cc = "<channel>9</channel><number>100</number><enabled>1</enabled><curve>Exp3</curve>"
                                 "<min>-1</min><max>1</max>";
    const Core::CCharString model =
        "<state><version>2</version><paramStates><paramCount>2</paramCount><param0><name>level</name><value>6</value>"
        "</param0><param1><name>band[3].gain</name><value>1</value></param1></paramStates><curveStates><curveCount>0"
        "</curveCount></curveStates><surfaceStates><surfaceCount>0</surfaceCount></surfaceStates><stringStates><stringCount>1"
        "</stringCount><string0><name>title</name><value>other</value></string0></stringStates><collectionCountStates>"
        "<collectionCount>1</collectionCount><collection0><name>band.count</name><value>4</value></collection0>"
        "</collectionCountStates></state>";
    return "<Preset><version>2</version><progName>Previous</progName><bypass>1</bypass>" + item("inputParams", params) +
           "<MIDIInputDefault>0</MIDIInputDefault>" + item("MIDIInputSettings", settings(inputs, cc)) +
           "<MIDIOutputDefault>0</MIDIOutputDefault>" + item("MIDIOutputSettings", settings(outputs, cc)) +
           item("model", item("model", model)) + "<AutomationOutputDefault>0</AutomationOutputDefault>" +
           item("AutomationOutputSettings", settings(outputs, "<enabled>0</enabled>")) + "</Preset>";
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

    // Nothing of what an instance held before survives, and what it wrote reads back the same.
    const auto second = iKind.Make();
    const Core::CCharString previous = MakePreviousState(*second);
    Load(*second, previous);
    Require(second->DeSerialize(document));
    Require(Save(*second) == saved);
    Load(*second, previous);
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
    // Xerces stays up, as it does while a host has a plug-in open, rather than starting anew for every model file.
    [[maybe_unused]] static const bool xerces = (xercesc::XMLPlatformUtils::Initialize(), true);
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
