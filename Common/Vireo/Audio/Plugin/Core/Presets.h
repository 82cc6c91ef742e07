#pragma once

#include "Vireo/Containers/Vector.h"
#include "Vireo/Core/CharString.h"
#include "Vireo/CoreUtilities/Collection.h"
#include "Vireo/Serialization/Serializable.h"

namespace Vireo::Audio::Plugin {

class CAudioPluginInternalsBase;

/// One factory preset. Applying it changes the plug-in's parameters, which the audio thread sees all at once.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else.
class IPreset {
public:
    virtual ~IPreset() = default;
    /// Never null.
    virtual const char* GetName() = 0;
    /// Any thread; takes what setting the plug-in's state or its parameters takes (the editor's lock, the parameters'
    /// own). The host binding applies a preset under its state lock, the editor without it; a save waits for an
    /// application to end.
    virtual void Apply() = 0;
};

/// Reads only the program name of a stored plug-in state. Every function: Any thread; takes no lock.
class CProgramNameDeSerializer : public Serialization::IDeSerialize {
public:
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override
    {
        return ioStream.ReadString("progName", mName);
    }
    const Core::CCharString& GetName() const { return mName; }

private:
    Core::CCharString mName;
};

/// An entry of the factory bank: a whole plug-in state, named by its program name.
class CAudioPluginXMLPreset : public IPreset {
public:
    CAudioPluginXMLPreset(CAudioPluginInternalsBase* ioCore, int iIndex) : mCore(ioCore), mIndex(iIndex) {}

    /// Read from the bank at every call; an entry that cannot be read keeps the name it had.
    const char* GetName() override;
    /// Replaces the whole state; an entry that cannot be read changes nothing.
    void Apply() override;

private:
    CAudioPluginInternalsBase* mCore;
    int mIndex;
    Core::CCharString mName;
};

/// A preset built into the filter.
class CAudioPluginLegacyPreset : public IPreset {
public:
    CAudioPluginLegacyPreset(CAudioPluginInternalsBase* ioCore, int iIndex) : mCore(ioCore), mIndex(iIndex) {}

    const char* GetName() override;
    /// Switches the bypass off, then sets the parameters as the preset's kind says, and takes its name.
    void Apply() override;

private:
    CAudioPluginInternalsBase* mCore;
    int mIndex;
};

/// The presets of the core's factory bank, as many as its "PresetCount" says up to its last entry. An entry missing
/// in between is listed without a name and does nothing; a damaged count costs nothing.
class CAudioPluginXMLPresets : public CoreUtilities::TCollection<CAudioPluginXMLPreset, IPreset> {
public:
    explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase& ioCore);
};

/// The presets built into the core's filter.
class CAudioPluginLegacyPresets : public CoreUtilities::TCollection<CAudioPluginLegacyPreset, IPreset> {
public:
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase& ioCore);
};

}  // namespace Vireo::Audio::Plugin
