#pragma once

#include "Vireo/Audio/Plugin/Editor/Settings/SettingsPane.h"
#include "Vireo/DataModel/CaptureText.h"

namespace Vireo::Audio::Plugin {

/// The "Skin" tab: the path of the skin file, typed or browsed for, and in the preset form "Use global skin".
class CSkinSettingsPane : public CSettingsPane {
public:
    /// Both are borrowed; a null flag gives the global form.
    CSkinSettingsPane(DataModel::CCaptureText& ioPath, DataModel::IBool* ioUseGlobal);

    /// Asks for a skin file, starting on the present one when it exists.
    void OnBrowse();

private:
    bool BuildRows(Layout::IGroupLayoutCell& ioColumn) override;

    DataModel::CCaptureText& mPath;
};

}  // namespace Vireo::Audio::Plugin
