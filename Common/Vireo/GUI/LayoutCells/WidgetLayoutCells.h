#pragma once

#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/Layout/GroupLayoutCell.h"

namespace Vireo::GUI {

/// A group that moves, sizes, shows and hides a widget, and lays its children out inside it.
///
/// Automatic sizing starts off: without a fixed size, the cell takes the size that the widget has at the first layout.
/// The widget is borrowed. If it dies first, the cell goes on without it.
class CBaseWidgetLayoutCell : public Layout::CGroupLayoutCell {
public:
    /// Unlike hiding the cell, hiding its widget keeps its room. A widget is visible only in a shown cell.
    void SetWidgetVisible(bool iVisible);
    bool IsWidgetVisible() const { return mWidgetVisible; }

    void SetFixedSize(const C2DSize& iSize) override;
    void ComputeSize() override;
    void Arrange(const C2DPoint& iPosition) final;

protected:
    CBaseWidgetLayoutCell(IObject& ioWidget, int iHMargin, int iVMargin, int iSpacing, Layout::ELayoutType iType);

    bool HasWidget() const { return mWidgetLife.IsConnected(); }
    virtual void PlaceWidget(const C2DPoint& iPosition);

private:
    IObject& mObject;
    bool mWidgetVisible;
    bool mHasFixedSize = false;
    Core::CConnection mWidgetLife;
};

class CLightWidgetLayoutCell : public CBaseWidgetLayoutCell {
public:
    CLightWidgetLayoutCell(ILightWidget& ioWidget, int iHMargin, int iVMargin, int iSpacing, Layout::ELayoutType iType)
        : CBaseWidgetLayoutCell(ioWidget, iHMargin, iVMargin, iSpacing, iType)
    {}
};

/// The cell of a native widget: a frame the size of the window, around a content cell that fills the client area.
/// The constructor's settings and the operations declared here are the content's; all others are the frame's.
class CWidgetLayoutCell : public CBaseWidgetLayoutCell {
public:
    CWidgetLayoutCell(IWidget& ioWidget, int iHMargin, int iVMargin, int iSpacing, Layout::ELayoutType iType);
    ~CWidgetLayoutCell() override;

    Layout::ILayoutOptions* AddCell(Core::TOwnership<ILayoutCell>&& ioCell,
                                    const Layout::CLayoutOptions& iOptions = {}) override;
    /// Removes a child, and deletes it if it is owned.
    void DeleteCell(ILayoutCell& ioCell) { mContent.RemoveCell(ioCell, true); }
    void Clear() override { mContent.Clear(); }
    void SetInternalAlign(Layout::EHAlign iHAlign, Layout::EVAlign iVAlign) override;
    Layout::CGroupLayoutCell& GetContentCell() { return mContent; }

    /// For a widget made with CreateInLightWidget, whose cell counts from that light widget and not from the window.
    void SetLightHost(const ILightWidget* iHost);

protected:
    C2DSize GetAutoSize() const override;
    void PlaceWidget(const C2DPoint& iPosition) override;

private:
    IWidget& mWidget;
    Layout::CGroupLayoutCell mContent;
    const ILightWidget* mLightHost = nullptr;
    Core::CConnection mLightHostLife;
};

}  // namespace Vireo::GUI
