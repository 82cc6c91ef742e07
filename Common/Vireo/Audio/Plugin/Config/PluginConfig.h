#pragma once

#include "Vireo/Audio/Plugin/Config/DataPath.h"
#include "Vireo/Audio/Plugin/Config/StaticSettings.h"
#include "Vireo/Audio/Plugin/Settings/GlobalSettings.h"

#include <functional>
#include <memory>

namespace Vireo::Audio::Plugin {

/// The configuration of one DLL: its file locations and, on them, the global settings.
template <class TFilePaths>
class TAudioPluginConfig : public IAudioPluginStaticSettings {
public:
    template <class... TArgs>
    explicit TAudioPluginConfig(const Core::CCharString& iDataFolder, TArgs&&... iPathArgs)
        : mFilePaths(std::forward<TArgs>(iPathArgs)...), mGlobalSettings(mFilePaths, iDataFolder)
    {}

    void Initialize(const DSP::IConstParamsInfo& iInputs, const DSP::IConstParamsInfo& iOutputs) override
    {
        const Core::CAutoLock lock(mInitializeLock);
        if (mInitialized)
            return;
        mGlobalSettings.Initialize(iInputs, iOutputs);
        mGlobalSettings.Load();
        mInitialized = true;
    }

    CAudioPluginGlobalSettings& GetGlobalSettings() override { return mGlobalSettings; }
    const IAudioPluginDataPath& GetDataPath() const override { return mFilePaths; }
    TFilePaths& GetFilePaths() { return mFilePaths; }

private:
    System::CCriticalSection mInitializeLock;
    bool mInitialized = false;
    TFilePaths mFilePaths;
    CAudioPluginGlobalSettings mGlobalSettings;
};

/// The configuration of the module that this code is linked into, made by the first call and destroyed at exit.
TAudioPluginConfig<CAudioPluginDllFilePaths>& GetAudioPluginConfig();

/// One hold on a configuration that the plug-in objects with the same key share; the last hold destroys it.
class CAudioPluginConfigHolder {
public:
    using Factory = std::function<std::unique_ptr<IAudioPluginStaticSettings>()>;

    /// Makes the configuration with the factory unless the key has one. Any thread.
    CAudioPluginConfigHolder(const Core::CCharString& iKey, const Factory& iFactory);
    ~CAudioPluginConfigHolder();
    CAudioPluginConfigHolder(const CAudioPluginConfigHolder&) = delete;
    CAudioPluginConfigHolder& operator=(const CAudioPluginConfigHolder&) = delete;

    IAudioPluginStaticSettings& Get() const { return *mSettings; }

    /// How many holds the key has; for tests.
    static int CountHolds(const Core::CCharString& iKey);

private:
    Core::CCharString mKey;
    IAudioPluginStaticSettings* mSettings;
};

}  // namespace Vireo::Audio::Plugin
