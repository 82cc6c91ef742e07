#pragma once

#include "Tests/Product/ProductFixture.h"

#include <ocidl.h>
#include <olectl.h>

#include <dlgs.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The editor driven through its windows as a user drives it, with whatever modal window it opens answered from a
// timer of this thread.
namespace Tools::DXHost::Testing {

/// Dispatches this thread's messages until the condition holds or the time is up; the condition's last answer.
inline bool PumpUntil(const std::function<bool()>& iCondition, std::chrono::milliseconds iLimit)
{
    const auto end = std::chrono::steady_clock::now() + iLimit;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (iCondition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        Sleep(5);
    }
}

inline std::string WindowText(HWND iWindow)
{
    wchar_t text[1024] = L"";
    GetWindowTextW(iWindow, text, 1024);
    char narrow[2048] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

inline std::string ClassName(HWND iWindow)
{
    char name[64] = "";
    GetClassNameA(iWindow, name, sizeof name);
    return name;
}

inline BOOL CALLBACK CollectWindow(HWND iWindow, LPARAM iList)
{
    reinterpret_cast<std::vector<HWND>*>(iList)->push_back(iWindow);
    return TRUE;
}

inline std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

/// Answers the modal windows of this thread while it lives: message boxes with yes or their default button, the next
/// file dialogs with the given paths (an empty one cancels), pop-up menus with the item of the given text (none
/// dismisses them), and a window of a given title with its button of a given text. It keeps what it saw.
class CDesktopAnswerer {
public:
    struct SBox {
        std::string title;
        std::string text;
    };

    CDesktopAnswerer() : mTimer(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Run)) { sCurrent = this; }
    ~CDesktopAnswerer()
    {
        KillTimer(nullptr, mTimer);
        sCurrent = nullptr;
    }
    CDesktopAnswerer(const CDesktopAnswerer&) = delete;
    CDesktopAnswerer& operator=(const CDesktopAnswerer&) = delete;

    void AnswerFileDialog(std::wstring iPath) { mPaths.push_back(std::move(iPath)); }
    void ChooseMenuItem(std::string iText) { mMenuItem = std::move(iText); }
    void PressButton(std::string iWindowTitle, std::string iButton)
    {
        mWindowTitle = std::move(iWindowTitle);
        mButton = std::move(iButton);
    }

    const std::vector<SBox>& Boxes() const { return mBoxes; }
    const std::vector<std::string>& FileDialogs() const { return mFileDialogs; }
    const std::vector<std::string>& MenuItems() const { return mMenuItems; }
    bool Pressed() const { return mPressed; }
    void Clear()
    {
        mBoxes.clear();
        mFileDialogs.clear();
        mMenuItems.clear();
        mPressed = false;
    }

private:
    static void CALLBACK Run(HWND, UINT, UINT_PTR, DWORD)
    {
        if (sCurrent && !sCurrent->mRunning) {
            sCurrent->mRunning = true;
            sCurrent->Step();
            sCurrent->mRunning = false;
        }
    }

    static HWND FileNameField(HWND iDialog)
    {
        const HWND comboBox = GetDlgItem(iDialog, cmb13);
        return comboBox ? comboBox : GetDlgItem(iDialog, edt1);
    }

    void Step()
    {
        for (const HWND window : ThreadWindows()) {
            if (!IsWindowVisible(window) || window == mConfirming)
                continue;
            const std::string kind = ClassName(window);
            if (kind == "#32768")
                AnswerMenu(window);
            else if (kind == "#32770" && FileNameField(window))
                AnswerFileDialog(window);
            else if (kind == "#32770")
                AnswerBox(window);
            else if (!mWindowTitle.empty() && WindowText(window) == mWindowTitle)
                AnswerWindow(window);
            else
                continue;
            return;
        }
    }

    void AnswerBox(HWND iBox)
    {
        std::string text;
        for (HWND child = GetWindow(iBox, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (ClassName(child) == "Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
                text += WindowText(child);
        mBoxes.push_back({WindowText(iBox), text});
        // A question, such as whether to replace a file, is answered yes.
        const bool question = GetDlgItem(iBox, IDYES) != nullptr;
        EndDialog(iBox, question ? IDYES : LOWORD(SendMessageW(iBox, DM_GETDEFID, 0, 0)));
    }

    void AnswerFileDialog(HWND iDialog)
    {
        mFileDialogs.push_back(WindowText(iDialog));
        const std::wstring path = mPaths.empty() ? L"" : mPaths.front();
        if (!mPaths.empty())
            mPaths.erase(mPaths.begin());
        if (!path.empty()) {
            SetWindowTextW(FileNameField(iDialog), path.c_str());
            // Returns once any question the dialog asks has been answered, which the steps inside it do.
            mConfirming = iDialog;
            mRunning = false;
            SendMessageW(iDialog, WM_COMMAND, IDOK, 0);
            mRunning = true;
            mConfirming = nullptr;
        }
        if (IsWindowVisible(iDialog))
            SendMessageW(iDialog, WM_COMMAND, IDCANCEL, 0);
    }

    void AnswerMenu(HWND iWindow)
    {
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(iWindow, MN_GETHMENU, 0, 0));
        std::vector<std::string> items;
        int chosen = -1;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[256] = "";
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
            if (!mMenuItem.empty() && mMenuItem == text && !(GetMenuState(menu, i, MF_BYPOSITION) & MFS_GRAYED))
                chosen = i;
        }
        mMenuItems = items;
        if (chosen < 0) {
            EndMenu();
            return;
        }
        // Keys are handled before the next step, since timers wait for an empty queue.
        const bool highlighted = GetMenuState(menu, chosen, MF_BYPOSITION) & MF_HILITE;
        PostMessageW(iWindow, WM_KEYDOWN, highlighted ? VK_RETURN : VK_DOWN, 1);
        if (highlighted)
            mMenuItem.clear();
    }

    void AnswerWindow(HWND iWindow)
    {
        std::vector<HWND> stack = {iWindow};
        while (!stack.empty()) {
            const HWND window = stack.back();
            stack.pop_back();
            for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (WindowText(child) == mButton && IsWindowEnabled(child)) {
                    mWindowTitle.clear();
                    mPressed = true;
                    SendMessageW(child, BM_CLICK, 0, 0);
                    return;
                }
                stack.push_back(child);
            }
        }
    }

    static inline CDesktopAnswerer* sCurrent = nullptr;
    UINT_PTR mTimer;
    bool mRunning = false;
    HWND mConfirming = nullptr;
    std::vector<std::wstring> mPaths;
    std::string mMenuItem;
    std::string mWindowTitle, mButton;
    std::vector<SBox> mBoxes;
    std::vector<std::string> mFileDialogs;
    std::vector<std::string> mMenuItems;
    bool mPressed = false;
};

/// The plug-in's property page, shown in a window of this thread as a host shows it; the page's class comes from the
/// module that serves the plug-in.
class CEditorWindow {
public:
    explicit CEditorWindow(IUnknown* iPlugin)
        : mHost(CreateWindowExA(0, "STATIC", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 760, 420, nullptr, nullptr, nullptr,
                                nullptr))
    {
        VireoExt::DXPlugin::DirectShow::TComPtr<ISpecifyPropertyPages> pages;
        CAUUID ids = {};
        if (iPlugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()) != S_OK ||
            pages->GetPages(&ids) != S_OK || ids.cElems != 1)
            return;
        const HRESULT created =
            CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, mPage.ReceiveVoid());
        CoTaskMemFree(ids.pElems);
        if (created != S_OK)
            return;
        mPage->SetPageSite(&mSite);
        mPage->SetObjects(1, &iPlugin);
        const RECT area = {0, 0, 760, 420};
        mActivated = mPage->Activate(mHost, &area, FALSE);
        mPage->Show(SW_SHOW);
        // The page finishes its layout from posted messages.
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    ~CEditorWindow()
    {
        if (mPage) {
            mPage->Deactivate();
            mPage->SetObjects(0, nullptr);
            mPage->SetPageSite(nullptr);
            mPage.Reset();
        }
        DestroyWindow(mHost);
    }
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;

    /// E_FAIL until the page was made and activated.
    HRESULT Activated() const { return mActivated; }

    /// A left click at a point of the page, given to the innermost window there as the mouse would give it.
    void Click(POINT iPoint) const
    {
        HWND target = mHost;
        POINT local = iPoint;
        for (;;) {
            const HWND child = ChildWindowFromPointEx(target, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (!child || child == target)
                break;
            MapWindowPoints(target, child, &local, 1);
            target = child;
        }
        const LPARAM at = MAKELPARAM(local.x, local.y);
        const auto settle = [] { PumpUntil([] { return false; }, std::chrono::milliseconds(20)); };
        SendMessageW(target, WM_MOUSEMOVE, 0, at);
        settle();
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
        settle();
        // A pressed button may have taken the mouse.
        const HWND capture = GetCapture();
        POINT release = local;
        if (capture && capture != target)
            MapWindowPoints(target, capture, &release, 1);
        SendMessageW(capture ? capture : target, WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    }

    /// The factory skin's tool buttons, near their top left corners.
    static constexpr POINT kLoadPreset = {604, 17};
    static constexpr POINT kSavePreset = {660, 17};
    static constexpr POINT kMenu = {720, 17};

private:
    class CSite final : public IPropertyPageSite {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
        {
            *oObject = iId == IID_IUnknown || iId == IID_IPropertyPageSite ? this : nullptr;
            return *oObject ? S_OK : E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE GetLocaleID(LCID*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }
    };

    HWND mHost;
    CSite mSite;
    VireoExt::DXPlugin::DirectShow::TComPtr<IPropertyPage> mPage;
    HRESULT mActivated = E_FAIL;
};

}  // namespace Tools::DXHost::Testing
