/*
 * Gives a widget a child window of its own and takes that window's messages through painting,
 * mouse handling and targets down to the default procedure. An invalidation first asks the pacer:
 * it either waits there or goes on to the base class and is marked with the painter. WM_PAINT runs
 * the painter and reports its start time to the pacer, whose timer message later releases what
 * waited. Code called on the way may end the widget, so its lifetime is watched across geometry
 * changes.
 */
#include "Vireo/GUI/Native/Widget.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/GUI/Interfaces/Window.h"
#include "Vireo/GUI/Native/WidgetAdapter.h"
#include "Vireo/GUI/Native/WidgetPainter.h"
#include "Vireo/GUI/Platform/Module.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/Resources/ResourcesManager.h"

#include <windows.h>

namespace Vireo::GUI {

CWidget::CWidget(EOffscreenType iOffscreenType) : mPainter(std::make_unique<CWidgetPainter>(*this, iOffscreenType))
{
    mCursor = CResourcesManager::CreateCursor(ECursor::kArrow);
}

CWidget::~CWidget()
{
    DestroySilently();
}

bool CWidget::CreateInWindow(IWindow& ioWindow)
{
    IWidget* const parent = GetWidgetFromHandle(ioWindow.GetWindowHandle());
    const bool created = parent && Create(*parent);
    ioWindow.SetContentWidget(*this);
    return created;
}

bool CWidget::CreateInLightWidget(ILightWidget& ioParent)
{
    IWidget* const host = ioParent.GetHostWidget();
    if (!host)
        return false;
    MoveBy(ioParent.GetPositionInSystemWindow());
    return Create(*host);
}

bool CWidget::CreateChildWindow(HWND iParent, const SChildWindowOptions& iOptions)
{
    // Double clicks are a style of the window class and not of the window, so each kind needs its
    // own class.
    const SWindowClass single{"::_Vireo_GUI_ChildWindowClass64_", iOptions.classStyle};
    const SWindowClass twice{"::_Vireo_GUI_DoubleClickChildWindowClass64_", iOptions.classStyle | CS_DBLCLKS};
    const std::uint32_t style = WS_CHILD | WS_CLIPSIBLINGS | (iOptions.clipChildren ? WS_CLIPCHILDREN : 0);
    return CreateToolkitWindow(iOptions.doubleClicks ? twice : single, {style}, iParent) && FinishCreation();
}

bool CWidget::CreateSystemClassWindow(const char* iClassName, const SWindowStyle& iStyle, HWND iParent)
{
    InitializeCommonControls();
    if (!CreateSystemWindow(iClassName, iStyle, iParent))
        return false;
    if (IsChild())
        SendFont(nullptr);
    return FinishCreation();
}

bool CWidget::FinishCreation()
{
    if (IsChild()) {
        constexpr UINT kOrderOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                                    SWP_NOOWNERZORDER | SWP_DEFERERASE | SWP_ASYNCWINDOWPOS;
        SetWindowPos(GetWindowHandle(), HWND_TOP, 0, 0, 0, 0, kOrderOnly);
        // The starting bounds let the first move invalidate the place that the window leaves.
        mLastBounds = GetWindowBoundsInParent(GetWindowHandle());
        // The window was made below its siblings, where the parts they cover were not invalid.
        Invalidate();
    }
    // Asked anew, since the calls above can run handlers that destroy the window.
    return IsCreated();
}

void CWidget::Detach()
{
    // The pacer needs the handle to stop its timer, so it comes before the base class detaches.
    // Clearing the rest lets a window created later start without the old one's buttons and
    // bounds.
    mPacer.Forget(GetWindowHandle());
    mPainter->DropOffscreen();
    mLastBounds = {};
    mHeldButtons = 0;
    mMouseOver = false;
    CWidgetBase::Detach();
}

std::intptr_t CWidget::Send(unsigned iMessage, std::uintptr_t iWParam, std::intptr_t iLParam) const
{
    return IsCreated() ? SendMessageA(GetWindowHandle(), iMessage, iWParam, iLParam) : 0;
}

void CWidget::SendFont(const Graphics::IFont* iFont) const
{
    const HGDIOBJ handle = iFont ? iFont->GetHandle() : GetStockObject(DEFAULT_GUI_FONT);
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

void CWidget::ReplaceFont(std::unique_ptr<Graphics::IFont>& ioFont, const Graphics::IFont& iNewFont) const
{
    // The control uses the previous font until it has been given the new one.
    const auto previous = std::exchange(ioFont, iNewFont.Clone());
    SendFont(ioFont.get());
}

void CWidget::SetSize(const C2DSize& iSize)
{
    CWidgetBase::SetSize(iSize);
    // Without a window no WM_SIZE comes, so the graphics get their size here; afterwards
    // FollowGeometry passes it on from the message.
    if (Graphics::I2DGraphics* const graphics = IsCreated() ? nullptr : GetGraphics())
        graphics->SetSize(iSize);
}

bool CWidget::IsTransparent() const
{
    if (!IsChild() || IsDestroying())
        return false;
    const Graphics::I2DGraphics* const graphics = const_cast<CWidget*>(this)->GetGraphics();
    return mOpacity < 1 || (graphics && graphics->IsTransparent());
}

void CWidget::InvalidateRect(const C2DRectangle& iArea)
{
    if (!mPacer.Hold(IsCreated() && !IsDestroying() ? GetWindowHandle() : nullptr, iArea))
        CWidgetBase::InvalidateRect(iArea);
}

void CWidget::InvalidateSystemRect(const C2DRectangle& iArea, bool iIncludeChildren)
{
    // Windows that overlap this one call this method directly, past the pacer, so the painter also
    // learns here of areas that InvalidateRect never saw.
    mPainter->MarkPending(iArea);
    CWidgetBase::InvalidateSystemRect(iArea, iIncludeChildren);
}

void CWidget::SetOffscreenType(EOffscreenType iType)
{
    mPainter->SetOffscreenType(iType);
}

bool CWidget::AcceptsMouseAt(const C2DPoint& iPoint)
{
    if (!IsFocusOnClick())
        return false;
    if (!IsTransparent() || GetCapture() == GetWindowHandle())
        return true;
    const Graphics::I2DGraphics* const graphics = GetGraphics();
    return !graphics || graphics->HitTest(iPoint);
}

void CWidget::ProcessNativeEvent(INativeEvent& ioEvent)
{
    const unsigned message = ioEvent.GetMessageId();
    if (message == WM_TIMER && ioEvent.GetWParam() == mPacer.GetTimer()) {
        // The base version is called, so the areas do not pass Hold a second time. If a shared
        // rest has grown meanwhile, EndRest returns nothing and arms the timer again.
        for (const C2DRectangle& area : mPacer.EndRest(GetWindowHandle()))
            CWidgetBase::InvalidateRect(area);
        return;
    }
    if (message == WM_MOVE || message == WM_SIZE) {
        const auto life = WatchLifetime();
        FollowGeometry(ioEvent);
        if (!life.IsAlive())
            return;
    }
    if (ProcessPainting(ioEvent) || PaintBehindControl(ioEvent) || ProcessMouse(ioEvent) ||
        DispatchToTargets(ioEvent, GetEventsTarget(), GetKeyboardTarget()))
        return;

    // Keys that nobody took are posted to the parent instead of reaching the default procedure, so
    // that the window around the widget can use them. Without a parent they are dropped.
    if (message != WM_KEYDOWN && message != WM_CHAR && message != WM_KEYUP)
        CallDefaultWindowProc(ioEvent);
    else if (const HWND parent = GetParentWindow(GetWindowHandle()))
        PostMessageA(parent, message, ioEvent.GetWParam(), ioEvent.GetLParam());
}

void CWidget::FollowGeometry(INativeEvent& ioEvent)
{
    if (IsChild()) {
        // When the window moves from x 10 to x 50, the parent repaints the area at 10, which
        // mLastBounds still held, and the widget repaints itself at 50.
        const C2DRectangle left = std::exchange(mLastBounds, GetWindowBoundsInParent(GetWindowHandle()));
        if (IWidget* const parent = IsShown() ? FindWidget(GetParentWindow(GetWindowHandle())) : nullptr)
            parent->InvalidateRect(left);
        InvalidateRect(C2DRectangle(GetClientSize()));
    }
    if (Graphics::I2DGraphics* const graphics = ioEvent.GetMessageId() == WM_SIZE ? GetGraphics() : nullptr)
        graphics->SetSize(CWin32SizeEvent(ioEvent).GetSize());
}

bool CWidget::ProcessPainting(INativeEvent& ioEvent)
{
    const unsigned message = ioEvent.GetMessageId();
    if (message != WM_PAINT && message != WM_ERASEBKGND && message != WM_PRINTCLIENT)
        return false;
    const Graphics::I2DGraphics* const graphics = IsDestroying() ? nullptr : GetGraphics();
    if (message == WM_PAINT && (graphics || IsTransparent())) {
        const CPaintPacer::Clock::time_point start = CPaintPacer::Clock::now();
        mPainter->Paint();
        mPacer.Painted(GetWindowHandle(), start);
        return true;
    }
    if (!graphics)
        return false;

    if (message == WM_PRINTCLIENT || mDrawBackground) {
        // An erase message that arrives while the graphics draw finds the flag off and draws
        // nothing; the old value returns at the end of the block.
        const Core::TScopedValue noNestedDrawing(mDrawBackground, false);
        CWidgetPainter::DrawGraphics(*graphics, GetClientSize(), reinterpret_cast<HDC>(ioEvent.GetWParam()));
    }
    // For WM_ERASEBKGND the result is 1 even when nothing was drawn: the background counts as
    // erased, and the default procedure does not fill it with the class brush before WM_PAINT.
    ioEvent.SetResult(message == WM_ERASEBKGND);
    return true;
}

bool CWidget::PaintBehindControl(INativeEvent& ioEvent)
{
    // Check boxes, radio buttons and group boxes fill their background with the brush that their parent gives.
    // Windows' themed ones ask for the parent's own drawing as well, and Wine's do not: this answer serves both.
    const unsigned message = ioEvent.GetMessageId();
    if ((message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) || IsDestroying() || !GetGraphics())
        return false;
    const auto control = reinterpret_cast<HWND>(ioEvent.GetLParam());
    const auto style = static_cast<std::uint32_t>(GetWindowLongA(control, GWL_STYLE));
    const std::uint32_t type = style & BS_TYPEMASK;
    // Check boxes, radio buttons and group boxes lie between the push buttons (0 and 1) and
    // BS_OWNERDRAW (11): BS_AUTOCHECKBOX is 3 and passes.
    const bool showsParent = type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type < BS_OWNERDRAW;
    char className[8] = {};
    GetClassNameA(control, className, sizeof className);
    // The class must be checked too, as the same style bits mean other things elsewhere: a static
    // control's SS_ICON is also 3.
    if (GetParentWindow(control) != GetWindowHandle() || lstrcmpiA(className, "Button") != 0 || !showsParent ||
        (style & BS_PUSHLIKE))
        return false;

    const auto context = reinterpret_cast<HDC>(ioEvent.GetWParam());
    mPainter->DrawBehindChild(control, context);
    SetBkMode(context, TRANSPARENT);
    // The hollow brush fills nothing, so the control's own erase leaves what was just drawn behind
    // it.
    ioEvent.SetResult(reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
    return true;
}

}  // namespace Vireo::GUI
