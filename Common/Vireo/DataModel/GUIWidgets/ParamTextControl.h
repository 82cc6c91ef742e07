/*
 * Declares a text drawing that follows a widget's state, and the widget that puts it together with
 * the knob's input handlers. The drawing hands painting and hit tests to its text drawer and keeps
 * its own size equal to the drawer's. The widget owns all the parts, which refer to each other, so
 * the order of its members matters.
 */
#pragma once

#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/DataModel/GUIWidgets/PushableWidgetState.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

#include <array>

namespace Vireo::DataModel::GUIWidgets {

/// A text in the colour of the widget's pushable state.
class CTextControlGraphics : public Graphics::C2DGraphicsBase {
public:
    CTextControlGraphics(const Core::TIConstValue<const char*>& iText, const CPushableWidgetState& iState);

    void SetStateTextColor(int iState, const Graphics::CColor& iColor);
    Graphics::CTextDrawer& GetTextDrawer() { return mDrawer; }

    /// The text drawer first, then this.
    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override
    {
        mDrawer.Draw(ioSurface, iUpdateRegion);
    }
    bool HitTest(const Core::C2DPoint& iPoint) const override { return mDrawer.HitTest(iPoint); }
    bool IsTransparent() const override { return mDrawer.IsTransparent(); }

private:
    void UpdateTextColor();
    // Calls the base directly: the override would set the drawer's size again, in answer to the
    // drawer's own size event.
    void FitToText() { C2DGraphicsBase::SetSize(mDrawer.GetSize()); }

    Graphics::CTextDrawer mDrawer;
    // Indexed by the numeric value of the state.
    std::array<Graphics::CColor, PushableWidget::kStatesCount> mColors{};
    // Not owned; it must outlive these graphics.
    const CPushableWidgetState& mState;
    // Declared last and so destroyed first, while the drawer that its callbacks use still exists.
    Core::CConnections mConnections;
};

/// A value text that is dragged, turned and typed as a knob is.
class CGUIParamTextControl : public GUI::CLightWidget {
public:
    CGUIParamTextControl(IParam& ioParam, bool iTransparent);
    ~CGUIParamTextControl() override;

    Controls::CParamControl& GetControl() { return mControl; }
    Controls::CParamTextViewer& GetTextViewer() { return mTextViewer; }
    CPushableWidgetState& GetState() { return mState; }
    void SetPixelRange(int iPixels);
    void SetHorizontal(bool iHorizontal) { mMouseControl.SetHorizontal(iHorizontal); }

    CTextControlGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseControl; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardControl; }

private:
    Controls::CParamControl mControl;
    // Built on the parameter itself and not on mControl; this class passes nothing between the
    // two.
    Controls::CParamTextViewer mTextViewer;
    CPushableWidgetState mState;
    // Holds on to the viewer and the state, so it must come after both.
    CTextControlGraphics mGraphics;
    // Comes after the control it tracks and before the opener and handlers that are given it.
    CGestureCaptures mGestures;
    CFineEditOpener mOpener;
    CParamKnobMouseControl mMouseControl;
    CParamKnobKeyboardControl mKeyboardControl;
};

}  // namespace Vireo::DataModel::GUIWidgets
