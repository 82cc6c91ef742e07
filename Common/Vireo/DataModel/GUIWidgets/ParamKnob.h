#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/Graphics/Drawers/MultiFilmStripDrawer.h"

namespace Vireo::DataModel::GUIWidgets {

/// One frame of a film strip: the frame from the parameter's position, the strip from a state value. Shared by
/// knobs, buttons and meters, whose states index the catalog.
template <class TState>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase {
public:
    TParamFilmStripGraphics(Controls::IParamViewer& ioViewer, const Core::TIConstValue<TState>& iState, int iSlots);

    /// At least 1. Sets the viewer's positions count too, and redraws nothing.
    void SetImagesCount(int iCount);
    int GetImagesCount() const { return mImagesCount; }
    void SetStateImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetHorizontalStrip() { mStrip.SetVertical(false); }
    void UpdateSize();
    const Graphics::CMultiFilmStripDrawer& GetStrip() const { return mStrip; }

    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override
    {
        mStrip.Draw(ioSurface, iUpdateRegion);
    }
    bool HitTest(const Core::C2DPoint& iPoint) const override { return mStrip.HitTest(iPoint); }
    bool IsTransparent() const override { return mStrip.IsTransparent(); }

private:
    void Update();

    Controls::IParamViewer& mViewer;
    const Core::TIConstValue<TState>& mState;
    Graphics::CMultiFilmStripDrawer mStrip;
    int mImagesCount = 2;
    Core::CConnections mConnections;
};

using CParamKnobGraphics = TParamFilmStripGraphics<PushableWidget::EStateValue>;
using CGUIImageParamMeterGraphics = TParamFilmStripGraphics<InactiveWidget::EStateValue>;

extern template class TParamFilmStripGraphics<PushableWidget::EStateValue>;
extern template class TParamFilmStripGraphics<InactiveWidget::EStateValue>;

/// The bitmap knob: dragged vertically (or horizontally) over its pixel range, turned with the wheel and the keys.
class CGUIImageParamKnob : public GUI::CLightWidget {
public:
    /// The parameter must outlive the knob or be replaced through its control.
    explicit CGUIImageParamKnob(IParam& ioParam);
    ~CGUIImageParamKnob() override;

    Controls::CParamControl& GetControl() { return mControl; }
    CPushableWidgetState& GetState() { return mState; }
    CParamKnobGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseHandler; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardHandler; }
    CFineEditOpener& GetFineEditOpener() { return mOpener; }

    void SetPixelRange(int iPixels);
    void SetHorizontal(bool iHorizontal) { mMouseHandler.SetHorizontal(iHorizontal); }

private:
    Controls::CParamControl mControl;
    CPushableWidgetState mState;
    CParamKnobGraphics mGraphics;
    CGestureCaptures mGestures;
    CFineEditOpener mOpener;
    CParamKnobMouseControl mMouseHandler;
    CParamKnobKeyboardControl mKeyboardHandler;
};

/// A read-only film strip, usually of an output, with a second strip while disabled. The mouse goes through it.
class CGUIImageParamMeter : public GUI::CLightWidget {
public:
    explicit CGUIImageParamMeter(const IConstParam& iParam);
    ~CGUIImageParamMeter() override;

    Controls::CParamViewer& GetViewer() { return mViewer; }
    CGUIImageParamMeterGraphics& GetGraphics() override { return mGraphics; }

private:
    Controls::CParamViewer mViewer;
    CInactiveWidgetState mState;
    CGUIImageParamMeterGraphics mGraphics;
};

}  // namespace Vireo::DataModel::GUIWidgets
