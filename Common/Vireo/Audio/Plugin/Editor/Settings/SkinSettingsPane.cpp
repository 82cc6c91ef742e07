/*
 * Lays out a label above a row that holds a path box and a browse button, both of which change the
 * one borrowed path text in place. BuildRows fills the column anew for each build of the page, and
 * a click on the button leads to OnBrowse.
 */
#include "Vireo/Audio/Plugin/Editor/Settings/SkinSettingsPane.h"

#include "Vireo/Core/Files.h"
#include "Vireo/GUI/Dialogs/FileDialog.h"
#include "Vireo/GUI/Widgets/Button.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"

namespace Vireo::Audio::Plugin {
namespace {

constexpr Core::C2DSize kPathBoxSize{450, 20};
constexpr Core::C2DSize kButtonSize{80, 24};
// The label reads as the title of the row below it.
constexpr int kLabelToRow = 4;
constexpr int kBoxToButton = 8;

}  // namespace

CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText& ioPath, DataModel::IBool* ioUseGlobal)
    : CSettingsPane(ioUseGlobal, "Use global skin"), mPath(ioPath)
{}

bool CSkinSettingsPane::BuildRows(Layout::IGroupLayoutCell& ioColumn)
{
    auto field = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 0, 0, kLabelToRow, Layout::ELayoutType::kVertical);
    // Taken before the move: the column holds the group from then on, and this reference still
    // reaches it for the label and the row.
    Layout::CGroupLayoutCell& rows = *field;
    ioColumn.AddCell(std::move(field), AlignLeft(Layout::EVAlign::kTop));
    AddLabel(rows, "Skin file path:");
    Layout::CGroupLayoutCell& row = AddRow(rows, kBoxToButton);

    auto pathBox = std::make_unique<GUI::Widgets::CTextEditBoxBase>(mPath);
    GUI::IObject& pathView = *pathBox;
    bool built = AddControl(row, std::move(pathBox), kPathBoxSize);
    auto button = std::make_unique<GUI::Widgets::CButton>();
    GUI::Widgets::CButton& buttonView = *button;
    // AddControl stands left of the && so that the button is attempted even after the path box
    // failed; either failure makes the result false.
    built = AddControl(row, std::move(button), kButtonSize) && built;
    buttonView.SetText("Browse...");
    GetConnections() += buttonView.GetClickedEventProvider().Connect([this] { OnBrowse(); });

    BindToUseGlobal(pathView, GetUseGlobalLink());
    BindToUseGlobal(buttonView, GetUseGlobalLink());
    return built;
}

void CSkinSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFilter("Skin Files (*.xml)", "xml");
    const Core::CCharString current(mPath.GetValue());
    if (!current.IsEmpty() && Core::FileExists(current))
        dialog.SetInitialPath(current);
    // No choice gives an empty optional, which leaves the path as it was.
    if (const std::optional<Core::CCharString> chosen = dialog.Show(this))
        mPath.SetValue(chosen->GetText());
}

}  // namespace Vireo::Audio::Plugin
