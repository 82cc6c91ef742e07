#include "Vireo/Audio/Plugin/Editor/Settings/SkinSettingsPane.h"

#include "Vireo/Core/Files.h"
#include "Vireo/GUI/Dialogs/FileDialog.h"
#include "Vireo/GUI/Widgets/Button.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"

namespace Vireo::Audio::Plugin {
namespace {

constexpr int kLeft = 8;
constexpr Core::C2DSize kPathBoxSize{450, 20};
constexpr Core::C2DSize kButtonSize{80, 24};

}  // namespace

CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText& ioPath, DataModel::IBool* ioUseGlobal)
    : CSettingsPane(ioUseGlobal, "Use global skin"), mPath(ioPath)
{}

std::optional<Core::C2DSize> CSkinSettingsPane::BuildRows(int iTop)
{
    const Core::C2DSize label = AddLabel("Skin file path:", {kLeft, iTop});
    const int rowTop = iTop + label.height + 4;

    auto pathBox = std::make_unique<GUI::Widgets::CTextEditBoxBase>(mPath);
    GUI::IObject& pathView = *pathBox;
    bool built = AddControl(std::move(pathBox), {{kLeft, rowTop}, kPathBoxSize});
    auto button = std::make_unique<GUI::Widgets::CButton>();
    GUI::Widgets::CButton& buttonView = *button;
    const int buttonLeft = kLeft + kPathBoxSize.width + 8;
    built = AddControl(std::move(button), {{buttonLeft, rowTop - 2}, kButtonSize}) && built;
    buttonView.SetText("Browse...");
    GetConnections() += buttonView.GetClickedEventProvider().Connect([this] { OnBrowse(); });

    BindToUseGlobal(pathView, GetUseGlobalLink());
    BindToUseGlobal(buttonView, GetUseGlobalLink());
    if (!built)
        return std::nullopt;
    return Core::C2DSize{buttonLeft + kButtonSize.width - kLeft, rowTop + kButtonSize.height - iTop};
}

void CSkinSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFilter("Skin Files (*.xml)", "xml");
    const Core::CCharString current(mPath.GetValue());
    if (!current.IsEmpty() && Core::FileExists(current))
        dialog.SetInitialPath(current);
    if (const std::optional<Core::CCharString> chosen = dialog.Show(this))
        mPath.SetValue(chosen->GetText());
}

}  // namespace Vireo::Audio::Plugin
