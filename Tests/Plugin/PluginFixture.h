#pragma once

#include "Vireo/Audio/Plugin/Config/PluginConfig.h"
#include "Vireo/Audio/Plugin/Core/MTCaptureParam.h"
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"

#include "Tests/Support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace Vireo::Testing {

/// Parameters of the kind that a host binding hands to the core, one for each descriptor.
class CParams : public CoreUtilities::TCollection<Audio::Plugin::CMTCaptureParam, DataModel::IParam> {
public:
    explicit CParams(const Audio::DSP::IConstParamsInfo& iInfos)
    {
        for (const auto& info : iInfos)
            Emplace(info);
    }
};

/// An editor that writes down what the core asks of it. Its state is the item "skin".
class CRecordingEditor : public Audio::Plugin::IPluginGUI {
public:
    explicit CRecordingEditor(std::vector<std::string>& ioLog) : mLog(ioLog) {}
    ~CRecordingEditor() override { mLog.push_back("editor destroyed"); }

    void OnIdle() override {}
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        return ioStream.WriteString("skin", skin);
    }
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        if (!ioStream.ReadString("skin", skin))
            skin = "reset";
        if (onDeSerialize)
            onDeSerialize();
        return true;
    }

    void SetConnections(const Audio::Plugin::IPluginGUIConnections* iConnections) override
    {
        connections = iConnections;
        mLog.push_back(iConnections ? "connected" : "disconnected");
    }
    bool Open(HWND) override { return false; }
    void Close() override {}
    void Show(bool) override {}
    void SetRect(const Core::C2DRectangle&) override {}
    void Invalidate() override {}
    Core::C2DSize* GetSize(Core::C2DSize* oSize) override { return oSize; }
    const char* GetTitle() const override { return ""; }
    HWND GetWindowHandle() const override { return nullptr; }
    Core::IEventProvider& GetResizeEventProvider() override { return mEvent; }
    Core::IEventProvider& GetModifiedEventProvider() override { return mEvent; }
    float GetOpacity() const override { return 1; }
    Core::IEventProvider& GetSkinEventProvider() override { return mEvent; }

    const Audio::Plugin::IPluginGUIConnections* connections = nullptr;
    Core::CCharString skin = "default";
    /// Runs when the editor has read its part of a state.
    std::function<void()> onDeSerialize;

private:
    std::vector<std::string>& mLog;
    Core::CEventProvider mEvent;
};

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
                   Audio::Plugin::IAudioPluginStaticSettings& ioSettings)
        : core(std::move(iFilter), std::move(iEditor), nullptr, ioSettings, 20.0),
          inputs(core.GetInputParamsInfo()),
          outputs(core.GetOutputParamsInfo())
    {
        core.ConnectGUI(&inputs, &outputs, nullptr);
    }
    /// The model files let go of the parameters before these die.
    ~SConnectedCore() { core.DisconnectGUI(); }

    Audio::Plugin::CAudioPluginInternalsBase core;
    CParams inputs;
    CParams outputs;
};

}  // namespace Vireo::Testing
