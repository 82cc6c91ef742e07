#include "Vireo/GUI/Widgets/ScrollablePane.h"

#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

namespace Vireo::GUI::Widgets {

namespace {

/// All zero for a bar that was never set.
SCROLLINFO ReadBar(HWND iWindow, int iBar)
{
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
    GetScrollInfo(iWindow, iBar, &info);
    return info;
}

}  // namespace

CScrollablePane::CScrollablePane()
    : mHorizontal{SB_HORZ, WS_HSCROLL},
      mVertical{SB_VERT, WS_VSCROLL},
      mBackground(GetSystemColor(ESystemColor::kBackground))
{}

bool CScrollablePane::Create(IWidget& ioParent)
{
    return CreateChildWindow(ioParent.GetWindowHandle(), {});
}

void CScrollablePane::SetContentWidget(IWidget* ioContent)
{
    mContent = ioContent;
    mContentResized.Disconnect();
    if (ioContent) {
        mContentResized = ioContent->GetSizeChangedEventProvider().Connect([this] { UpdateScrollRanges(); });
        ioContent->SetParentWidget(*this);
    }
    UpdateScrollRanges();
}

void CScrollablePane::Enable(SBar& ioBar)
{
    ioBar.enabled = true;
    UpdateScrollRanges();
}

bool CScrollablePane::IsShowing(const SBar& iBar) const
{
    return HasWindowStyle(GetWindowHandle(), iBar.style);
}

// A bar that comes or goes resizes the client area, which brings the pane back here for the other bar.
void CScrollablePane::UpdateScrollRanges()
{
    const C2DSize content = mContentResized.IsConnected() ? mContent->GetSize() : C2DSize{};
    SetRange(mVertical, content.height, GetClientSize().height);
    SetRange(mHorizontal, content.width, GetClientSize().width);
    PlaceContent();
}

void CScrollablePane::SetRange(const SBar& iBar, int iContentLength, int iClientLength)
{
    if (!iBar.enabled || !IsCreated())
        return;
    const SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                          .fMask = SIF_RANGE | SIF_PAGE,
                          .nMax = iContentLength,
                          .nPage = static_cast<UINT>(iClientLength)};
    SetScrollInfo(GetWindowHandle(), iBar.id, &info, TRUE);
}

void CScrollablePane::ProcessNativeEvent(INativeEvent& ioEvent)
{
    const unsigned message = ioEvent.GetMessageId();
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        return OnScrollRequest(message == WM_HSCROLL ? mHorizontal : mVertical, LOWORD(ioEvent.GetWParam()));

    const Core::CLifetimeWatch watch = WatchLifetime();
    CWidget::ProcessNativeEvent(ioEvent);
    if (message == WM_SIZE && watch.IsAlive())
        UpdateScrollRanges();
}

void CScrollablePane::OnScrollRequest(const SBar& iBar, unsigned iRequest)
{
    const SCROLLINFO info = ReadBar(GetWindowHandle(), iBar.id);
    const std::int64_t page = info.nPage;
    const bool vertical = iBar.id == SB_VERT;
    switch (iRequest) {
    case SB_LINEUP:
        return ScrollLines(iBar, -1);
    case SB_LINEDOWN:
        return ScrollLines(iBar, 1);
    case SB_PAGEUP:
        return ScrollTo(iBar, info.nPos - page);
    case SB_PAGEDOWN:
        return ScrollTo(iBar, info.nPos + page);
    case SB_THUMBTRACK:
        return ScrollTo(iBar, info.nTrackPos);
    case SB_TOP:
        return ScrollTo(iBar, vertical ? info.nMin : info.nPos);
    case SB_BOTTOM:
        return ScrollTo(iBar, vertical ? info.nMax : info.nPos);
    }
}

void CScrollablePane::ScrollLines(const SBar& iBar, int iLines)
{
    ScrollTo(iBar, ReadBar(GetWindowHandle(), iBar.id).nPos + std::int64_t{iLines} * iBar.lineStep);
}

void CScrollablePane::ScrollTo(const SBar& iBar, std::int64_t iPosition)
{
    if (!iBar.enabled || !IsCreated())
        return;
    SetScrollPos(GetWindowHandle(), iBar.id, Core::ToCoordinate(iPosition), TRUE);
    PlaceContent();
    UpdateWindow(GetWindowHandle());
}

// The system keeps the bars within their ranges, also when a range shrinks; the content just follows them.
void CScrollablePane::PlaceContent()
{
    const HWND window = GetWindowHandle();
    if (mContentResized.IsConnected())
        mContent->SetPosition(-C2DPoint{ReadBar(window, SB_HORZ).nPos, ReadBar(window, SB_VERT).nPos});
}

CScrollablePane::CInput::CInput(CScrollablePane& ioPane)
    : CMouseTarget(&ioPane.CWidget::GetMouseTarget()),
      CKeyboardTarget(&ioPane.CWidget::GetKeyboardTarget()),
      mPane(ioPane)
{}

void CScrollablePane::CInput::OnMouseWheel(const IMouseWheelEvent& iEvent)
{
    if (mPane.HasVScrollBar())
        mPane.ScrollVertical(-iEvent.GetWheelSteps());
    else
        CMouseTarget::OnMouseWheel(iEvent);
}

bool CScrollablePane::CInput::AcceptsKey(const IKeyEvent& iEvent)
{
    using enum EKeyCode;
    const EKeyCode key = iEvent.GetKeyCode();
    const bool horizontal = key == kLeft || key == kRight;
    const bool vertical = key == kUp || key == kDown || key == kPageUp || key == kPageDown;
    return (horizontal && mPane.HasHScrollBar()) || (vertical && mPane.HasVScrollBar()) ||
           CKeyboardTarget::AcceptsKey(iEvent);
}

void CScrollablePane::CInput::OnKeyDown(const IKeyEvent& iEvent)
{
    switch (iEvent.GetKeyCode()) {
    case EKeyCode::kUp:
        return mPane.ScrollVertical(-iEvent.GetRepeatCount());
    case EKeyCode::kDown:
        return mPane.ScrollVertical(iEvent.GetRepeatCount());
    case EKeyCode::kLeft:
        return mPane.ScrollHorizontal(-iEvent.GetRepeatCount());
    case EKeyCode::kRight:
        return mPane.ScrollHorizontal(iEvent.GetRepeatCount());
    case EKeyCode::kPageUp:
        return mPane.OnScrollRequest(mPane.mVertical, SB_PAGEUP);
    case EKeyCode::kPageDown:
        return mPane.OnScrollRequest(mPane.mVertical, SB_PAGEDOWN);
    default:
        return CKeyboardTarget::OnKeyDown(iEvent);
    }
}

}  // namespace Vireo::GUI::Widgets
