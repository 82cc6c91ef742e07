/*
 * Answers modal windows from inside their own message loops. Each answerer gives a step to a
 * CBackgroundStep, whose thread timer the modal loop dispatches. A step looks for a visible window
 * of its kind and returns false to be tried at the next tick, or true to be finished. The step is
 * the last member of each answerer, so its timer starts after the data it uses is ready and stops
 * before that data dies.
 */
#include "Tests/Support/GUI/Modal.h"

#include "Tests/Support/GUI/Desktop.h"
#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

#include <dlgs.h>

#include <algorithm>
#include <map>

namespace Vireo::Testing {

namespace {

constexpr const char* kDialogClass = "#32770";
constexpr const char* kMenuClass = "#32768";

std::string ReadText(HWND iWindow)
{
    return GUI::ReadWindowText(iWindow).GetText();
}

HWND FindVisibleWindow(const std::function<bool(HWND)>& iCondition)
{
    for (const HWND window : GetThreadWindows()) {
        if (IsWindowVisible(window) && iCondition(window))
            return window;
    }
    return nullptr;
}

HWND GetFileNameField(HWND iDialog)
{
    // Dialogs with a combo box for the file name use cmb13, the others a plain edit field, edt1.
    const HWND comboBox = GetDlgItem(iDialog, cmb13);
    return comboBox ? comboBox : GetDlgItem(iDialog, edt1);
}

bool IsFileDialog(HWND iWindow)
{
    return HasClassName(iWindow, kDialogClass) && GetFileNameField(iWindow);
}

bool IsMessageBox(HWND iWindow)
{
    // Both kinds share the dialog class, so the lack of a file name field is what tells a message
    // box apart.
    return HasClassName(iWindow, kDialogClass) && !GetFileNameField(iWindow);
}

std::vector<CMenuAnswerer::SItem> ReadItems(HMENU iMenu)
{
    std::vector<CMenuAnswerer::SItem> items;
    for (int i = 0; i < GetMenuItemCount(iMenu); ++i) {
        char text[256] = "";
        GetMenuStringA(iMenu, i, text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(iMenu, i, MF_BYPOSITION);
        // MFS_GRAYED covers both the grayed and the disabled bit. A separator, which has no text,
        // counts as enabled whatever its state.
        items.push_back({text, !*text || !(state & MFS_GRAYED), (state & MF_CHECKED) != 0});
    }
    return items;
}

}  // namespace

struct CBackgroundStep::STimer {
    // A timer callback receives only the timer's identifier, so this map leads back to the object.
    static inline std::map<UINT_PTR, CBackgroundStep*> steps;

    static void CALLBACK Run(HWND, UINT, UINT_PTR iTimer, DWORD)
    {
        const auto entry = steps.find(iTimer);
        // A step can open a nested modal loop that dispatches this same timer, as a file dialog's
        // question does; mRunning keeps the step from being entered twice.
        if (entry == steps.end() || entry->second->mDone || entry->second->mRunning)
            return;
        CBackgroundStep& step = *entry->second;
        const Core::TScopedValue running(step.mRunning, true);
        step.mDone = step.mStep();
    }
};

CBackgroundStep::CBackgroundStep(std::function<bool()> iStep)
    : mStep(std::move(iStep)), mTimer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &STimer::Run))
{
    STimer::steps[mTimer] = this;
}

CBackgroundStep::~CBackgroundStep()
{
    KillTimer(nullptr, mTimer);
    // KillTimer leaves a WM_TIMER that is already queued, and Run ignores it once the entry is
    // gone.
    STimer::steps.erase(mTimer);
}

HWND FindTopLevelWindow(const char* iTitle)
{
    return FindVisibleWindow([&](HWND iWindow) { return ReadText(iWindow) == iTitle; });
}

// The step returns false even after an answer, so the timer goes on to serve later boxes.
CMessageBoxAnswerer::CMessageBoxAnswerer(int iButton)
    : mStep([this, iButton] {
          const HWND box = FindVisibleWindow(&IsMessageBox);
          if (!box)
              return false;
          std::string text;
          for (const HWND label : FindChildWindows(box, "Static")) {
              // The icon is a static control too, but not part of the message.
              if ((GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
                  text += ReadText(label);
          }
          mBoxes.push_back({ReadText(box), text});
          const bool hasButton = iButton != 0 && IsWindowVisible(GetDlgItem(box, iButton));
          // EndDialog hides the box and ends its loop only after this step returns, so the texts
          // are read first.
          EndDialog(box, hasButton ? iButton : LOWORD(SendMessageA(box, DM_GETDEFID, 0, 0)));
          return false;
      })
{}

CFileDialogAnswerer::CFileDialogAnswerer(std::string iPath) : mPath(std::move(iPath)), mStep([this] { return Step(); })
{}

bool CFileDialogAnswerer::Step()
{
    const HWND dialog = FindVisibleWindow(&IsFileDialog);
    if (!dialog)
        return false;
    // Title and name are read before the path overwrites the field and the dialog closes.
    mTitle = ReadText(dialog);
    mInitialName = ReadText(GetFileNameField(dialog));
    if (!mPath.empty()) {
        GUI::WriteWindowText(GetFileNameField(dialog), mPath.c_str());
        // This returns only after any question of the dialog has been answered.
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    if (IsWindowVisible(dialog))
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
}

CMenuAnswerer::CMenuAnswerer(std::vector<std::string> iPath) : mPath(std::move(iPath)), mStep([this] { return Step(); })
{}

// Sends at most one key per call. For the path "A", "B" it presses Down until "A" is highlighted,
// then Right, then Down until "B" is highlighted, then Return.
bool CMenuAnswerer::Step()
{
    const HWND window = FindVisibleWindow([](HWND iWindow) { return HasClassName(iWindow, kMenuClass); });
    if (!window)
        return false;
    if (!mMenu) {
        mMenu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
        mItems = ReadItems(mMenu);
    }

    const std::vector<SItem> items = ReadItems(mMenu);
    const auto item = std::find_if(items.begin(), items.end(), [&](const SItem& iItem) {
        // The text must match exactly, including any ampersand or tab in it.
        return !mPath.empty() && iItem.enabled && iItem.text == mPath.front();
    });
    if (item == items.end())
        return EndMenu();

    // A key is handled before the next step, since timers wait for an empty queue.
    const int position = static_cast<int>(item - items.begin());
    if (!(GetMenuState(mMenu, position, MF_BYPOSITION) & MF_HILITE)) {
        PostMessageA(window, WM_KEYDOWN, VK_DOWN, 1);
        return false;
    }
    mPath.erase(mPath.begin());
    mMenu = GetSubMenu(mMenu, position);
    // Without a sub-menu the item is final and the step is done. If the path ends at a sub-menu,
    // that opens, and the next step finds the path empty and ends the menu.
    PostMessageA(window, WM_KEYDOWN, mMenu ? VK_RIGHT : VK_RETURN, 1);
    return !mMenu;
}

}  // namespace Vireo::Testing
