// Loads a file as the user's preferences, as the first plug-in of a process does, saves them as the settings dialog
// does, and loads them again for the next process. Over the equalizer and over a filter with output parameters.
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/Fuzzing.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Config/PluginConfig.h"
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"
#include "Vireo/Core/Path.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

using namespace Vireo;
using Vireo::Testing::Require;
using namespace Vireo::Audio::Plugin;
namespace DSP = Vireo::Audio::DSP;

namespace {

using CConfig = TAudioPluginConfig<CAudioPluginFilePathsBase>;
using Factory = std::function<std::unique_ptr<DSP::IFilter>()>;

// Both folders lie inside the temporary one, so loading and saving stay there. The user folder is
// where the fuzzed preferences are written.
std::unique_ptr<CConfig> MakeConfig(const Testing::CTempFolder& iFolder)
{
    auto config = std::make_unique<CConfig>(iFolder.GetPath("data"));
    config->GetFilePaths().SetFolders(iFolder.GetPath("data"), iFolder.GetPath("user"));
    return config;
}

/// A process's first plug-in: its configuration reads the preferences.
struct SProcess {
    SProcess(const Testing::CTempFolder& iFolder, const Factory& iFactory)
        : config(MakeConfig(iFolder)),
          core(iFactory(), nullptr, nullptr, *config, CAudioPluginGlobalSettings::kDefaultOutputRefreshRate)
    {}

    // Declared before core, which is constructed from it and is destroyed first.
    std::unique_ptr<CConfig> config;
    CAudioPluginInternalsBase core;
};

// Gives the settings as XML text, so that two sets of them can be compared as strings.
Core::CCharString Describe(const CAudioPluginGlobalSettings& iSettings)
{
    Serialization::CXmlDataObject document("GlobalSettings");
    Core::CCharString text;
    Require(iSettings.Serialize(document) && document.SaveToString(text));
    return text;
}

template <class TSettings>
void CheckRanges(const TSettings& iSettings, int iCount)
{
    Require(iSettings.GetCount() == iCount);
    // A range read from the file may be odd, but not infinite or NaN.
    for (int index = 0; index < iCount; ++index)
        Require(std::isfinite(iSettings[index].GetMin()) && std::isfinite(iSettings[index].GetMax()));
}

void Check(SProcess& ioProcess)
{
    CAudioPluginInternalsBase& core = ioProcess.core;
    const CAudioPluginGlobalSettings& global = ioProcess.config->GetGlobalSettings();
    const double rate = global.GetOutputRefreshRate();
    Require(std::isfinite(rate) && rate >= 0);
    Require(Core::IsAbsolutePath(global.GetSkinFile()));

    // The instance took what the preferences say.
    const CMIDIController& controller = core.GetMIDIController();
    CheckRanges(controller.GetConstMIDIInputSettings(), core.GetInputParamsInfo().GetCount());
    CheckRanges(controller.GetConstMIDIOutputSettings(), core.GetOutputParamsInfo().GetCount());
    Require(controller.GetConstAutomationSettings().GetCount() == core.GetOutputParamsInfo().GetCount());
    Serialization::CMemDataObject instance;
    Require(core.Serialize(instance));
    // Switching the three off between saving and loading lets DeSerialize work on a state that may
    // differ from the saved one.
    core.GetUseGlobalMIDIInput().SetValue(false);
    core.GetUseGlobalMIDIOutput().SetValue(false);
    core.GetUseGlobalAutomation().SetValue(false);
    Require(core.DeSerialize(instance));

    // Runs the output timing under the loaded settings. The answer of IsRefreshDue is of no
    // interest here, only that the calls come through.
    core.SetSampleRate(false, 44100);
    core.AdvanceOutputSync(64);
    core.GetOutputDataSync().IsRefreshDue();
}

Core::CCharString GetSkinFile(const SProcess& iProcess)
{
    Core::CCharString skin = iProcess.config->GetGlobalSettings().GetSkinFile();
    // Works in place on a copy, so that the comparison does not hang on how the path is spelled.
    Core::NormalizePath(skin);
    return skin;
}

// Loads the preferences, saves them and loads them once more. The first load may change or drop
// what makes no sense, but what it holds then must survive the round trip unchanged.
void Exercise(const Testing::CTempFolder& iFolder, const Factory& iFactory)
{
    Core::CCharString saved;
    Core::CCharString skin;
    {
        // The block ends the first process before the second begins, so the settings reach the
        // second through the saved file.
        SProcess first(iFolder, iFactory);
        Check(first);
        saved = Describe(first.config->GetGlobalSettings());
        skin = GetSkinFile(first);
        first.config->GetGlobalSettings().Save();
    }
    SProcess second(iFolder, iFactory);
    Check(second);
    Require(Describe(second.config->GetGlobalSettings()) == saved);
    Require(GetSkinFile(second) == skin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    // One folder for the whole run, shared by the inputs.
    static const Testing::CTempFolder folder;
    const std::string_view content(reinterpret_cast<const char*>(iData), iSize);
    for (const Factory& factory : {Factory([] { return std::make_unique<PluginsFilters::CTesselEQStereo>(); }),
                                   Factory([] { return std::make_unique<Testing::CMeterTestFilter>(); })}) {
        // Written afresh for each filter, since the round before has saved over it.
        folder.Write("user\\global.pref", content);
        Exercise(folder, factory);
    }
    return 0;
}
