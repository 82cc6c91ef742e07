#include "Vireo/GUI/Widgets/Tooltip.h"

#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/Font.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Vireo::GUI::Widgets {

namespace {

/// Any maximum makes the control break its text at line ends.
constexpr int kMaxTipWidth = 4096;

/// The whole window is the tool.
TOOLINFOA DescribeTool(HWND iWindow, const char* iText)
{
    return {.cbSize = TTTOOLINFOA_V2_SIZE,
            .uFlags = TTF_IDISHWND | TTF_TRANSPARENT,
            .hwnd = iWindow,
            .uId = reinterpret_cast<UINT_PTR>(iWindow),
            .lpszText = const_cast<char*>(iText ? iText : "")};
}

/// What the control starts with: the initial delay is the double-click time, the reshow delay a fifth of it and the
/// time shown ten times it.
struct SSystemDelays {
    int initial = static_cast<int>(GetDoubleClickTime());
    int reshow = initial / 5;
    int autoPop = initial * 10;
};

/// The control takes the low 16 bits of a time, so -1 would be 65,535 ms, not its default: a negative time is sent as
/// the system's own.
LPARAM ToTipTime(int iTimeMs, int iSystemMs)
{
    return std::clamp(iTimeMs < 0 ? iSystemMs : iTimeMs, 0, 32767);
}

/// From the flags that come with a mouse message.
bool IsAnyButtonHeld(WPARAM iFlags)
{
    return (iFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

/// What a plain tip keeps between its frame and its text, beside the margins that it is given.
constexpr int kTextInset = 2;

/// The flags with which the control breaks and draws the text of a plain tip.
constexpr UINT kTipTextFormat = DT_EXPANDTABS | DT_NOPREFIX | DT_WORDBREAK;

/// The rows of text whose ink is looked at; the lines of a tip that reach beyond them are taken as measured.
constexpr int kMaxInkRows = 256;

/// Where the ink of the text ends when it is drawn unclipped in the rectangle that it measured. Some systems draw a
/// font of some sizes a few pixels wider than they measure it, and the control, which measures the same way, cuts the
/// end of its last word off.
LONG MeasureInkRight(HDC iReference, const char* iText, const RECT& iMeasured)
{
    // Room beside the measured width for a line drawn wider than it, as much as the line is tall.
    const int height = std::min(static_cast<int>(iMeasured.bottom), kMaxInkRows);
    const Core::C2DSize size{static_cast<int>(iMeasured.right) + height, height};
    Graphics::CDIBBitmap bitmap(32, size);
    const std::unique_ptr<Graphics::IDrawSurface> surface = bitmap.CreateDrawSurface();
    if (!surface || size.height <= 0)
        return iMeasured.right;
    const HDC dc = surface->GetHDC();
    const HGDIOBJ previous = SelectObject(dc, GetCurrentObject(iReference, OBJ_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT text = iMeasured;
    DrawTextA(dc, iText, -1, &text, kTipTextFormat | DT_NOCLIP);
    SelectObject(dc, previous);
    GdiFlush();
    // The new pixels are black.
    const auto* const pixels = static_cast<const std::uint32_t*>(bitmap.GetBits());
    for (int x = size.width - 1; pixels && x >= iMeasured.right; --x)
        for (int y = 0; y < size.height; ++y)
            if ((pixels[y * size.width + x] & 0xFFFFFF) != 0)
                return x + 1;
    return iMeasured.right;
}

/// The window size that shows the whole text of a plain tip: the text measured in the font that the tip draws with,
/// broken at line ends as the tip breaks it, and as wide as its ink reaches, the tip's inset and margins around it,
/// and the frame.
SIZE MeasurePlainTip(HWND iTip, const char* iText)
{
    RECT text{0, 0, kMaxTipWidth, 0};
    if (const HDC dc = GetDC(iTip)) {
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(iTip, WM_GETFONT, 0, 0)));
        DrawTextA(dc, iText, -1, &text, kTipTextFormat | DT_CALCRECT);
        text.right = MeasureInkRight(dc, iText, text);
        SelectObject(dc, previous);
        ReleaseDC(iTip, dc);
    }
    RECT margin{};
    SendMessageA(iTip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    RECT frame{0, 0, text.right - text.left + 2 * kTextInset + margin.left + margin.right,
               text.bottom - text.top + 2 * kTextInset + margin.top + margin.bottom};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(iTip, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(iTip, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

/// Grows a plain tip that the control sizes to fit its text, and keeps it on the screen that it shows on.
void FitPlainTip(HWND iTip, const char* iText, WINDOWPOS& ioPosition)
{
    if ((ioPosition.flags & SWP_NOSIZE) || !iText || !*iText)
        return;
    const SIZE needed = MeasurePlainTip(iTip, iText);
    if (needed.cx <= ioPosition.cx && needed.cy <= ioPosition.cy)
        return;
    ioPosition.cx = std::max(ioPosition.cx, static_cast<int>(needed.cx));
    ioPosition.cy = std::max(ioPosition.cy, static_cast<int>(needed.cy));
    if (ioPosition.flags & SWP_NOMOVE)
        return;
    MONITORINFO monitor{.cbSize = sizeof monitor};
    if (GetMonitorInfoA(MonitorFromPoint({ioPosition.x, ioPosition.y}, MONITOR_DEFAULTTONEAREST), &monitor))
        ioPosition.x = std::max(std::min(ioPosition.x, static_cast<int>(monitor.rcWork.right) - ioPosition.cx),
                                static_cast<int>(monitor.rcWork.left));
}

}  // namespace

CTooltipBase::CTooltipBase(const Core::TIConstValue<const char*>& iText, ETooltipStyle iStyle)
    : mText(iText),
      mStyle(iStyle),
      mFont(std::make_unique<Graphics::CFont>(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))),
      mOnTextChanged(iText.GetValueChangedEventProvider().Connect([this] { UpdateText(); }))
{}

bool CTooltipBase::Create(IWidget& ioOwner)
{
    return CreateForOwner(ioOwner, ioOwner.GetWindowHandle());
}

bool CTooltipBase::CreateInLightWidget(ILightWidget& ioOwner)
{
    const IWidget* const host = ioOwner.GetHostWidget();
    if (!host || !CreateForOwner(ioOwner, host->GetWindowHandle()))
        return false;
    // The mouse can leave a light widget without leaving the window.
    mOwnerConnections += ioOwner.GetMouseOverChangedEventProvider().Connect([this, &ioOwner] {
        if (!ioOwner.IsMouseOver())
            HideAndRearm();
    });
    // A window that the widget opens, such as a box to type its value in, takes the keys from it, and must not lie
    // under the tip.
    mOwnerConnections += ioOwner.GetFocusChangedEventProvider().Connect([this, &ioOwner] {
        if (!ioOwner.HasFocus())
            HideAndRearm();
    });
    return true;
}

bool CTooltipBase::CreateForOwner(IWidgetBase& ioOwner, HWND iToolWindow)
{
    Destroy();
    mOwnerConnections.Disconnect();
    SetVisible(false);
    mToolWindow = iToolWindow;
    if (!iToolWindow || (!mWindowOnFirstHover && !MakeWindow()))
        return false;
    mOwnerConnections +=
        ioOwner.GetEventProvider().Connect([this](const IEvent& iEvent) { OnOwnerEvent(iEvent.GetNativeEvent()); });
    ioOwner.SetFocusOnClick(true);
    return true;
}

bool CTooltipBase::MakeWindow()
{
    const DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | (mStyle == ETooltipStyle::kBalloon ? TTS_BALLOON : 0);
    if (!IsWindow(mToolWindow) || !CreateSystemClassWindow(TOOLTIPS_CLASSA, {style}, mToolWindow))
        return false;
    if (mFontIsSet)
        SendFont(mFont.get());
    const TOOLINFOA tool = DescribeTool(mToolWindow, "No text");
    Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    UpdateText();
    Send(TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    if (mDelay)
        SetDelay(*mDelay);
    if (mShowTime)
        SetShowTime(*mShowTime);
    if (mTextColor)
        SetTextColor(*mTextColor);
    if (mBackgroundColor)
        SetBackgroundColor(*mBackgroundColor);
    return true;
}

void CTooltipBase::Detach()
{
    // Only the end of a window ends the listening: making one clears what came before it, and a tip that waits for
    // its first hover has none yet.
    if (IsCreated())
        mOwnerConnections.Disconnect();
    CWidget::Detach();
}

CTooltipBase::EPreFilter CTooltipBase::PreFilterNativeEvent(INativeEvent& ioEvent)
{
    // The control measures its text itself, and under some systems cuts the end of it off by a few pixels.
    if (ioEvent.GetMessageId() == WM_WINDOWPOSCHANGING && mStyle == ETooltipStyle::kPlain && ioEvent.GetLParam())
        FitPlainTip(GetWindowHandle(), mText.GetValue(), *reinterpret_cast<WINDOWPOS*>(ioEvent.GetLParam()));
    return CWidget::PreFilterNativeEvent(ioEvent);
}

void CTooltipBase::SetDelay(int iDelayMs)
{
    mDelay = iDelayMs;
    const SSystemDelays system;
    Send(TTM_SETDELAYTIME, TTDT_INITIAL, ToTipTime(iDelayMs, system.initial));
    Send(TTM_SETDELAYTIME, TTDT_RESHOW, ToTipTime(iDelayMs, system.reshow));
}

void CTooltipBase::SetShowTime(int iTimeMs)
{
    mShowTime = iTimeMs;
    Send(TTM_SETDELAYTIME, TTDT_AUTOPOP, ToTipTime(iTimeMs, SSystemDelays{}.autoPop));
}

void CTooltipBase::SetTextColor(const Graphics::CColor& iColor)
{
    mTextColor = iColor;
    Send(TTM_SETTIPTEXTCOLOR, ToColorRef(iColor));
}

void CTooltipBase::SetBackgroundColor(const Graphics::CColor& iColor)
{
    mBackgroundColor = iColor;
    Send(TTM_SETTIPBKCOLOR, ToColorRef(iColor));
}

void CTooltipBase::SetFont(const Graphics::IFont& iFont)
{
    mFontIsSet = true;
    ReplaceFont(mFont, iFont);
}

const Graphics::IFont& CTooltipBase::GetFont()
{
    // A copy, since the control's own font dies with the window. A font that was set stays: the window uses it.
    if (const auto handle = reinterpret_cast<HFONT>(Send(WM_GETFONT)); handle && !mFontIsSet)
        mFont = std::make_unique<Graphics::CFont>(Graphics::ReadFontDescription(handle));
    return *mFont;
}

void CTooltipBase::UpdateText()
{
    if (!IsCreated() || !mOnTextChanged.IsConnected())
        return;
    const TOOLINFOA tool = DescribeTool(mToolWindow, mText.GetValue());
    Send(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CTooltipBase::OnOwnerEvent(const INativeEvent& iEvent)
{
    switch (iEvent.GetMessageId()) {
    case WM_MOUSEMOVE:
        if (!IsCreated() && !MakeWindow())
            break;
        // A release that the owner never saw ends the press as well.
        if (mHiddenByPress && !IsAnyButtonHeld(iEvent.GetWParam()))
            EndPress();
        if (!mHiddenByPress)
            RelayMouseMove(mToolWindow);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (mShowOnClick) {
            Send(TTM_ACTIVATE, TRUE);
            RelayMouseMove(mToolWindow);
        } else {
            // A drag must see what lies around it, wherever the mouse goes until the release.
            mHiddenByPress = true;
            Hide();
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // The drag goes on while another button is still held.
        if (!mHiddenByPress || !IsAnyButtonHeld(iEvent.GetWParam()))
            EndPress();
        break;
    case WM_MOUSELEAVE:
        HideAndRearm();
        break;
    }
}

void CTooltipBase::RelayMouseMove(HWND iWindow)
{
    const MSG move{iWindow, WM_MOUSEMOVE};
    Send(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void CTooltipBase::Hide()
{
    // A move outside the tool also stops a tip that is still waiting for its delay.
    RelayMouseMove(GetDesktopWindow());
    Send(TTM_ACTIVATE, FALSE);
}

void CTooltipBase::HideAndRearm()
{
    Hide();
    if (!mHiddenByPress)
        Send(TTM_ACTIVATE, TRUE);
}

void CTooltipBase::EndPress()
{
    mHiddenByPress = false;
    Send(TTM_ACTIVATE, TRUE);
}

}  // namespace Vireo::GUI::Widgets
