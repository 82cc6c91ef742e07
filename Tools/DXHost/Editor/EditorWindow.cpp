#include "Tools/DXHost/Editor/EditorWindow.h"

#include "Tools/DXHost/Editor/PngFile.h"
#include "Tools/DXHost/Graph/PluginGraph.h"

#include <ocidl.h>
#include <olectl.h>
#include <strmif.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iterator>
#include <string_view>
#include <thread>

namespace Tools::DXHost {
namespace {

using VireoExt::DXPlugin::DirectShow::TComPtr;

// The status by which the page says that its editor changed size.
constexpr DWORD kStatusResized = 0x10000000;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr const char* kFrameClass = "TesselEqEditorFrame";

std::string Describe(const char* iWhat, HRESULT iResult)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(iResult));
    return std::string(iWhat) + " failed (" + code + ")";
}

/// The top-level window that holds the page. Closing it ends the message loop; the window itself goes after the
/// page has been deactivated.
class CFrame {
public:
    CFrame() = default;
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;
    ~CFrame()
    {
        if (mWindow)
            DestroyWindow(mWindow);
    }

    bool Create(const std::wstring& iTitle, SIZE iInside, std::string& oError)
    {
        WNDCLASSEXA windowClass = {sizeof(windowClass)};
        windowClass.lpfnWndProc = &CFrame::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = kFrameClass;
        RegisterClassExA(&windowClass);
        const RECT outside = Outside(iInside);
        mWindow = CreateWindowExW(0, L"TesselEqEditorFrame", iTitle.c_str(), kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outside.right - outside.left, outside.bottom - outside.top, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        if (!mWindow)
            oError = "cannot create the editor's window";
        return mWindow;
    }

    void Fit(SIZE iInside)
    {
        const RECT outside = Outside(iInside);
        SetWindowPos(mWindow, nullptr, 0, 0, outside.right - outside.left, outside.bottom - outside.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND Get() const { return mWindow; }

private:
    static RECT Outside(SIZE iInside)
    {
        RECT rectangle = {0, 0, iInside.cx, iInside.cy};
        AdjustWindowRectEx(&rectangle, kFrameStyle, FALSE, 0);
        return rectangle;
    }

    static LRESULT CALLBACK Procedure(HWND iWindow, UINT iMessage, WPARAM iW, LPARAM iL)
    {
        switch (iMessage) {
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case WM_GETMINMAXINFO:
            // The frame holds the whole page, also one larger than the display, rather than cutting it.
            reinterpret_cast<MINMAXINFO*>(iL)->ptMaxTrackSize = {SHRT_MAX, SHRT_MAX};
            return 0;
        case WM_SETFOCUS:
            // The keyboard goes to the page.
            if (const HWND page = GetWindow(iWindow, GW_CHILD))
                SetFocus(page);
            return 0;
        default:
            return DefWindowProcA(iWindow, iMessage, iW, iL);
        }
    }

    HWND mWindow = nullptr;
};

/// The size of the page as it says now.
bool GetPageSize(IPropertyPage& iPage, SIZE& oSize, std::wstring* oTitle = nullptr)
{
    PROPPAGEINFO info = {sizeof(info)};
    if (FAILED(iPage.GetPageInfo(&info)))
        return false;
    if (oTitle && info.pszTitle)
        *oTitle = info.pszTitle;
    CoTaskMemFree(info.pszTitle);
    CoTaskMemFree(info.pszDocString);
    CoTaskMemFree(info.pszHelpFile);
    oSize = info.size;
    return oSize.cx > 0 && oSize.cy > 0;
}

/// What the frame answers the page: it follows the page's size, and has no dialog of its own to make dirty.
class CPageSite final : public IPropertyPageSite {
public:
    CPageSite(IPropertyPage& iPage, CFrame& iFrame) : mPage(iPage), mFrame(iFrame) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        if (!oObject)
            return E_POINTER;
        *oObject = iId == IID_IUnknown || iId == IID_IPropertyPageSite ? this : nullptr;
        if (!*oObject)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The site lives on the stack, longer than the page holds it.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --mReferences; }

    HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD iFlags) override
    {
        SIZE size;
        if (iFlags & kStatusResized && mFrame.Get() && GetPageSize(mPage, size)) {
            mFrame.Fit(size);
            const RECT inside = {0, 0, size.cx, size.cy};
            mPage.Move(&inside);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* oLocale) override
    {
        if (!oLocale)
            return E_POINTER;
        *oLocale = GetUserDefaultLCID();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** oContainer) override
    {
        if (oContainer)
            *oContainer = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }

private:
    IPropertyPage& mPage;
    CFrame& mFrame;
    std::atomic<ULONG> mReferences = 1;
};

/// A page given its site and objects, and active in a window once Activate has succeeded; let go of in the reverse
/// order.
class CPageSession {
public:
    explicit CPageSession(IPropertyPage& iPage) : mPage(iPage) {}
    CPageSession(const CPageSession&) = delete;
    CPageSession& operator=(const CPageSession&) = delete;
    ~CPageSession()
    {
        if (mActive)
            mPage.Deactivate();
        mPage.SetObjects(0, nullptr);
        mPage.SetPageSite(nullptr);
    }
    void SetActive() { mActive = true; }

private:
    IPropertyPage& mPage;
    bool mActive = false;
};

bool HasUpdate(HWND iWindow)
{
    if (GetUpdateRect(iWindow, nullptr, FALSE))
        return true;
    for (HWND child = GetWindow(iWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && HasUpdate(child))
            return true;
    return false;
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

/// Runs the messages until the page has been shown and has nothing left to paint for a while, which covers what its
/// idle timer draws; false after some seconds without that.
bool WaitUntilPainted(HWND iFrame)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto quietSince = Clock::now();
    while (Clock::now() < deadline) {
        PumpMessages();
        if (!IsWindowVisible(iFrame) || !GetWindow(iFrame, GW_CHILD) || HasUpdate(iFrame))
            quietSince = Clock::now();
        else if (Clock::now() - quietSince > std::chrono::milliseconds(500))
            return true;
        Sleep(20);
    }
    return false;
}

/// The part of a window's inside that the display shows, in the window's coordinates: the screen and the windows
/// that hold it may cut it.
RECT GetShownPart(HWND iWindow)
{
    RECT shown = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
    shown.right = shown.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    shown.bottom = shown.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    for (HWND window = iWindow; window; window = GetParent(window)) {
        RECT inside;
        GetClientRect(window, &inside);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&inside), 2);
        IntersectRect(&shown, &shown, &inside);
    }
    MapWindowPoints(nullptr, iWindow, reinterpret_cast<POINT*>(&shown), 2);
    return shown;
}

/// The page at its own size, as the display shows it. A page larger than the display is taken in parts, the frame
/// moved each time so that another part of it comes in sight. Under Wine a 3D view is black on the display itself,
/// whatever it draws: Wine keeps a child window that has an OpenGL pixel format in an X window of its own out of sight,
/// and neither what OpenGL nor what GDI draws in it reaches the screen. The picture shows it black, as a user sees it.
bool Capture(HWND iFrame, SRgbImage& oImage)
{
    const HWND page = GetWindow(iFrame, GW_CHILD);
    if (!page)
        return false;
    RECT inside;
    GetClientRect(page, &inside);
    oImage.width = inside.right;
    oImage.height = inside.bottom;
    RECT placed;
    GetWindowRect(iFrame, &placed);
    if (oImage.width <= 0 || oImage.height <= 0)
        return false;
    BITMAPINFO format = {};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), oImage.width, -oImage.height, 1, 32, BI_RGB};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool captured = memory && bitmap;
    if (captured) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        const POINT corner = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
        POINT at = {0, 0};
        ClientToScreen(page, &at);
        // Each time the next part that is not yet taken is moved to the display's edge, and what is in sight is
        // copied. Only that: a source beyond the screen fails the whole copy.
        for (int top = 0; captured && top < oImage.height;) {
            RECT now = {};
            for (int left = 0; captured && left < oImage.width; left = now.right) {
                if (left > 0 || top > 0) {
                    const POINT wanted = {left > 0 ? corner.x - left : at.x, top > 0 ? corner.y - top : at.y};
                    RECT frame;
                    GetWindowRect(iFrame, &frame);
                    POINT is = {0, 0};
                    ClientToScreen(page, &is);
                    SetWindowPos(iFrame, nullptr, frame.left + wanted.x - is.x, frame.top + wanted.y - is.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
                    captured = WaitUntilPainted(iFrame);
                }
                now = GetShownPart(page);
                POINT origin = {now.left, now.top};
                ClientToScreen(page, &origin);
                // A frame that the window manager kept from moving leaves a part out.
                captured = captured && now.left <= left && now.top <= top && now.right > left && now.bottom > top &&
                           BitBlt(memory, now.left, now.top, now.right - now.left, now.bottom - now.top, screen,
                                  origin.x, origin.y, SRCCOPY);
            }
            top = now.bottom;
        }
        SetWindowPos(iFrame, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        GdiFlush();
        SelectObject(memory, old);
    }
    if (captured) {
        const auto* pixels = static_cast<const std::uint8_t*>(bits);
        const std::size_t count = static_cast<std::size_t>(oImage.width) * oImage.height;
        oImage.pixels.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            oImage.pixels[i * 3] = pixels[i * 4 + 2];
            oImage.pixels[i * 3 + 1] = pixels[i * 4 + 1];
            oImage.pixels[i * 3 + 2] = pixels[i * 4];
        }
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return captured;
}

void RunMessageLoop(IPropertyPage& iPage)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (iPage.TranslateAccelerator(&message) == S_OK)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

/// The name under which a class is registered, as hosts list it.
std::wstring RegisteredName(const CLSID& iClass)
{
    wchar_t id[64] = {};
    StringFromGUID2(iClass, id, 64);
    wchar_t name[256] = {};
    DWORD size = sizeof name;
    const std::wstring key = std::wstring(L"CLSID\\") + id;
    return RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, name, &size) == ERROR_SUCCESS
               ? name
               : L"";
}

/// A message box that the GUI thread shows.
struct SMessageBox {
    HWND window = nullptr;
    std::string text;       ///< its title and its text
    bool isReport = false;  ///< it informs or warns, rather than saying that something failed
};

/// A window's whole text, however long.
std::string GetText(HWND iWindow)
{
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(iWindow), 0)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(std::max(GetWindowTextA(iWindow, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

BOOL CALLBACK ReadMessageBox(HWND iWindow, LPARAM iFound)
{
    char name[32] = {};
    GetClassNameA(iWindow, name, sizeof name);
    if (std::string_view(name) != "#32770" || !IsWindowVisible(iWindow))
        return TRUE;
    auto& found = *reinterpret_cast<SMessageBox*>(iFound);
    found.window = iWindow;
    found.text = GetText(iWindow);
    const HICON reports[] = {LoadIcon(nullptr, IDI_INFORMATION), LoadIcon(nullptr, IDI_WARNING)};
    for (HWND child = GetWindow(iWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetClassNameA(child, name, sizeof name);
        if (std::string_view(name) != "Static")
            continue;
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            // The box is busy in its own loop, which answers at once; the timeout only guards against a stuck one.
            DWORD_PTR icon = 0;
            SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 1000, &icon);
            found.isReport =
                std::find(std::begin(reports), std::end(reports), reinterpret_cast<HICON>(icon)) != std::end(reports);
        } else if (const std::string line = GetText(child); !line.empty()) {
            found.text += ": " + line;
        }
    }
    return FALSE;
}

/// The message box that the GUI thread shows, or one without a window.
SMessageBox FindMessageBox(DWORD iThread)
{
    SMessageBox found;
    EnumThreadWindows(iThread, &ReadMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool OpenEditor(const std::string& iDll, const std::filesystem::path& iScreenshot,
                const std::function<bool(CPluginGraph&, std::string&)>& iSetUp, std::string& oError)
{
    const std::wstring dll = ToWindowsPath(iDll);
    CLSID filter;
    CPluginGraph graph;
    if (!RegisterDll(dll, true, oError) || !FindPluginClass(dll, filter, oError) ||
        !graph.CreatePlugin(filter, oError) || (iSetUp && !iSetUp(graph, oError)))
        return false;

    TComPtr<ISpecifyPropertyPages> pages;
    if (FAILED(graph.GetPlugin()->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()))) {
        oError = "the plug-in has no property pages";
        return false;
    }
    CAUUID ids = {};
    HRESULT result = pages->GetPages(&ids);
    if (FAILED(result) || ids.cElems == 0) {
        CoTaskMemFree(ids.pElems);
        oError = FAILED(result) ? Describe("asking for the property pages", result) : "the plug-in has no pages";
        return false;
    }
    TComPtr<IPropertyPage> page;
    result = CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid());
    CoTaskMemFree(ids.pElems);
    if (FAILED(result)) {
        oError = Describe("creating the property page", result);
        return false;
    }

    CFrame frame;
    CPageSite site(*page.Get(), frame);
    IUnknown* plugin = graph.GetPlugin();
    if (FAILED(result = page->SetPageSite(&site))) {
        oError = Describe("giving the page its site", result);
        return false;
    }
    CPageSession session(*page.Get());
    if (FAILED(result = page->SetObjects(1, &plugin))) {
        oError = Describe("giving the page the plug-in", result);
        return false;
    }
    SIZE size;
    std::wstring title;
    if (!GetPageSize(*page.Get(), size, &title)) {
        oError = "the page gives no size";
        return false;
    }
    // The page's own title, if it has one, names the tab of a host's dialog; the frame names the plug-in.
    if (title.empty())
        title = RegisteredName(filter);
    if (!frame.Create(title, size, oError))
        return false;
    const RECT inside = {0, 0, size.cx, size.cy};
    if (FAILED(result = page->Activate(frame.Get(), &inside, FALSE))) {
        oError = Describe("activating the page", result);
        return false;
    }
    session.SetActive();
    if (FAILED(result = page->Show(SW_SHOW))) {
        oError = Describe("showing the page", result);
        return false;
    }
    ShowWindow(frame.Get(), SW_SHOW);
    SetForegroundWindow(frame.Get());
    UpdateWindow(frame.Get());

    if (iScreenshot.empty()) {
        RunMessageLoop(*page.Get());
        return true;
    }
    SRgbImage image;
    if (!WaitUntilPainted(frame.Get())) {
        oError = "the page did not finish painting";
        return false;
    }
    if (!Capture(frame.Get(), image)) {
        oError = "cannot read the page from the display";
        return false;
    }
    return WritePngFile(iScreenshot, image, oError);
}

}  // namespace

bool RunEditor(const std::string& iDll, const std::filesystem::path& iScreenshot, std::string& oError,
               const std::function<bool(CPluginGraph&, std::string&)>& iSetUp)
{
    bool opened = false;
    std::atomic<bool> done = false;
    std::atomic<DWORD> thread = 0;
    std::thread gui([&] {
        thread = GetCurrentThreadId();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        try {
            opened = OpenEditor(iDll, iScreenshot, iSetUp, oError);
        } catch (const std::exception& iError) {
            oError = iError.what();
        }
        CoUninitialize();
        done = true;
    });
    // Nobody is there to answer a message box of the editor's while it is photographed. A report that informs or
    // warns is answered, as its reader would, and the picture is taken after it; a message that something failed
    // ends the program.
    HWND answered = nullptr;
    while (!iScreenshot.empty() && !done) {
        Sleep(100);
        const SMessageBox message = FindMessageBox(thread);
        if (!message.window || message.window == answered)
            continue;
        if (!message.isReport) {
            std::fprintf(stderr, "the editor shows a message instead of opening: %s\n", message.text.c_str());
            std::fflush(stdout);
            std::fflush(stderr);
            // ExitProcess would kill the GUI thread inside the box's loop and then run the DLLs' detach code, which
            // unregisters the skin's window classes: under Wine the killed thread can hold the lock of the window
            // manager for good, and the host then never ends. Nothing is left to write, so no detach code runs.
            TerminateProcess(GetCurrentProcess(), 1);
        }
        std::fprintf(stderr, "the editor shows a message, answered with OK: %s\n", message.text.c_str());
        PostMessageA(message.window, WM_COMMAND, IDOK, 0);
        answered = message.window;
    }
    gui.join();
    return opened;
}

}  // namespace Tools::DXHost
