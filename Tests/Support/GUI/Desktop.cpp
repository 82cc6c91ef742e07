/*
 * Gives tests a real host window, a message loop they can step, and ways to look at the result:
 * pixels, class names, texts and tooltips. Nothing runs in the background: windows paint and react
 * to posted messages while PumpMessages or PumpUntil runs on the calling thread. The host window
 * and the screenshot pump for themselves, so that what follows sees a settled state.
 */
#include "Tests/Support/GUI/Desktop.h"

#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Vireo::Testing {

namespace {

// Takes the parent's client size once, on construction, and does not follow later changes of it.
class CWhiteWidget : public GUI::CCustomWidget {
public:
    explicit CWhiteWidget(HWND iParent)
    {
        SetSize(GUI::GetWindowClientSize(iParent));
        CreateChildWindow(iParent, {});
    }
    ~CWhiteWidget() override { DestroySilently(); }

    Graphics::I2DGraphics* GetGraphics() override { return &mBackground; }

private:
    Graphics::CColorDrawer mBackground{Graphics::kWhite};
};

// Only queued messages are filtered by this. CMouse sends its moves straight to the window
// procedure, so they never pass through the loop that drops these.
bool IsFromThePointer(UINT iMessage)
{
    return iMessage == WM_MOUSEMOVE || iMessage == WM_MOUSELEAVE || iMessage == WM_MOUSEHOVER;
}

}  // namespace

void PumpMessages()
{
    // Timers that are always due must not keep a slow machine here.
    constexpr int kMaxTimerMessages = 100;
    int timerMessages = 0;
    // The timer limit is tested before PeekMessageA removes anything, so a message is not taken
    // from the queue and then lost.
    for (MSG message; timerMessages < kMaxTimerMessages && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        timerMessages += message.message == WM_TIMER;
        if (IsFromThePointer(message.message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpUntil(const std::function<bool()>& iCondition)
{
    const ULONGLONG deadline = GetTickCount64() + 5000;
    // The condition is tested after each pump and before the deadline, so one that comes true in
    // the last round still counts.
    for (PumpMessages(); !iCondition(); PumpMessages()) {
        if (GetTickCount64() > deadline)
            return false;
        // Wakes early for new messages; the 5 ms limit lets conditions that no message announces
        // be polled too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

CHostWindow::CHostWindow(const Core::C2DSize& iClientSize)
{
    const WNDCLASSA hostClass{.lpfnWndProc = &DefWindowProcA,
                              .hInstance = GetModuleHandleA(nullptr),
                              .hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                              .lpszClassName = "TestHost"};
    // The result is ignored because a second host window finds the class already registered, and
    // can use it. A real failure shows when the window is created.
    RegisterClassA(&hostClass);
    // Unframed, the window is none of the window manager's business, so its place and its focus are settled at once.
    mWindow = CreateWindowExA(0, hostClass.lpszClassName, "Host", WS_POPUP | WS_CLIPCHILDREN, 20, 30, iClientSize.width,
                              iClientSize.height, nullptr, nullptr, hostClass.hInstance, nullptr);
    if (!mWindow)
        throw std::runtime_error("cannot create the host window");
    ShowWindow(mWindow, SW_SHOWNOACTIVATE);
    SetForegroundWindow(mWindow);
    SetFocus(mWindow);
    PumpMessages();
}

CHostWindow::~CHostWindow()
{
    // Takes the child windows along, so the window of mWidget is gone before the member itself is
    // destroyed after this body.
    DestroyWindow(mWindow);
    PumpMessages();
}

GUI::IWidget& CHostWindow::GetWidget()
{
    if (!mWidget)
        mWidget = std::make_unique<CWhiteWidget>(mWindow);
    return *mWidget;
}

CScreenshot::CScreenshot(HWND iWindow) : mSize(GUI::GetWindowClientSize(iWindow))
{
    PumpMessages();
    // At 32 bits a pixel fills one std::uint32_t and rows need no padding, which lets the bits be
    // copied as one run of width * height values.
    Graphics::CDIBBitmap bitmap(32, mSize);
    if (const auto surface = bitmap.CreateDrawSurface()) {
        // The top-level window's context is clipped by no sibling, and without DCX_USESTYLE by no child.
        const HWND topLevel = GUI::GetTopLevelWindow(iWindow);
        // Where the window's client area lies within the top-level window's, since the copy is
        // made from the latter's context.
        const auto origin = GUI::ScreenToClientPoint(topLevel, GUI::ClientToScreenPoint(iWindow, {}));
        const HDC window = GetDCEx(topLevel, nullptr, DCX_CACHE);
        BitBlt(surface->GetHDC(), 0, 0, mSize.width, mSize.height, window, origin.x, origin.y, SRCCOPY);
        ReleaseDC(topLevel, window);
    }
    // Without bits mPixels stays empty, and GetPixel then throws from at().
    if (const auto* const pixels = static_cast<const std::uint32_t*>(bitmap.GetBits()))
        mPixels.assign(pixels, pixels + mSize.width * mSize.height);
}

Graphics::CColor CScreenshot::GetPixel(const Core::C2DPoint& iPoint) const
{
    if (!Core::C2DRectangle(mSize).Contains(iPoint))
        throw std::out_of_range("the point lies outside the screenshot");
    // Rows are stored from the bottom up. In a 400 x 300 shot, point (5, 0) is at 299 * 400 + 5 =
    // 119605, and (5, 299) at 5.
    return Graphics::FromPixel32(mPixels.at((mSize.height - 1 - iPoint.y) * mSize.width + iPoint.x));
}

// For example, (200, 220, 255) and (200, 255, 210) differ by 0, 35 and 45, which gives 45.
int GetColorDistance(const Graphics::CColor& iFirst, const Graphics::CColor& iSecond)
{
    return std::max({std::abs(iFirst.red - iSecond.red), std::abs(iFirst.green - iSecond.green),
                     std::abs(iFirst.blue - iSecond.blue)});
}

bool HasClassName(HWND iWindow, const char* iClassName)
{
    char name[256] = "";
    GetClassNameA(iWindow, name, sizeof name);
    return lstrcmpiA(name, iClassName) == 0;
}

// Searches depth first, below children that do not match as well; a match comes before those
// beneath it.
std::vector<HWND> FindChildWindows(HWND iParent, const char* iClassName, const char* iText)
{
    std::vector<HWND> found;
    for (const HWND child : GUI::GetChildWindows(iParent)) {
        if (HasClassName(child, iClassName) && (!iText || GUI::ReadWindowText(child) == iText))
            found.push_back(child);
        const std::vector<HWND> deeper = FindChildWindows(child, iClassName, iText);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

std::string GetTipText(HWND iTip)
{
    char shown[256] = {};
    TOOLINFOA tool{.cbSize = TTTOOLINFOA_V2_SIZE};
    // Fills in the window and id of the first tool, by which the next message finds its text. The
    // buffer is set only afterwards, as this call writes to the structure.
    SendMessageA(iTip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = shown;
    SendMessageA(iTip, TTM_GETTEXTA, sizeof shown, reinterpret_cast<LPARAM>(&tool));
    return shown;
}

std::vector<HWND> GetThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND iWindow, LPARAM ioWindows) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(ioWindows)->push_back(iWindow);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace Vireo::Testing
