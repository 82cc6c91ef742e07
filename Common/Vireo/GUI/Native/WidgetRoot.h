#pragma once

#include "Vireo/GUI/Input/WidgetMouseState.h"
#include "Vireo/GUI/Native/NativeObject.h"

namespace Vireo::GUI {

/// A native widget's geometry and its place among other windows. Without a window, operations use the stored state.
class CWidgetRoot : public CNativeObject, public CWidgetMouseState, public virtual IWidget {
public:
    HWND GetOwnerWindowHandle() const override;
    IWidget* GetParentWidget() const override;
    void SetParentWidget(IWidget& ioParent) override;
    std::unique_ptr<Containers::TI2WaysIterator<IWidget>> CreateChildrenIterator() const override;
    void PlaceAbove(const IWidget& iSibling) override;
    bool IsTabStop() const override;
    void SetTabStop(bool iTabStop) override;

    /// A widget that stands for a top-level window is its client area: it lies at (0, 0), has no frame and stays put.
    C2DSize GetSize() const override;
    void SetSize(const C2DSize& iSize) override;
    C2DRectangle GetClientRect() const override;
    C2DPoint GetPosition() const override;
    void SetPosition(const C2DPoint& iPosition) override;

    C2DPoint GetWindowPosition() const override;
    C2DPoint GetScreenPosition() const override;
    C2DPoint GetPositionInSystemWindow() const override { return GetWindowPosition(); }
    bool HitTest(const C2DPoint& iScreenPoint) const override;

protected:
    CWidgetRoot();

    bool IsChild() const;
};

/// The widget that a window already has, or null. GetWidgetFromHandle adapts a window that has none.
IWidget* FindWidget(HWND iWindow);

}  // namespace Vireo::GUI
