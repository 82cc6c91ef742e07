#pragma once

#include "Vireo/Audio/Plugin/Settings/MIDICCMessage.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"
#include "Vireo/CoreUtilities/Collection.h"

namespace Vireo::Audio::Plugin {

using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

/// The MIDI and automation settings of one plug-in instance, one per parameter, and the last control change.
/// Each pair of getters hands out the same vector. Every function: Any thread; takes no lock. The settings are written
/// on the host's and the editor's threads and read on the streaming thread, field by field (see IMIDICCSetting).
class IMIDIController {
public:
    virtual ~IMIDIController() = default;

    /// One for each input parameter, "Bypass" first.
    virtual const IConstMIDICCSettings& GetConstMIDIInputSettings() const = 0;
    virtual IMIDICCSettings& GetMIDIInputSettings() = 0;
    /// One for each output parameter.
    virtual const IConstMIDICCSettings& GetConstMIDIOutputSettings() const = 0;
    virtual IMIDICCSettings& GetMIDIOutputSettings() = 0;
    /// One for each output parameter.
    virtual const IConstAutomationSettings& GetConstAutomationSettings() const = 0;
    virtual IAutomationSettings& GetAutomationSettings() = 0;
    virtual const IConstMIDICCMessage& GetLastMessage() const = 0;
};

class CMIDIController : public IMIDIController {
public:
    CMIDIController(int iInputsCount, int iOutputsCount)
        : mInputSettings(iInputsCount), mOutputSettings(iOutputsCount), mAutomationSettings(iOutputsCount)
    {}

    const IConstMIDICCSettings& GetConstMIDIInputSettings() const override { return mInputSettings; }
    IMIDICCSettings& GetMIDIInputSettings() override { return mInputSettings; }
    const IConstMIDICCSettings& GetConstMIDIOutputSettings() const override { return mOutputSettings; }
    IMIDICCSettings& GetMIDIOutputSettings() override { return mOutputSettings; }
    const IConstAutomationSettings& GetConstAutomationSettings() const override { return mAutomationSettings; }
    IAutomationSettings& GetAutomationSettings() override { return mAutomationSettings; }
    const IConstMIDICCMessage& GetLastMessage() const override { return mLastMessage; }

    /// For the host binding, which writes what it receives.
    IMIDICCMessage& GetWritableLastMessage() { return mLastMessage; }
    Core::IEventProvider& GetChangedEventProvider() const { return mChanged; }

private:
    CMIDICCSettings mInputSettings;
    CMIDICCSettings mOutputSettings;
    CAutomationSettings mAutomationSettings;
    CMIDICCMessage mLastMessage;
    mutable Core::CEventProvider mChanged;
};

}  // namespace Vireo::Audio::Plugin
