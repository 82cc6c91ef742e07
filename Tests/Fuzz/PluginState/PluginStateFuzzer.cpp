// Reads a text into a plug-in as a host project or a preset hands it over, plays a block, and hands what it then
// writes to a second instance. Over the equalizer and over a filter with output parameters and a curve.
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/FuzzedPlugins.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/Serialization/Items.h"

#include <cmath>
#include <cstdint>
#include <memory>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using namespace Vireo::Testing;

namespace {

constexpr int kFrames = 64;

void Play(CAudioPluginFromCore& ioPlugin)
{
    std::vector<float> samples = MakeNoise(2 * kFrames);
    auto streams = MakeStreams(samples, 2);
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

void Exercise(const CFuzzedPluginKind& iKind, const Serialization::CXmlDataObject& iDocument)
{
    const auto first = iKind.Make();
    // The state is read from a copy, as each instance reads the document that the host hands it.
    Core::CCharString text;
    Require(iDocument.SaveToString(text));
    Serialization::CXmlDataObject document("Preset");
    Require(document.LoadFromString(text.GetView()));
    Require(first->DeSerialize(document));
    CheckValues(*first);

    const Core::CCharString saved = SaveState(*first);
    Play(*first);
    CheckValues(*first);
    Require(SaveState(*first) == saved);

    // Nothing of what an instance held before survives, and what it wrote reads back the same.
    const auto second = iKind.Make();
    const Core::CCharString previous = MakePreviousState(*second);
    LoadState(*second, previous);
    Require(second->DeSerialize(document));
    Require(SaveState(*second) == saved);
    LoadState(*second, previous);
    LoadState(*second, saved);
    CheckValues(*second);
    Require(SaveState(*second) == saved);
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
    KeepXercesUp();
    static const SFuzzedPlugins plugins;

    Serialization::CXmlDataObject document("Preset");
    if (!document.LoadFromString({reinterpret_cast<const char*>(iData), iSize}))
        return 0;
    Exercise(plugins.equalizer, document);
    Exercise(plugins.meter, document);
    return 0;
}
