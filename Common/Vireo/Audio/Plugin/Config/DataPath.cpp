/*
 * Works out where a plug-in's files are: installed data beside the module, settings below the
 * user's application data folder. CAudioPluginDllFilePaths derives both folders from the current
 * module's path and passes them to SetFolders, which only joins names. Deriving the user folder
 * also creates it, so constructing the paths touches the disk.
 */
#include "Vireo/Audio/Plugin/Config/DataPath.h"

#include "Vireo/Core/Files.h"
#include "Vireo/Core/Path.h"

namespace Vireo::Audio::Plugin {

using Core::CCharString;

namespace {

// Part of the path to the settings: with another name, existing preferences are no longer found.
constexpr const char* kMakerFolder = "Tarnwell Audio";

CCharString Join(CCharString iPath, std::initializer_list<const char*> iComponents)
{
    for (const char* component : iComponents)
        Core::AppendPathComponent(iPath, component);
    return iPath;
}

}  // namespace

void CAudioPluginFilePathsBase::SetFolders(const CCharString& iDataFolder, const CCharString& iUserFolder)
{
    mModelFile = Join(iDataFolder, {"Model", "model.model"});
    mSharedModelFile = Join(iDataFolder, {"Model", "shared.model"});
    mManualFile = Join(iDataFolder, {"manual.pdf"});
    mGlobalSettingsFile = Join(iUserFolder, {"global.pref"});
    // The factory skin is installed as "default.xml", the name under which presets and the preferences store it.
    mFactorySkinFile = Join(iDataFolder, {"Skins", "default.xml"});
    mFactoryPresetsFile = Join(iDataFolder, {"Presets", "factory.presets"});
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths()
{
    const CCharString module = Core::GetCurrentModuleInfo();
    SetFolders(GetPluginDataFolder(module), GetPluginUserFolder(Core::GetAppDataFolder(), module));
}

CCharString GetPluginDataFolder(const CCharString& iModulePath)
{
    // Plain concatenation, so the folder has to come with its trailing separator. Echo.dll gets
    // "Echo data" beside it, and renaming the module changes the folder it looks in.
    return Core::GetFolderOfPath(iModulePath) + Core::GetFileNameWithoutExtension(iModulePath) + " data";
}

CCharString GetPluginUserFolder(const CCharString& iAppDataFolder, const CCharString& iModulePath)
{
    // A folder that cannot be made only shows later, when the preferences cannot be written.
    CCharString folder = iAppDataFolder;
    if (!folder.IsEmpty())
        Core::CreateFolder(folder);
    // The folders are made from the outside in, so that each one's parent comes first.
    Core::AppendPathComponent(folder, kMakerFolder);
    Core::CreateFolder(folder);
    Core::AppendPathComponent(folder, Core::GetFileNameWithoutExtension(iModulePath));
    Core::CreateFolder(folder);
    return folder;
}

}  // namespace Vireo::Audio::Plugin
