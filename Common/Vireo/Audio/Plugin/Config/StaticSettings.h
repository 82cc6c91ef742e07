#pragma once

#include "Vireo/Audio/DSP/Parametrized.h"

namespace Vireo::Audio::Plugin {

class CAudioPluginGlobalSettings;
class IAudioPluginDataPath;

/// What all instances of one plug-in DLL share: its file locations and the user's global preferences.
class IAudioPluginStaticSettings {
public:
    virtual ~IAudioPluginStaticSettings() = default;

    /// Only the first call does anything: it sizes the global settings for these parameters and loads the
    /// preferences. Any thread; a second caller waits for the first.
    virtual void Initialize(const DSP::IConstParamsInfo& iInputs, const DSP::IConstParamsInfo& iOutputs) = 0;
    virtual CAudioPluginGlobalSettings& GetGlobalSettings() = 0;
    virtual const IAudioPluginDataPath& GetDataPath() const = 0;
};

}  // namespace Vireo::Audio::Plugin
