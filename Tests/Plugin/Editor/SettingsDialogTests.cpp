/*
 * Runs the settings dialog on parameters and mappings of its own, works it by clicks, keys, drags
 * and window messages, and reads the outcome from the settings objects. The fixture's Open adds
 * the parameters, sizes the mappings to match and then creates the dialog, so a test sets flags,
 * old values or leading parameters before calling it. Changes flow both ways: a control writes its
 * mapping, and a mapping or message changed by the test shows up in the controls. Controls are
 * found by their position in a pane, so the helpers and the indexes in the tests depend on the
 * order in which the panes add them.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Editor/Settings/PluginSettingsDialog.h"
#include "Vireo/Audio/Plugin/Settings/MIDIController.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/Widgets/CheckBoxBase.h"
#include "Vireo/Math/ResponseCurves.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace Vireo::Testing {
namespace {

using namespace Audio::Plugin;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using GUI::Widgets::CCheckBoxBase;

using CParams = CoreUtilities::TDynamicCollection<CCaptureParam, DataModel::IConstParam>;

// The system controls of a row of a mapping pane, left to right; the range follows in text controls of the page.
enum EMIDIColumn { kChannel, kNumber, kEnabled, kLearn, kCurve, kColumnCount };

// Adds parameters named "Band 1", "Band 2" and so on, each from -12 to 12, behind those already in
// the collection. The unit may be null, as it is for the outputs.
void AddParams(CParams& ioParams, int iCount, const char* iUnit)
{
    for (int index = 0; index < iCount; ++index) {
        CParamInfo info((Core::CCharString("Band ") + Core::IntToCharString(index + 1)).GetText());
        info.SetMin(-12);
        info.SetMax(12);
        info.SetUnit(iUnit);
        ioParams.Emplace(info);
    }
}

Core::C2DRectangle GetBounds(const GUI::IObject& iObject)
{
    return {iObject.GetPosition(), iObject.GetSize()};
}

/// Where the page shows that text.
Core::C2DRectangle GetLabelBounds(CSettingsPane& ioPane, const char* iText)
{
    // The page is drawn by light widgets inside one adapter window, so its labels have no window
    // handles and are found by walking the children.
    const auto& content = dynamic_cast<const GUI::CLightWidgetAdapter&>(ioPane.GetContent());
    for (auto child = content.GetLightWidget().CreateChildrenIterator(); !child->IsEnd(); child->MoveNext())
        if (auto* label = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&child->GetValue());
            label && std::string(label->GetText().GetValue()) == iText)
            return GetBounds(*label);
    // A missing label fails the test but lets it go on, with an empty rectangle in the comparisons
    // that follow.
    ADD_FAILURE() << "No label " << iText;
    return {};
}

class SettingsDialog : public testing::Test {
protected:
    // Opens the dialog in the form for a preset, which has a use-global box on its panes, or in
    // the plain form. Parameters that a test added before take the first rows and move the bands
    // down.
    void Open(bool iPresetForm, int iOutputs = 0)
    {
        AddParams(mInputs, 12, "dB");
        AddParams(mOutputs, iOutputs, nullptr);
        // Sizing to a count that the mappings already have keeps their values, which lets a test
        // fill them before it opens the dialog.
        mMIDIInput.SetCount(12);
        mMIDIOutput.SetCount(iOutputs);
        mAutomation.SetCount(iOutputs);
        // The pointers stay null in the plain form, and the dialog then has no use-global boxes.
        DataModel::IBool* flags[4] = {};
        if (iPresetForm)
            for (int flag = 0; flag < 4; ++flag)
                flags[flag] = &mFlags[flag];
        mDialog =
            std::make_unique<CPluginSettingsDialog>(mMessage, mSkinPath, mInputs, mMIDIInput, mMIDIOutput, mAutomation,
                                                    flags[0], flags[1], flags[2], flags[3], mOutputs);
        ASSERT_TRUE(mDialog->Create(mHost.GetHandle()));
        mDialog->SetVisible(true);
        PumpMessages();
    }

    /// In the preset form the use-global box comes first, and the row for all parameters has three controls.
    GUI::IWidget& GetMIDIControl(int iRow, EMIDIColumn iColumn, bool iPresetForm = false)
    {
        const auto& controls = mDialog->GetMIDIInputPane().GetControls();
        // The controls lie in one flat list: the use-global box if there is one, three for all
        // parameters, then five for each row. Learn of row 2 in the plain form is 0 + 3 + 2 * 5 +
        // 3 = 16.
        return *controls.at((iPresetForm ? 1 : 0) + 3 + iRow * kColumnCount + iColumn);
    }
    CCheckBoxBase& GetMIDICheckBox(int iRow, EMIDIColumn iColumn)
    {
        // Counts as in the plain form, without the use-global box. A control of another type makes
        // the cast throw and so fails the test.
        return dynamic_cast<CCheckBoxBase&>(GetMIDIControl(iRow, iColumn));
    }
    // The row for all parameters holds channel, enabled and curve at 0, 1 and 2 in the plain form.
    // The use-global box of the preset form would shift them by one.
    CCheckBoxBase& GetAllEnabledBox() { return GetCheckBox(mDialog->GetMIDIInputPane(), 1); }
    static CCheckBoxBase& GetCheckBox(const CSettingsPane& iPane, int iIndex)
    {
        return dynamic_cast<CCheckBoxBase&>(*iPane.GetControls().at(iIndex));
    }

    CHostWindow mHost;
    CParams mInputs;
    CParams mOutputs;
    CMIDICCSettings mMIDIInput;
    CMIDICCSettings mMIDIOutput;
    CAutomationSettings mAutomation;
    CMIDICCMessage mMessage;
    DataModel::CCaptureText mSkinPath{"C:\\Skins\\dark.xml"};
    DataModel::CBool mFlags[4] = {DataModel::CBool(false), DataModel::CBool(false), DataModel::CBool(false),
                                  DataModel::CBool(false)};
    // Declared last and so destroyed first, while the parameters, mappings and flags that the
    // dialog works on still exist.
    std::unique_ptr<CPluginSettingsDialog> mDialog;
};

TEST_F(SettingsDialog, ShowsTheTabsOfTheSettingsItHas)
{
    Open(false);
    ASSERT_EQ(mDialog->GetTabs().GetTabCount(), 2);
    EXPECT_TRUE(FindChildWindows(mDialog->GetWindowHandle(), "Button", "Browse...").size() == 1);
    // One for each input row. The search covers the whole dialog, including the tab that is not in
    // front.
    EXPECT_EQ(FindChildWindows(mDialog->GetWindowHandle(), "Button", "Learn").size(), 12u);
    EXPECT_TRUE(FindChildWindows(mDialog->GetWindowHandle(), "Button", "Ok").size() == 1);
    EXPECT_TRUE(FindChildWindows(mDialog->GetWindowHandle(), "Button", "Cancel").size() == 1);
}

TEST_F(SettingsDialog, OutputsBringTheirTwoTabs)
{
    Open(false, 1);
    EXPECT_EQ(mDialog->GetTabs().GetTabCount(), 4);
    // The box for all, and the one row.
    EXPECT_EQ(mDialog->GetAutomationPane().GetControls().size(), 2u);
    // Twelve inputs and one output: the rows for MIDI output have a Learn button too.
    EXPECT_EQ(FindChildWindows(mDialog->GetWindowHandle(), "Button", "Learn").size(), 13u);
}

TEST_F(SettingsDialog, TheDialogShowsTheTabsOverItsButtonsAndFitsThem)
{
    Open(false);
    const Core::C2DRectangle tabs = GetBounds(mDialog->GetTabs());
    const Core::C2DRectangle ok = GetBounds(mDialog->GetOkButton());
    const Core::C2DRectangle cancel = GetBounds(mDialog->GetCancelButton());
    EXPECT_EQ(tabs.GetSize(), (Core::C2DSize{680, 540}));
    EXPECT_GT(ok.y, tabs.GetBottom());
    EXPECT_EQ(cancel.y, ok.y);
    EXPECT_GT(cancel.x, ok.GetRight());
    EXPECT_EQ(cancel.GetRight(), tabs.GetRight());
    // A margin all round, and no more.
    const Core::C2DSize client = mDialog->GetClientRect().GetSize();
    // The left margin of the tabs is the measure for the right one, and their top margin for the
    // one below the buttons.
    EXPECT_EQ(client.width - tabs.GetRight(), tabs.x);
    EXPECT_EQ(client.height - cancel.GetBottom(), tabs.y);
    // A dialog's frame is an ordinary overlapped window's, with its caption, menu and boxes.
    const auto style = static_cast<DWORD>(GetWindowLongA(mDialog->GetWindowHandle(), GWL_STYLE));
    // WS_OVERLAPPEDWINDOW is a group of style bits, so the masked value is compared with the whole
    // group; a test for non-zero would pass with one of them.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
}

TEST_F(SettingsDialog, NoSizeOfTheWindowHidesItsButtons)
{
    Open(false);
    const HWND window = mDialog->GetWindowHandle();
    const Core::C2DSize fitted = mDialog->GetSize();
    // Too small both ways, too low at the right width, and next to nothing: each must spring back
    // to the fitted size.
    for (const Core::C2DSize smaller :
         {Core::C2DSize{200, 150}, Core::C2DSize{fitted.width, 300}, Core::C2DSize{1, 1}}) {
        SetWindowPos(window, nullptr, 0, 0, smaller.width, smaller.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages();
        EXPECT_EQ(mDialog->GetSize(), fitted) << smaller.width << "x" << smaller.height;
        const Core::C2DRectangle client(mDialog->GetClientRect().GetSize());
        for (const GUI::IObject* button : {&mDialog->GetOkButton(), &mDialog->GetCancelButton()}) {
            const Core::C2DRectangle bounds = GetBounds(*button);
            // The right and bottom edges lie one past the last pixel, so the corner that must be
            // visible is one less in both directions.
            EXPECT_TRUE(client.Contains({bounds.GetRight() - 1, bounds.GetBottom() - 1}))
                << smaller.width << "x" << smaller.height;
        }
    }
    // What a user's drag of the frame asks the window for; also while it is minimized, since restoring it applies that.
    for (const int show : {SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE}) {
        ShowWindow(window, show);
        PumpMessages();
        // Starts at zero, so the least size compared below has to come from the window's answer.
        MINMAXINFO limits{};
        SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ((Core::C2DSize{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y}), fitted) << show;
    }
}

TEST_F(SettingsDialog, TheMappingTablesGiveEachColumnTheRoomOfItsWidestCell)
{
    // The first row of each table.
    const char* const longName = "An Output Meter With A Rather Long Name";
    mInputs.Emplace(CParamInfo(longName));
    mOutputs.Emplace(CParamInfo(longName));
    // The preset form adds the use-global box, which moves the indexes of the controls below up by
    // one.
    Open(true, 2);
    constexpr int kHSpacing = 10;
    constexpr int kVSpacing = 5;

    CSettingsPane& midi = mDialog->GetMIDIInputPane();
    const auto control = [&](int iRow, int iColumn) {
        return GetBounds(GetMIDIControl(iRow, static_cast<EMIDIColumn>(iColumn), true));
    };
    EXPECT_GE(control(0, kChannel).x, GetLabelBounds(midi, longName).GetRight() + kHSpacing);
    for (int column = kChannel + 1; column < kColumnCount; ++column)
        EXPECT_GE(control(0, column).x, control(0, column - 1).GetRight() + kHSpacing) << column;
    const auto& ranges = midi.GetLightControls();
    // The first two light controls are the minimum and maximum of row 0, which continue the row to
    // the right of its curve list.
    EXPECT_GE(ranges[0]->GetPosition().x, control(0, kCurve).GetRight() + kHSpacing);
    EXPECT_GE(ranges[1]->GetPosition().x, ranges[0]->GetPosition().x + ranges[0]->GetSize().width + kHSpacing);
    for (int row = 1; row < 12; ++row) {
        EXPECT_GE(control(row, kLearn).y, control(row - 1, kLearn).GetBottom() + kVSpacing) << row;
        // Columns are compared with row 0, whose long name sets the width of the first column for
        // the whole table.
        for (int column = 0; column < kColumnCount; ++column)
            EXPECT_EQ(control(row, column).x, control(0, column).x) << row << " " << column;
    }
    // The row for all parameters leaves the columns that it lacks empty, and the titles take two lines above it.
    const auto& controls = midi.GetControls();
    // Index 0 is the use-global box. The three after it set all parameters and must stand over the
    // channel, enabled and curve columns, with nothing over number and Learn.
    for (const auto& [index, column] : {std::pair{1, kChannel}, std::pair{2, kEnabled}, std::pair{3, kCurve}}) {
        EXPECT_EQ(GetBounds(*controls[index]).x, control(0, column).x) << column;
        EXPECT_LE(GetBounds(*controls[index]).GetBottom() + kVSpacing, control(0, kLearn).y) << column;
    }
    // "(0-16)" is the second line of the channel title, so it must begin below the first.
    EXPECT_GE(GetLabelBounds(midi, "(0-16)").y, GetLabelBounds(midi, "Channel").GetBottom());
    EXPECT_GE(GetBounds(*controls[1]).y, GetLabelBounds(midi, "(0-16)").GetBottom() + kVSpacing);
    EXPECT_LE(GetBounds(*controls[0]).GetBottom(), GetLabelBounds(midi, "Parameter Name").y);
    // The content holds the whole table, so that the scroll bars reach all of it.
    const Core::C2DSize content = midi.GetContent().GetSize();
    for (const GUI::ILightWidget* range : ranges) {
        EXPECT_LE(range->GetPosition().x + range->GetSize().width, content.width);
        EXPECT_LE(range->GetPosition().y + range->GetSize().height, content.height);
    }

    CSettingsPane& automation = mDialog->GetAutomationPane();
    const auto& boxes = automation.GetControls();
    // The use-global box, the box for all, and a row for each of the two automation settings.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_GE(GetBounds(*boxes[2]).x, GetLabelBounds(automation, longName).GetRight() + kHSpacing);
    // Starts at 1, since the use-global box stands outside the column that the other boxes share.
    for (std::size_t index = 1; index < boxes.size(); ++index) {
        EXPECT_EQ(GetBounds(*boxes[index]).x, GetBounds(*boxes[2]).x) << index;
        EXPECT_LE(GetBounds(*boxes[index]).GetBottom(), automation.GetContent().GetSize().height) << index;
    }
}

TEST_F(SettingsDialog, OpeningLeavesTheMappingsAsTheyAre)
{
    for (int row = 0; row < 12; ++row) {
        mMIDIInput.SetCount(12);
        // The remainder keeps the channel within 0 to 16. Number, curve and maximum also differ
        // from row to row, so values that landed in the wrong row would be noticed.
        mMIDIInput[row].SetChannel(row % 17);
        mMIDIInput[row].SetNumber(row + 60);
        mMIDIInput[row].SetEnabled(row % 2 == 0);
        mMIDIInput[row].SetCurve(row);
        mMIDIInput[row].SetMin(-3);
        mMIDIInput[row].SetMax(row);
    }
    // A message that came before the dialog was opened; no row may take its 9 and 99.
    mMessage.SetChannel(9);
    mMessage.SetController(99);
    Open(false);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(mMIDIInput[row].GetChannel(), row % 17) << row;
        EXPECT_EQ(mMIDIInput[row].GetNumber(), row + 60) << row;
        EXPECT_EQ(mMIDIInput[row].IsEnabled(), row % 2 == 0) << row;
        EXPECT_EQ(static_cast<int>(mMIDIInput[row].GetCurve()), row) << row;
        EXPECT_EQ(mMIDIInput[row].GetMin(), -3) << row;
        EXPECT_EQ(mMIDIInput[row].GetMax(), static_cast<float>(row)) << row;
        EXPECT_EQ(GetMIDICheckBox(row, kEnabled).IsChecked(), row % 2 == 0) << row;
        EXPECT_EQ(dynamic_cast<CGUISysParamDropDownList&>(GetMIDIControl(row, kCurve)).GetSelection(), row) << row;
    }
    // Row 5 was given 5 + 60 = 65, so the edit box shows the stored number.
    EXPECT_EQ(dynamic_cast<CGUISysParamTextEditBox&>(GetMIDIControl(5, kNumber)).GetText(), Core::CCharString("65"));
}

TEST_F(SettingsDialog, TheRowForAllParametersSetsAColumnAndNotTheReverse)
{
    Open(false);
    GetAllEnabledBox().Click();
    for (int row = 0; row < 12; ++row)
        EXPECT_TRUE(mMIDIInput[row].IsEnabled()) << row;
    // Clears one row after the box for all has set them. That box stays checked, and the
    // neighbouring row stays enabled: the box writes to the rows but does not follow them.
    GetMIDICheckBox(4, kEnabled).Click();
    EXPECT_FALSE(mMIDIInput[4].IsEnabled());
    EXPECT_TRUE(GetAllEnabledBox().IsChecked());
    EXPECT_TRUE(mMIDIInput[5].IsEnabled());
}

TEST_F(SettingsDialog, EveryResponseCurveChosenInTheListIsTheOneWritten)
{
    Open(false);
    auto& list = dynamic_cast<CGUISysParamDropDownList&>(GetMIDIControl(1, kCurve));
    ASSERT_EQ(list.GetCount(), Math::kResponseCurvesCount);
    list.SetFocus(true);
    // The list starts on the linear curve, and the curve's number is also its place in the list,
    // so this many steps up reach entry 0.
    for (int step = 0; step < Math::kCurveLinear; ++step)
        PressKey(VK_UP);
    // Goes down one entry at a time and compares list and mapping before each step, so a shifted
    // or missing entry shows at its own number.
    for (int curve = 0; curve < Math::kResponseCurvesCount; ++curve) {
        EXPECT_EQ(list.GetSelection(), curve);
        EXPECT_EQ(static_cast<int>(mMIDIInput[1].GetCurve()), curve);
        PressKey(VK_DOWN);
    }
    // Row 0 was not touched and still has the curve it started with.
    EXPECT_EQ(mMIDIInput[0].GetCurve(), Math::kCurveLinear);
}

/// Opens the drop-down list and clicks the item, as the user does.
void ChooseItem(HWND iList, int iItem)
{
    SendMessageA(iList, CB_SHOWDROPDOWN, TRUE, 0);
    // Windows wants the size of the structure filled in before the call, or the call fails. The
    // other fields start at zero.
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(iList, &info));
    // The rectangle is in the client coordinates of the list, which the mouse messages below use
    // as well, so its centre can be sent as it is.
    RECT item = {};
    SendMessageA(info.hwndList, LB_GETITEMRECT, iItem, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // The move comes first, so that the list has the item under the mouse selected when the button
    // goes down.
    SendMessageA(info.hwndList, WM_MOUSEMOVE, 0, at);
    SendMessageA(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(info.hwndList, WM_LBUTTONUP, 0, at);
    PumpMessages();
    // A click that made a choice also closes the list; one still open means that the click missed
    // the item.
    EXPECT_FALSE(SendMessageA(iList, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(SettingsDialog, ChoosingTheValueThatTheRowForAllShowsWritesItsColumnAgain)
{
    Open(false);
    // Changes single rows behind the back of the row for all, which goes on showing the old
    // values.
    mMIDIInput[4].SetChannel(5);
    mMIDIInput[4].SetCurve(9);
    mMIDIInput[7].SetCurve(0);
    const auto& controls = mDialog->GetMIDIInputPane().GetControls();
    // "0" and "Linear", as shown.
    auto& channels = dynamic_cast<CGUISysParamTextEditBox&>(*controls.at(0));
    channels.SetFocus(true);
    channels.SelectAll();
    // The text does not change, but typing it and pressing Enter is a choice, and it must bring
    // row 4 from channel 5 back to 0.
    TypeText("0");
    PressKey(VK_RETURN);
    GUI::IWidget& curves = *controls.at(2);
    curves.SetFocus(true);
    // Chooses the entry that is selected already, which must reset the curves of rows 4 and 7 just
    // the same.
    ChooseItem(curves.GetWindowHandle(), Math::kCurveLinear);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(mMIDIInput[row].GetChannel(), 0) << row;
        EXPECT_EQ(mMIDIInput[row].GetCurve(), Math::kCurveLinear) << row;
    }

    // Leaving the boxes, or closing the list without a choice, is no choice.
    mMIDIInput[4].SetChannel(5);
    mMIDIInput[4].SetCurve(9);
    channels.SetFocus(true);
    curves.SetFocus(true);
    // Opens the list and then moves the focus away, which closes it without a choice. Row 4 must
    // keep its 5 and 9.
    SendMessageA(curves.GetWindowHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    channels.SetFocus(true);
    PumpMessages();
    EXPECT_EQ(mMIDIInput[4].GetChannel(), 5);
    EXPECT_EQ(static_cast<int>(mMIDIInput[4].GetCurve()), 9);
}

TEST_F(SettingsDialog, LearnTakesTheNextMessageIntoOneRowOnly)
{
    // Set before the dialog opens, so that a row which took the current message at once would show
    // 5 and 10 instead of zeros.
    mMessage.SetChannel(5);
    mMessage.SetController(10);
    Open(false);
    GetMIDICheckBox(0, kLearn).Click();
    // A second Learn releases the first, so at most one of the two rows is waiting for a message.
    GetMIDICheckBox(2, kLearn).Click();
    EXPECT_FALSE(GetMIDICheckBox(0, kLearn).IsChecked());
    EXPECT_TRUE(GetMIDICheckBox(2, kLearn).IsChecked());
    // The message that came before "Learn" is not taken.
    EXPECT_EQ(mMIDIInput[2].GetChannel(), 0);
    EXPECT_EQ(mMIDIInput[2].GetNumber(), 0);

    // Channel and controller change one after the other, and the learning row must end up with
    // both: Learn stays on after the first change.
    mMessage.SetChannel(3);
    mMessage.SetController(74);
    EXPECT_EQ(mMIDIInput[2].GetChannel(), 3);
    EXPECT_EQ(mMIDIInput[2].GetNumber(), 74);
    EXPECT_EQ(mMIDIInput[0].GetNumber(), 0);
    EXPECT_EQ(dynamic_cast<CGUISysParamTextEditBox&>(GetMIDIControl(2, kNumber)).GetText(), Core::CCharString("74"));

    // Clicking again ends the learning, so the controller 20 that follows leaves the row at 74.
    GetMIDICheckBox(2, kLearn).Click();
    mMessage.SetController(20);
    EXPECT_EQ(mMIDIInput[2].GetNumber(), 74);
}

TEST_F(SettingsDialog, AnEditBoxTakesANumberWithinItsRangeAndRefusesTheRest)
{
    Open(false);
    auto& box = dynamic_cast<CGUISysParamTextEditBox&>(GetMIDIControl(1, kNumber));
    // The order matters, because "loud" is no number and must leave the 70 of the entry before it.
    // Spaces are ignored, 400 is cut to the highest number 127, and -3 is raised to 0.
    const struct {
        const char* typed;
        int kept;
    } cases[] = {{"12", 12}, {" 70 ", 70}, {"loud", 70}, {"400", 127}, {"-3", 0}};
    for (const auto& entry : cases) {
        box.SetFocus(true);
        box.SelectAll();
        TypeText(entry.typed);
        PressKey(VK_RETURN);
        EXPECT_EQ(mMIDIInput[1].GetNumber(), entry.kept) << entry.typed;
    }
    // The box shows the number that was kept and not the "-3" that was typed.
    EXPECT_EQ(box.GetText(), Core::CCharString("0"));

    // Escape takes the typing back, and then closes the dialog as Cancel does.
    box.SetFocus(true);
    box.SelectAll();
    TypeText("99");
    PressKey(VK_ESCAPE);
    // The dialog may close a little after the key, so messages are pumped until its window is
    // gone.
    EXPECT_TRUE(PumpUntil([&] { return !mDialog->IsCreated(); }));
    EXPECT_EQ(mMIDIInput[1].GetNumber(), 0);
}

TEST_F(SettingsDialog, UseGlobalGreysEveryOtherControlOfItsPane)
{
    // Flag 1 belongs to the MIDI input pane and flag 3 to the automation pane. Both are set before
    // Open, so the panes have to start out greyed.
    mFlags[1].SetValue(true);
    mFlags[3].SetValue(true);
    Open(true, 1);
    const auto& controls = mDialog->GetMIDIInputPane().GetControls();
    // 1 + 3 + 12 * 5 = 64: the use-global box, the row for all, and twelve rows of five.
    ASSERT_EQ(controls.size(), 1u + 3 + 12 * kColumnCount);
    EXPECT_TRUE(controls[0]->IsEnabled());
    for (std::size_t index = 1; index < controls.size(); ++index)
        EXPECT_FALSE(controls[index]->IsEnabled()) << index;
    const auto& automation = mDialog->GetAutomationPane().GetControls();
    ASSERT_EQ(automation.size(), 3u);
    EXPECT_TRUE(automation[0]->IsEnabled());
    EXPECT_FALSE(automation[1]->IsEnabled());
    EXPECT_FALSE(automation[2]->IsEnabled());
    // The skin and MIDI output tabs follow their own flags.
    for (const CSettingsPane* pane : {static_cast<CSettingsPane*>(&mDialog->GetSkinPane()),
                                      static_cast<CSettingsPane*>(&mDialog->GetMIDIOutputPane())})
        for (GUI::IWidget* control : pane->GetControls())
            EXPECT_TRUE(control->IsEnabled());

    // Clearing the box writes the flag and frees the controls at once, without opening the dialog
    // again.
    GetCheckBox(mDialog->GetMIDIInputPane(), 0).Click();
    EXPECT_FALSE(mFlags[1].GetValue());
    for (GUI::IWidget* control : controls)
        EXPECT_TRUE(control->IsEnabled());
}

TEST_F(SettingsDialog, AnswersOkOnlyForOk)
{
    Open(false);
    // Open has already shown the dialog, so it is hidden again before ShowModal takes over.
    mDialog->SetVisible(false);
    {
        // ShowModal does not return until the dialog closes, so the press must be set up before it
        // and come from the side.
        const CBackgroundStep pressOk([&] {
            mDialog->GetOkButton().Click();
            return true;
        });
        EXPECT_TRUE(mDialog->ShowModal());
    }
    EXPECT_FALSE(mDialog->IsCreated());

    const struct {
        const char* how;
        std::function<void(CPluginSettingsDialog&)> close;
    } cancels[] = {{"Cancel", [](CPluginSettingsDialog& ioDialog) { ioDialog.GetCancelButton().Click(); }},
                   {"the frame",
                    [](CPluginSettingsDialog& ioDialog) { SendMessageA(ioDialog.GetWindowHandle(), WM_CLOSE, 0, 0); }}};
    for (const auto& cancel : cancels) {
        // The same dialog object is created again after each closing, so a closed dialog must be
        // ready for another round.
        ASSERT_TRUE(mDialog->Create(mHost.GetHandle()));
        const CBackgroundStep close([&] {
            cancel.close(*mDialog);
            return true;
        });
        EXPECT_FALSE(mDialog->ShowModal()) << cancel.how;
        // The tabs go with the window. Tabs left over would double up when the window is created
        // again.
        EXPECT_EQ(mDialog->GetTabs().GetTabCount(), 0) << cancel.how;
    }
}

}  // namespace
}  // namespace Vireo::Testing

namespace Vireo::Testing {
namespace {

TEST_F(SettingsDialog, TheOutputPanesSetTheirRowsAndStartChannelsAtOne)
{
    Open(false, 3);
    CSettingsPane& automation = mDialog->GetAutomationPane();
    ASSERT_EQ(automation.GetControls().size(), 4u);
    // Outputs start automated; the box for all starts clear and writes only when it changes.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(mAutomation[row].IsEnabled()) << row;
    // The rows are on and the box is clear. The first click checks the box and writes "on", which
    // changes nothing; the second clears it and writes "off" to all three rows.
    GetCheckBox(automation, 0).Click();
    GetCheckBox(automation, 0).Click();
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(mAutomation[row].IsEnabled()) << row;
    // Index 0 is the box for all, so index 2 is row 1. Switching that row on must not check the
    // box for all.
    GetCheckBox(automation, 2).Click();
    EXPECT_TRUE(mAutomation[1].IsEnabled());
    EXPECT_FALSE(GetCheckBox(automation, 0).IsChecked());

    // Three controls for all parameters come first, so index 3 is the channel of the first output.
    auto& channel = dynamic_cast<CGUISysParamTextEditBox&>(*mDialog->GetMIDIOutputPane().GetControls().at(3));
    // An output channel starts at 1, so a typed 0 becomes 1, whereas an input mapping accepts 0.
    for (const auto& [typed, kept] : {std::pair{"9", 9}, std::pair{"0", 1}}) {
        channel.SetFocus(true);
        channel.SelectAll();
        TypeText(typed);
        PressKey(VK_RETURN);
        EXPECT_EQ(mMIDIOutput[0].GetChannel(), kept) << typed;
    }
}

}  // namespace
}  // namespace Vireo::Testing

namespace Vireo::Testing {
namespace {

TEST_F(SettingsDialog, TheRangeIsDraggedInTheParametersUnitsAndGreysWithTheRest)
{
    Open(true);
    CSettingsPane& pane = mDialog->GetMIDIInputPane();
    // A minimum and a maximum for each of the twelve rows. Index 2 * row is the minimum, so index
    // 2 belongs to row 1.
    ASSERT_EQ(pane.GetLightControls().size(), 24u);
    GUI::ILightWidget& minimum = *pane.GetLightControls()[2];
    // As if its tab had been chosen.
    mDialog->GetSkinPane().SetVisible(false);
    pane.SetVisible(true);
    PumpMessages();
    CMouse mouse(pane.GetContent());
    const Core::C2DPoint at = minimum.GetPosition() + Core::C2DPoint{40, 10};
    // A drag of 50 pixels up raises the minimum above 0, and it may not pass 12, the band's own
    // maximum.
    mouse.Drag(at, at + Core::C2DPoint{0, -50});
    EXPECT_GT(mMIDIInput[1].GetMin(), 0);
    EXPECT_LE(mMIDIInput[1].GetMin(), 12);

    const auto textColor = [](GUI::ILightWidget* iControl) {
        auto& text = dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl&>(*iControl);
        return text.GetGraphics().GetTextDrawer().GetTextColor();
    };
    // Checks the use-global box, which greys the pane; the second click further down frees it
    // again.
    GetCheckBox(pane, 0).Click();
    for (GUI::ILightWidget* control : pane.GetLightControls()) {
        EXPECT_FALSE(control->IsEnabled());
        // Greyed like the system controls of its row, not black.
        EXPECT_EQ(textColor(control), Graphics::FromColorRef(GetSysColor(COLOR_GRAYTEXT)));
    }
    GetCheckBox(pane, 0).Click();
    // The mouse is taken off the page first, because a text under it has a colour of its own.
    mouse.Leave();
    EXPECT_EQ(textColor(pane.GetLightControls()[5]), Graphics::FromColorRef(GetSysColor(COLOR_WINDOWTEXT)));
}

TEST_F(SettingsDialog, ARangeReadsUnderTheMouseAndKeepsItsPlaceInItsRowWhenItsTextChanges)
{
    Open(false);
    CSettingsPane& pane = mDialog->GetMIDIInputPane();
    mDialog->GetSkinPane().SetVisible(false);
    pane.SetVisible(true);
    PumpMessages();
    // Minimum and maximum of row 1, which must stand on the same line.
    auto& minimum = dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl&>(*pane.GetLightControls()[2]);
    const GUI::ILightWidget& maximum = *pane.GetLightControls()[3];
    const Core::C2DRectangle place = GetBounds(minimum);
    EXPECT_EQ(place.y, maximum.GetPosition().y);
    // Some themes give the colour of links as a pale background: the text must stand out from the page all the same.
    const int page = Graphics::FromColorRef(GetSysColor(COLOR_WINDOW)).GetLuminance();
    const auto standsOut = [&] {
        // The absolute difference allows text darker or lighter than the page. On a page of
        // luminance 255, for example, the text may have 170 at most.
        return std::abs(minimum.GetGraphics().GetTextDrawer().GetTextColor().GetLuminance() - page) >= 85;
    };

    CMouse mouse(pane.GetContent());
    const Core::C2DPoint at = place.GetPosition() + Core::C2DPoint{40, 10};
    mouse.MoveTo(at);
    EXPECT_TRUE(standsOut()) << "hovered";
    mouse.Press(at);
    // Checked with the button still down, since the colour while dragging may differ from the one
    // while hovering.
    mouse.MoveTo(at + Core::C2DPoint{0, -30});
    EXPECT_TRUE(standsOut()) << "dragged";
    mouse.Release();
    // The drag must have changed the number, or the unmoved rectangle below would prove nothing.
    ASSERT_GT(mMIDIInput[1].GetMin(), -12) << "the text changed";
    EXPECT_EQ(GetBounds(minimum), place);
    mouse.Leave();
}

TEST_F(SettingsDialog, TheRangeSignsItsNumbersAsTheReadOutsDo)
{
    Open(false);
    // These bands reach below zero, so each number carries a sign, and zero itself reads "+0.00
    // dB".
    const std::tuple<float, float, const char*, const char*> ranges[] = {{-12, 12, "-12.00 dB", "+12.00 dB"},
                                                                         {0, 6.5f, "+0.00 dB", "+6.50 dB"}};
    const auto text = [&](int iIndex) -> std::string {
        auto& control = dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl&>(
            *mDialog->GetMIDIInputPane().GetLightControls()[iIndex]);
        return control.GetTextViewer().GetValue();
    };
    for (const auto& [min, max, minText, maxText] : ranges) {
        // Set in the mapping and not in the control, so the texts also show that the controls
        // follow their mapping.
        mMIDIInput[0].SetMin(min);
        mMIDIInput[0].SetMax(max);
        PumpMessages();
        EXPECT_EQ(text(0), minText);
        EXPECT_EQ(text(1), maxText);
    }
}

TEST_F(SettingsDialog, TheRangeOfAParameterThatGoesNoLowerThanZeroKeepsItsNumbersUnsigned)
{
    CParamInfo frequency("Frequency");
    frequency.SetMin(20);
    frequency.SetMax(20000);
    frequency.SetUnit("Hz");
    // Added before Open, so it becomes row 0, and the first band moves to row 1.
    mInputs.Emplace(frequency);
    Open(false);
    mMIDIInput[0].SetMin(20);
    mMIDIInput[0].SetMax(1000);
    // Row 1 is now the first band, and its maximum is light control 2 * 1 + 1 = 3, the one read at
    // the end.
    mMIDIInput[1].SetMax(12);
    PumpMessages();
    const auto text = [&](int iIndex) -> std::string {
        auto& control = dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl&>(
            *mDialog->GetMIDIInputPane().GetLightControls()[iIndex]);
        return control.GetTextViewer().GetValue();
    };
    // The lowest value of this parameter is 20, so a sign would tell nothing and is left out.
    EXPECT_EQ(text(0), "20.00 Hz");
    EXPECT_EQ(text(1), "1000.00 Hz");
    // The bands after it still sign theirs.
    EXPECT_EQ(text(3), "+12.00 dB");
}

TEST_F(SettingsDialog, TheSkinDialogStartsOnThePathOnlyWhenItsFileExists)
{
    Open(false);
    CSkinSettingsPane& pane = mDialog->GetSkinPane();
    // The plain form has no use-global box here, which leaves two controls.
    ASSERT_EQ(pane.GetControls().size(), 2u);
    for (GUI::IWidget* control : pane.GetControls())
        EXPECT_TRUE(control->IsEnabled());

    const CTempFolder folder;
    const std::string chosen = folder.Write("light.xml", "<SKIN/>").GetText();
    {
        // The path names no file yet, so the dialog starts without one.
        const CFileDialogAnswerer choose(chosen);
        // Browsing writes the chosen file to the skin path, and that is where the second round
        // starts from.
        pane.OnBrowse();
        EXPECT_EQ(choose.GetInitialName(), "");
    }
    EXPECT_EQ(std::string(mSkinPath.GetValue()), chosen);
    {
        const CFileDialogAnswerer choose(chosen);
        pane.OnBrowse();
        // The path now names a file that exists, so the dialog offers it, by its name without the
        // folder.
        EXPECT_EQ(choose.GetInitialName(), "light.xml");
    }
}

}  // namespace
}  // namespace Vireo::Testing
