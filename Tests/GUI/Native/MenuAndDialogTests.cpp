/*
 * Runs real popup menus, file dialogs and message boxes, which block their caller until someone
 * answers. Each test therefore sets up an answerer object before it opens the modal window, and
 * afterwards reads from it what was on display. The results are compared with the actions that
 * ran, the positions or paths returned and the questions asked.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/GUI/Dialogs/FileDialog.h"
#include "Vireo/GUI/Dialogs/MessageBoxes.h"
#include "Vireo/GUI/Menus/Menu.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace Vireo::Testing {
namespace {

using namespace GUI;
using DataModel::Objects::CAction;

TEST(PopupMenu, RunsTheChosenActionAndAnswersItsPosition)
{
    CHostWindow host;
    std::string ran;
    CAction undo("Undo", [&] { ran += "undo"; });
    auto presets = std::make_unique<CMenu>("Presets");
    for (const char* const name : {"Flat", "Loud"})
        presets->AddActionItem(std::make_unique<CAction>(name, [&, name] { ran += name; }));
    CPopupMenu menu;
    menu.AddTextItem("Text");
    menu.AddSeparator();
    menu.AddActionItem(undo);
    menu.AddSubMenu(std::move(presets));
    // Positions count text items and separators too: Text is 0, the separator 1, Undo 2 and
    // Presets 3.
    menu.SetItemChecked(2, true);

    // The position is the one within the menu that holds the chosen item, so Loud gives 1, its
    // place in Presets. Text has no action and answers -1, as does an empty path, which chooses
    // nothing.
    const struct {
        std::vector<std::string> path;
        int position;
        const char* ran;
    } cases[] = {{{"Undo"}, 2, "undo"}, {{"Presets", "Loud"}, 1, "Loud"}, {{"Text"}, -1, ""}, {{}, -1, ""}};
    for (const auto& choice : cases) {
        const CMenuAnswerer answerer(choice.path);
        EXPECT_EQ(menu.TrackPopup(host.GetWidget(), {100, 100}), choice.position);
        // The exchange empties ran, so that one case cannot pass on the text left by the case
        // before.
        EXPECT_EQ(std::exchange(ran, {}), choice.ran);
    }

    undo.SetEnabled(false);
    const CMenuAnswerer answerer;
    menu.TrackPopup(host.GetWidget(), {100, 100});
    // The separator appears as an empty label. Undo is disabled but keeps the check mark set
    // earlier.
    EXPECT_EQ(answerer.GetItems(),
              (std::vector<CMenuAnswerer::SItem>{{"Text"}, {""}, {"Undo", false, true}, {"Presets"}}));
}

TEST(Menu, LeavesABorrowedSubMenuAliveAndEmptiesItOnlyOnRequest)
{
    CMenu borrowed("Presets");
    borrowed.AddTextItem("Flat");
    // The temporary popup dies at the end of this statement. Windows destroys attached submenus
    // along with a menu, so the borrowed one must be detached first.
    CPopupMenu().AddSubMenu(borrowed);
    EXPECT_EQ(GetMenuItemCount(borrowed.GetMenuHandle()), 1);

    CPopupMenu menu;
    menu.AddSubMenu(borrowed);
    // Passing true carries the emptying into the submenu, even a borrowed one.
    menu.RemoveAllItems(true);
    EXPECT_EQ(GetMenuItemCount(menu.GetMenuHandle()), 0);
    EXPECT_EQ(GetMenuItemCount(borrowed.GetMenuHandle()), 0);
}

// Gives each test a fresh folder that contains old.preset, so asking about overwriting depends on
// the typed name alone.
class FileDialog : public testing::Test {
protected:
    /// The name of the chosen file, or "-".
    std::string Choose(Dialogs::CFileDialog& ioDialog, const char* iTypedName, int iAnswer = 0)
    {
        ioDialog.SetTitle("Presets");
        ioDialog.SetDefaultExtension("preset");
        ioDialog.SetInitialPath(mFolder.GetPath() + "/old.preset");
        // Both answerers must exist before Show, which does not return until the dialog is closed.
        const CMessageBoxAnswerer boxes(iAnswer);
        const CFileDialogAnswerer answerer(iTypedName);
        const auto path = ioDialog.Show(&mHost.GetWidget());
        EXPECT_EQ(answerer.GetTitle(), "Presets");
        EXPECT_EQ(answerer.GetInitialName(), "old.preset");
        mQuestions = boxes.GetBoxes().size();
        return path ? Core::GetFileNameOfPath(*path).GetText() : "-";
    }

    CHostWindow mHost;
    CTempFolder mFolder;
    // Declared after mFolder, because its initialiser writes into that folder.
    Core::CCharString mOld = mFolder.Write("old.preset", "");
    std::size_t mQuestions = 0;
};

TEST_F(FileDialog, OpensOnlyAFileThatExists)
{
    Dialogs::CFileOpenDialog dialog;
    dialog.AddFilter("Presets Files (*.preset)", "preset");
    EXPECT_EQ(Choose(dialog, "old.preset"), "old.preset");
    // No such file exists in the folder, so the dialog must not hand the name back.
    EXPECT_EQ(Choose(dialog, "new.preset"), "-");
    EXPECT_EQ(Choose(dialog, ""), "-");
}

TEST_F(FileDialog, SavesUnderANewNameAndAsksBeforeItOverwrites)
{
    Dialogs::CFileSaveDialog dialog;
    // The typed name has no extension and gets the default one, giving new.preset. That file does
    // not exist, hence no question.
    EXPECT_EQ(Choose(dialog, "new"), "new.preset");
    EXPECT_EQ(mQuestions, 0U);
    // Answering no leaves the dialog without a result, and the file name is not returned.
    EXPECT_EQ(Choose(dialog, "old", IDNO), "-");
    EXPECT_EQ(Choose(dialog, "old", IDYES), "old.preset");
    EXPECT_EQ(mQuestions, 1U);
}

TEST(MessageBoxes, AWarningIsAboutTheSkinUnlessToldOtherwise)
{
    const CMessageBoxAnswerer answerer;
    ShowWarningMessage(nullptr, "Unknown element");
    ASSERT_EQ(answerer.GetBoxes().size(), 1U);
    EXPECT_EQ(answerer.GetBoxes()[0].title, "Skin Parsing Warning");
    EXPECT_EQ(answerer.GetBoxes()[0].text, "Unknown element");
}

}  // namespace
}  // namespace Vireo::Testing
