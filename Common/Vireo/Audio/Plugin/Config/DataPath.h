#pragma once

#include "Vireo/Core/CharString.h"

namespace Vireo::Audio::Plugin {

/// Where one plug-in DLL finds its files. The factory files lie in a data folder beside the DLL, the user's
/// preferences in a folder of his own; both are named after the DLL, so each build has its own. Paths are in the
/// framework's form and may name files that do not exist.
class IAudioPluginDataPath {
public:
    virtual ~IAudioPluginDataPath() = default;

    /// Every getter gives "" rather than null.
    virtual const char* GetModelFile() const = 0;
    virtual const char* GetSharedModelFile() const = 0;
    virtual const char* GetManualFile() const = 0;
    virtual const char* GetGlobalSettingsFile() const = 0;
    virtual const char* GetFactorySkinFile() const = 0;
    virtual const char* GetFactoryPresetsFile() const = 0;
};

/// All six empty until the folders are given.
class CAudioPluginFilePathsBase : public IAudioPluginDataPath {
public:
    const char* GetModelFile() const override { return mModelFile.GetText(); }
    const char* GetSharedModelFile() const override { return mSharedModelFile.GetText(); }
    const char* GetManualFile() const override { return mManualFile.GetText(); }
    const char* GetGlobalSettingsFile() const override { return mGlobalSettingsFile.GetText(); }
    const char* GetFactorySkinFile() const override { return mFactorySkinFile.GetText(); }
    const char* GetFactoryPresetsFile() const override { return mFactoryPresetsFile.GetText(); }

    /// Places the files in the two folders, which need not exist.
    void SetFolders(const Core::CCharString& iDataFolder, const Core::CCharString& iUserFolder);

private:
    Core::CCharString mModelFile;
    Core::CCharString mSharedModelFile;
    Core::CCharString mManualFile;
    Core::CCharString mGlobalSettingsFile;
    Core::CCharString mFactorySkinFile;
    Core::CCharString mFactoryPresetsFile;
};

/// The folders of the module that this code is linked into; building it creates the user's folders.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase {
public:
    CAudioPluginDllFilePaths();
};

/// The module's folder and its file name without extension, followed by " data": "C:\Plugins\TesselEqStereo data".
Core::CCharString GetPluginDataFolder(const Core::CCharString& iModulePath);
/// The maker's folder in the application data, then one named after the module; both are created.
Core::CCharString GetPluginUserFolder(const Core::CCharString& iAppDataFolder, const Core::CCharString& iModulePath);

}  // namespace Vireo::Audio::Plugin
