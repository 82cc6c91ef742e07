#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"
#include "Vireo/Graphics/Drawers/MultiImageDrawer.h"

// A track filled from one end up to a parameter's position, with a thumb at that point: the linear meter shows it,
// the slider also moves it.
namespace Vireo::DataModel::GUIWidgets {

/// The track: the selected picture where it is filled, the track picture elsewhere, each drawn in place.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase {
public:
    Graphics::CImageCatalog& GetTrackCatalog() { return mTrack; }
    Graphics::CImageCatalog& GetSelectedCatalog() { return mSelected; }

    void SetPosition(float iPosition) { SetAndInvalidate(mPosition, iPosition); }
    float GetPosition() const { return mPosition; }
    void SetState(int iState) { SetAndInvalidate(mState, iState); }
    int GetState() const { return mState; }
    void SetReversed(bool iReversed) { SetAndInvalidate(mReversed, iReversed); }
    bool IsReversed() const { return mReversed; }
    void SetHorizontal(bool iHorizontal) { SetAndInvalidate(mHorizontal, iHorizontal); }
    bool IsHorizontal() const { return mHorizontal; }
    void SetMarginBefore(int iMargin) { SetAndInvalidate(mMarginBefore, iMargin); }
    int GetMarginBefore() const { return mMarginBefore; }
    void SetMarginAfter(int iMargin) { SetAndInvalidate(mMarginAfter, iMargin); }
    int GetMarginAfter() const { return mMarginAfter; }
    Core::C2DSize GetMaxImageSize() const;
    void UpdateSize() { SetSize(GetMaxImageSize()); }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    bool IsTransparent() const override;

private:
    Graphics::CImageCatalog mTrack;
    Graphics::CImageCatalog mSelected;
    float mPosition = 0;
    int mState = 0;
    bool mReversed = false;
    bool mHorizontal = false;
    int mMarginBefore = 0;
    int mMarginAfter = 0;
};

/// The track and the thumb, laid out around each other, following a parameter viewer and a widget state.
class CLinearMeterGraphicsBase : public Graphics::C2DGraphicsBase {
public:
    using EWidgetState = GUI::IWidgetBase::EWidgetState;

    CMultiBitmapLinearDrawer& GetTrack() { return mTrack; }
    const CMultiBitmapLinearDrawer& GetTrack() const { return mTrack; }
    Graphics::CMultiImageDrawer& GetThumb() { return mThumb; }
    const Graphics::CMultiImageDrawer& GetThumb() const { return mThumb; }
    /// -1 stands for the middle.
    void SetTrackCenter(const Core::C2DPoint& iCenter) { mTrackCenter = iCenter; }
    void SetThumbCenter(const Core::C2DPoint& iCenter) { mThumbCenter = iCenter; }

    Core::C2DPoint GetThumbCenter() const;
    Core::C2DPoint ResolveImageCenter() const;
    Core::C2DPoint GetBackgroundOffset() const;
    Core::C2DPoint GetThumbOrigin() const;
    Core::C2DSize ComputeLinearSliderMinSize() const;

    /// Along the track, the given length less the thumb's overhangs.
    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    bool IsTransparent() const override;

protected:
    CLinearMeterGraphicsBase(const Controls::IParamViewer& iViewer, const Core::TIConstValue<EWidgetState>& iState,
                             int iSlots);
    ~CLinearMeterGraphicsBase() override = default;

    /// The slot of a widget state. For the constructor of derived classes, after which the state is shown.
    virtual int MapState(EWidgetState iState) const = 0;
    void Start();

private:
    Core::C2DSize GetOverhang() const;
    void UpdateState();
    void UpdatePosition();

    Core::C2DPoint mTrackCenter{-1, -1};
    Core::C2DPoint mThumbCenter{-1, -1};
    CMultiBitmapLinearDrawer mTrack;
    Graphics::CMultiImageDrawer mThumb;
    const Controls::IParamViewer& mViewer;
    const Core::TIConstValue<EWidgetState>& mState;
    Core::CConnections mConnections;
};

/// Two slots: 0 while disabled, 1 otherwise.
class CGUIImageParamLinearMeterGraphics : public CLinearMeterGraphicsBase {
public:
    CGUIImageParamLinearMeterGraphics(const Controls::IParamViewer& iViewer,
                                      const Core::TIConstValue<EWidgetState>& iState);

protected:
    int MapState(EWidgetState iState) const override { return iState == EWidgetState::kDisabled ? 0 : 1; }
};

/// A slot per widget state: disabled, normal, focus, mouse over.
class CSkinParamLinearSliderGraphics : public CLinearMeterGraphicsBase {
public:
    CSkinParamLinearSliderGraphics(const Controls::IParamViewer& iViewer,
                                   const Core::TIConstValue<EWidgetState>& iState);

protected:
    int MapState(EWidgetState iState) const override { return static_cast<int>(iState); }
};

class CGUIImageParamLinearMeter : public GUI::CLightWidget {
public:
    explicit CGUIImageParamLinearMeter(const IConstParam& iParam);
    ~CGUIImageParamLinearMeter() override;

    Controls::CParamViewer& GetViewer() { return mViewer; }
    CGUIImageParamLinearMeterGraphics& GetGraphics() override { return mGraphics; }

private:
    Controls::CParamViewer mViewer;
    CGUIImageParamLinearMeterGraphics mGraphics;
};

/// The knob's handler, which on a press beside the thumb first jumps to the point pressed.
class CParamSliderMouseTarget : public CParamKnobMouseControl {
public:
    CParamSliderMouseTarget(GUI::IMouseTarget& ioInner, Controls::IParamControl& ioControl,
                            CGestureCaptures& ioGestures, CPushableWidgetState& ioState, CFineEditOpener& ioOpener,
                            const CLinearMeterGraphicsBase& iGraphics);

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;

private:
    CGestureCaptures& mGestures;
    const CLinearMeterGraphicsBase& mGraphics;
};

class CSkinLinearParamSlider : public GUI::CLightWidget {
public:
    explicit CSkinLinearParamSlider(IParam& ioParam);
    ~CSkinLinearParamSlider() override;

    Controls::CParamControl& GetControl() { return mControl; }
    void SetPixelRange(int iPixels);
    void SetHorizontal(bool iHorizontal);
    /// The track's length less its margins, so that a drag of the track moves the whole range.
    virtual void UpdatePixelRange();

    CSkinParamLinearSliderGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseHandler; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardHandler; }

private:
    Controls::CParamControl mControl;
    CPushableWidgetState mState;
    CSkinParamLinearSliderGraphics mGraphics;
    CGestureCaptures mGestures;
    CFineEditOpener mOpener;
    CParamSliderMouseTarget mMouseHandler;
    CParamKnobKeyboardControl mKeyboardHandler;
    Core::CConnection mOnTrackSize;
};

}  // namespace Vireo::DataModel::GUIWidgets
