#pragma once

#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Config/PluginConfig.h"
#include "Vireo/Audio/Plugin/Core/MTCaptureParam.h"
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"

#include <memory>
#include <string_view>

namespace Vireo::Testing {

/// Parameters of the kind that a host binding hands to the core, one for each descriptor: writable inputs, or
/// outputs that only the owner writes.
template <class TInterface>
class TParams : public CoreUtilities::TCollection<Audio::Plugin::CMTCaptureParam, TInterface> {
public:
    explicit TParams(const Audio::DSP::IConstParamsInfo& iInfos)
    {
        for (const auto& info : iInfos)
            this->Emplace(info);
    }
};
using CParams = TParams<DataModel::IParam>;
using CConstParams = TParams<DataModel::IConstParam>;

/// The configuration of a plug-in whose data and user folders are a fresh temporary folder.
class CTestPluginConfig {
public:
    CTestPluginConfig() : mConfig(mFolder.GetPath("data"))
    {
        mConfig.GetFilePaths().SetFolders(mFolder.GetPath("data"), mFolder.GetPath("user"));
        Core::CreateFolder(mFolder.GetPath("user"));
    }

    Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginFilePathsBase>& Get() { return mConfig; }
    const CTempFolder& GetFolder() const { return mFolder; }

    /// Writes a file of the data folder.
    Core::CCharString WriteData(const Core::CCharString& iName, std::string_view iContent) const
    {
        return mFolder.Write("data\\" + iName, iContent);
    }

private:
    CTempFolder mFolder;
    Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginFilePathsBase> mConfig;
};

/// A core with its parameters connected, as the host binding builds it.
struct SConnectedCore {
    SConnectedCore(std::unique_ptr<Audio::DSP::IFilter> iFilter, std::unique_ptr<Audio::Plugin::IPluginGUI> iEditor,
                   Audio::Plugin::IAudioPluginStaticSettings& ioSettings,
                   const DataModel::Objects::IConstProductInfo* iProduct = nullptr)
        : core(std::move(iFilter), std::move(iEditor), iProduct, ioSettings, 20.0),
          inputs(core.GetInputParamsInfo()),
          outputs(core.GetOutputParamsInfo())
    {
        core.ConnectGUI(&inputs, &outputs, nullptr);
    }
    /// The model files let go of the parameters before these die.
    ~SConnectedCore() { core.DisconnectGUI(); }

    Audio::Plugin::CAudioPluginInternalsBase core;
    CParams inputs;
    CConstParams outputs;
};

}  // namespace Vireo::Testing
