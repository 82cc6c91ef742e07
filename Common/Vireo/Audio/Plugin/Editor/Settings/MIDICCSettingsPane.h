#pragma once

#include "Vireo/Audio/Plugin/Editor/Settings/SettingsPane.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCMessage.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"

#include <span>

namespace Vireo::Audio::Plugin {

using IConstParamsView = Containers::TIConstVector<DataModel::IConstParam>;

/// The "MIDI Input" and "MIDI Output" tabs: for each parameter, the channel, controller, enable, response curve and
/// range of its control change, a "Learn" toggle that takes the next message's channel and controller, and a first
/// row that sets a column for every parameter at once.
class CMIDICCSettingsPane : public CSettingsPane {
public:
    /// The names of the response curves, by code.
    static std::span<const char* const> GetCurveNames();

    /// All are borrowed. The message shows the last control change received; a null flag gives the global form.
    CMIDICCSettingsPane(const IConstMIDICCMessage& iMessage, const IConstParamsView& iParams,
                        IMIDICCSettings& ioSettings, DataModel::IBool* ioUseGlobal);

    /// Output channels start at 1; channel 0 of the input stands for any channel. Before the window is made.
    void SetOutput(bool iOutput) { mOutput = iOutput; }

private:
    class CTableBuilder;

    bool BuildRows(Layout::IGroupLayoutCell& ioColumn) override;

    const IConstMIDICCMessage& mMessage;
    const IConstParamsView& mParams;
    IMIDICCSettings& mSettings;
    bool mOutput = false;
};

}  // namespace Vireo::Audio::Plugin
