/*
 * Answers questions about a widget's size, position and neighbours from its window, and turns
 * changes into window calls. The setters store the requested size or position first, so that the
 * value is kept while there is no window. Child windows are measured with their frame, top-level
 * ones by their client area, and the code converts between the two wherever a size is set or read.
 */
#include "Vireo/GUI/Native/WidgetRoot.h"

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Native/WidgetAdapter.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/GDI/Conversions.h"

#include <windows.h>

namespace Vireo::GUI {

namespace {

// Walks the live list of child windows and holds nothing but handles, so windows created, moved or
// destroyed during the walk affect it.
class CWidgetIterator : public Containers::TI2WaysIterator<IWidget> {
public:
    explicit CWidgetIterator(HWND iParent) : mParent(iParent), mCurrent(GetWindow(iParent, GW_CHILD)) {}

    // Covers both a null handle, past either end, and a current window that has been destroyed.
    // GetValue must not be called in this state.
    bool IsEnd() const override { return !IsWindow(mCurrent); }
    void MoveToBegin() override { mCurrent = GetWindow(mParent, GW_CHILD); }
    void MoveToLast() override { mCurrent = GetWindow(GetWindow(mParent, GW_CHILD), GW_HWNDLAST); }
    void MoveToEnd() override { mCurrent = nullptr; }
    void MoveNext() override { mCurrent = GetWindow(mCurrent, GW_HWNDNEXT); }
    void MovePrevious() override { mCurrent = GetWindow(mCurrent, GW_HWNDPREV); }
    const IWidget& GetValue() const override { return *GetWidgetFromHandle(mCurrent); }
    IWidget& GetValue() override { return *GetWidgetFromHandle(mCurrent); }

private:
    HWND mParent;
    HWND mCurrent;
};

C2DSize AddFrame(HWND iWindow, const C2DSize& iClientSize)
{
    RECT bounds = Graphics::ToRECT(C2DRectangle(iClientSize));
    // Grows the rectangle outwards from (0, 0), so its corner turns negative and only its size is
    // of use. With borders of 8 and a top of 31, a client area of 300 x 200 becomes 316 x 239.
    AdjustWindowRectEx(&bounds, GetWindowLongA(iWindow, GWL_STYLE), GetMenu(iWindow) != nullptr,
                       GetWindowLongA(iWindow, GWL_EXSTYLE));
    return Graphics::FromRECT(bounds).GetSize();
}

}  // namespace

IWidget* FindWidget(HWND iWindow)
{
    // The role justifies the cast: the constructor of CWidgetRoot registers under kWidget, so no
    // unrelated class may use that role. Null stays null.
    return static_cast<CWidgetRoot*>(CNativeObject::Find(iWindow, CNativeObject::ERole::kWidget));
}

CWidgetRoot::CWidgetRoot() : CNativeObject(ERole::kWidget) {}

bool CWidgetRoot::IsChild() const
{
    return IsChildWindow(GetWindowHandle());
}

HWND CWidgetRoot::GetOwnerWindowHandle() const
{
    return GetTopLevelWindow(GetWindowHandle());
}

IWidget* CWidgetRoot::GetParentWidget() const
{
    return GetWidgetFromHandle(GetParentWindow(GetWindowHandle()));
}

void CWidgetRoot::SetParentWidget(IWidget& ioParent)
{
    // Does nothing for a top-level window, or while the new parent has no window.
    if (IsChild() && ioParent.IsCreated())
        SetParent(GetWindowHandle(), ioParent.GetWindowHandle());
}

std::unique_ptr<Containers::TI2WaysIterator<IWidget>> CWidgetRoot::CreateChildrenIterator() const
{
    return std::make_unique<CWidgetIterator>(GetWindowHandle());
}

void CWidgetRoot::PlaceAbove(const IWidget& iSibling)
{
    // Being above a sibling means being right behind the window that precedes it in the z-order.
    PlaceWindowBehind(GetWindowHandle(), GetWindow(iSibling.GetWindowHandle(), GW_HWNDPREV));
}

bool CWidgetRoot::IsTabStop() const
{
    return HasWindowStyle(GetWindowHandle(), WS_TABSTOP);
}

void CWidgetRoot::SetTabStop(bool iTabStop)
{
    SetWindowStyle(GetWindowHandle(), WS_TABSTOP, iTabStop);
}

C2DSize CWidgetRoot::GetSize() const
{
    return IsChild() ? GetWindowSize(GetWindowHandle()) : GetClientSize();
}

void CWidgetRoot::SetSize(const C2DSize& iSize)
{
    mStoredSize = iSize;
    // GetSize and iSize are in the same terms, so they compare directly. Only the resize needs the
    // outer size, hence AddFrame for a top-level window.
    if (IsCreated() && iSize != GetSize())
        ResizeWindow(GetWindowHandle(), IsChild() ? iSize : AddFrame(GetWindowHandle(), iSize));
}

C2DRectangle CWidgetRoot::GetClientRect() const
{
    return IsChild() ? GetClientRectInWindow(GetWindowHandle()) : C2DRectangle(GetClientSize());
}

C2DPoint CWidgetRoot::GetPosition() const
{
    // Before creation this gives the stored position, even for a widget that will become a
    // top-level window.
    return IsCreated() && !IsChild() ? C2DPoint{} : GetWindowPosition();
}

void CWidgetRoot::SetPosition(const C2DPoint& iPosition)
{
    mStoredPosition = iPosition;
    // A top-level window is not moved; the position is only stored.
    if (IsChild() && iPosition != GetPosition())
        MoveWindowTo(GetWindowHandle(), iPosition);
}

C2DPoint CWidgetRoot::GetWindowPosition() const
{
    return IsCreated() ? GetWindowBoundsInParent(GetWindowHandle()).GetPosition() : mStoredPosition;
}

C2DPoint CWidgetRoot::GetScreenPosition() const
{
    return IsCreated() ? GetWindowOrigin(GetWindowHandle()) : mStoredPosition;
}

bool CWidgetRoot::HitTest(const C2DPoint& iScreenPoint) const
{
    // Asks the window itself, so its own hit testing decides. CWidget answers HTTRANSPARENT where
    // it does not accept the mouse, and that counts as a miss here.
    return IsCreated() && SendMessageA(GetWindowHandle(), WM_NCHITTEST, 0, PackPoint(iScreenPoint)) != HTTRANSPARENT;
}

}  // namespace Vireo::GUI
