#pragma once

#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Controls/StringViewer.h"
#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/Graphics/GDI/Drawers/ImageGraphics.h"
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
    void FitToText() { C2DGraphicsBase::SetSize(mDrawer.GetSize()); }

    Graphics::CTextDrawer mDrawer;
    std::array<Graphics::CColor, PushableWidget::kStatesCount> mColors{};
    const CPushableWidgetState& mState;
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
    Controls::CParamTextViewer mTextViewer;
    CPushableWidgetState mState;
    CTextControlGraphics mGraphics;
    CGestureCaptures mGestures;
    CFineEditOpener mOpener;
    CParamKnobMouseControl mMouseControl;
    CParamKnobKeyboardControl mKeyboardControl;
};

/// A native tooltip over its owner that shows a parameter's value text as it changes.
class CGUISysParamTooltip : private Core::THolder<Controls::CParamTextViewer>, public GUI::Widgets::CTooltipBase {
public:
    CGUISysParamTooltip(const IConstParam& iParam, bool iBalloon);

    Controls::CParamTextViewer& GetViewer() { return mHeld; }
};

/// The same for a string; never a balloon.
class CGUISysStringTooltip : private Core::THolder<Controls::CStringViewer>, public GUI::Widgets::CTooltipBase {
public:
    explicit CGUISysStringTooltip(const IConstString& iString);

    Controls::CStringViewer& GetViewer() { return mHeld; }
};

/// A frame of any size from nine pictures: corners as they are, edges and centre tiled between them.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase {
public:
    enum EPart { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTop, kLeft, kRight, kBottom, kCenter, kPartsCount };

    CImageGroupBoxGraphics();

    void SetPartImage(int iPart, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetPartAlphaImage(int iPart, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    /// Where a part lies and what it may paint, as the last SetSize laid it out.
    Core::C2DRectangle GetPartArea(int iPart) const { return {mPositions[iPart], mSizes[iPart]}; }

    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    bool IsTransparent() const override;

private:
    std::array<Graphics::CImageGraphics, kPartsCount> mParts;
    std::array<Core::C2DPoint, kPartsCount> mPositions{};
    std::array<Core::C2DSize, kPartsCount> mSizes{};
    Core::CConnections mConnections;
};

class CGUIImageGroupBox : public GUI::TLightWidget<CImageGroupBoxGraphics> {
public:
    CGUIImageGroupBox() { SetFocusOnClick(false); }
};

}  // namespace Vireo::DataModel::GUIWidgets
