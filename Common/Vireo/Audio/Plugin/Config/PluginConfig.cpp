/*
 * Lets plug-in objects with equal keys share one settings object, through a single locked map from
 * key to settings and hold count. A holder's constructor finds or makes the entry and adds a hold;
 * its destructor takes the hold back and removes the entry at zero. The module's own configuration
 * is a separate function-local static that never enters this map.
 */
#include "Vireo/Audio/Plugin/Config/PluginConfig.h"

#include "Vireo/Core/Files.h"

#include <map>

namespace Vireo::Audio::Plugin {

namespace {

struct SConfigEntry {
    std::unique_ptr<IAudioPluginStaticSettings> settings;
    int holds = 0;
};

struct SConfigRegistry {
    System::CCriticalSection lock;
    std::map<Core::CCharString, SConfigEntry> entries;
};

SConfigRegistry& GetRegistry()
{
    static SConfigRegistry registry;
    return registry;
}

}  // namespace

TAudioPluginConfig<CAudioPluginDllFilePaths>& GetAudioPluginConfig()
{
    static TAudioPluginConfig<CAudioPluginDllFilePaths> config(GetPluginDataFolder(Core::GetCurrentModuleInfo()));
    return config;
}

CAudioPluginConfigHolder::CAudioPluginConfigHolder(const Core::CCharString& iKey, const Factory& iFactory) : mKey(iKey)
{
    SConfigRegistry& registry = GetRegistry();
    const Core::CAutoLock lock(registry.lock);
    // The factory runs under the lock, so a second holder of the same key waits and then finds the
    // finished settings instead of making its own.
    SConfigEntry& entry = registry.entries[mKey];
    if (!entry.settings)
        entry.settings = iFactory();
    ++entry.holds;
    mSettings = entry.settings.get();
}

CAudioPluginConfigHolder::~CAudioPluginConfigHolder()
{
    mSettings = nullptr;
    SConfigRegistry& registry = GetRegistry();
    // Declared outside the locked block, so the settings are destroyed after the lock is released
    // and their destructor does not run under it.
    std::unique_ptr<IAudioPluginStaticSettings> last;
    {
        const Core::CAutoLock lock(registry.lock);
        const auto found = registry.entries.find(mKey);
        if (found == registry.entries.end())
            return;
        if (--found->second.holds == 0) {
            last = std::move(found->second.settings);
            registry.entries.erase(found);
        }
    }
}

int CAudioPluginConfigHolder::CountHolds(const Core::CCharString& iKey)
{
    SConfigRegistry& registry = GetRegistry();
    const Core::CAutoLock lock(registry.lock);
    const auto found = registry.entries.find(iKey);
    return found == registry.entries.end() ? 0 : found->second.holds;
}

}  // namespace Vireo::Audio::Plugin
