#pragma once

#include "Vireo/Audio/Plugin/Editor/Settings/MIDICCSettingsPane.h"

namespace Vireo::Audio::Plugin {

/// The "Automation Output" tab: whether each output parameter is sent to the host's automation, with a first row that
/// sets them all.
class CAutomationSettingsPane : public CSettingsPane {
public:
    /// All are borrowed; a null flag gives the global form.
    CAutomationSettingsPane(const IConstParamsView& iParams, IAutomationSettings& ioSettings,
                            DataModel::IBool* ioUseGlobal);

private:
    bool BuildRows(Layout::IGroupLayoutCell& ioColumn) override;

    const IConstParamsView& mParams;
    IAutomationSettings& mSettings;
};

}  // namespace Vireo::Audio::Plugin
