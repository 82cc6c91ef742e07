/*
 * Draws a track filled up to a parameter's position with a thumb on top, and turns a press on the
 * track into a new position. Viewer and state events update the track drawer and the thumb, whose
 * own invalidations repaint the whole. The layout lines up the centres of track and thumb across
 * the track and reserves room along it where the thumb sticks out past the margins. Drawing, hit
 * testing and the slider's mouse handler share these offsets, so a change to one formula must be
 * carried through to the others. The slider also takes its pixel range from the laid-out track.
 */
#include "Vireo/DataModel/GUIWidgets/LinearWidgets.h"

#include "Vireo/Core/Numbers.h"

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

/// Half a pixel and more counts as a whole one.
int RoundHalfUp(float iValue)
{
    return Core::ToInt(iValue + 0.5f);
}

}  // namespace

C2DSize CMultiBitmapLinearDrawer::GetMaxImageSize() const
{
    return MaxSize(mTrack.GetMaxImageSize(), mSelected.GetMaxImageSize());
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& ioSurface,
                                    const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    const C2DRectangle area = GetUpdateBox(iUpdateRegion);
    const int W = GetSize().width;
    const int H = GetSize().height;
    // Reversing swaps the two pictures and leaves the geometry alone: the part up to the position
    // then shows the track picture.
    const Graphics::CImageCatalog& track = mReversed ? mSelected : mTrack;
    const Graphics::CImageCatalog& selected = mReversed ? mTrack : mSelected;
    const auto segment = [&](const Graphics::CImageCatalog& iCatalog, const C2DRectangle& iPart) {
        // The destination doubles as the position inside the picture, so a clipped segment shows
        // the same pixels it would show in a full draw.
        const C2DRectangle part = Core::IntersectRectangles(iPart, area);
        if (!part.IsEmpty())
            iCatalog.DrawPart(mState, ioSurface, part, part.GetPosition());
    };
    // The exact ends matter for the margins: the one before the range looks filled unless the
    // position is 0, the one after it looks unfilled unless the position is 1.
    const bool full = mPosition == 1;
    const bool empty = mPosition == 0;
    if (mHorizontal) {
        // With a width of 120, margins of 10 and position 0.25, L is 100 and C is 25. The selected
        // picture then covers 0 to 35 and the track picture 35 to 120.
        const int L = W - mMarginBefore - mMarginAfter;
        const int C = RoundHalfUp(static_cast<float>(L) * mPosition);
        segment(empty ? track : selected, {0, 0, mMarginBefore, H});
        segment(selected, {mMarginBefore, 0, C, H});
        segment(track, {mMarginBefore + C, 0, W - mMarginAfter - mMarginBefore - C, H});
        segment(full ? selected : track, {W - mMarginAfter, 0, mMarginAfter, H});
    } else {
        // Upright, the range fills from the bottom, so the margin after it lies at the top. The
        // same numbers give the track picture from 0 to 85 and the selected one from 85 to 120.
        const int L = H - mMarginBefore - mMarginAfter;
        const int C = RoundHalfUp(static_cast<float>(L) * mPosition);
        segment(full ? selected : track, {0, 0, W, mMarginAfter});
        segment(track, {0, mMarginAfter, W, L - C});
        segment(selected, {0, mMarginAfter + L - C, W, C});
        segment(empty ? track : selected, {0, H - mMarginBefore, W, mMarginBefore});
    }
}

bool CMultiBitmapLinearDrawer::HitTest(const C2DPoint& iPoint) const
{
    const C2DSize image = mSelected.GetImageSize(mState);
    const bool filled = mHorizontal
                            ? iPoint.x < RoundHalfUp(static_cast<float>(image.width) * mPosition)
                            : iPoint.y >= image.height - RoundHalfUp(static_cast<float>(image.height) * mPosition);
    return (filled ? mSelected : mTrack).HitTest(mState, iPoint);
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // Both pictures can be visible at once, so one with transparency is enough.
    return mTrack.IsTransparent(mState) || mSelected.IsTransparent(mState);
}

CLinearMeterGraphicsBase::CLinearMeterGraphicsBase(const Controls::IParamViewer& iViewer,
                                                   const Core::TIConstValue<EWidgetState>& iState, int iSlots)
    : mViewer(iViewer), mState(iState)
{
    mTrack.GetTrackCatalog().SetCount(iSlots);
    mTrack.GetSelectedCatalog().SetCount(iSlots);
    mThumb.GetCatalog().SetCount(iSlots);
    mConnections += mViewer.GetPositionChangedEventProvider().Connect([this] { UpdatePosition(); });
    mConnections += mViewer.GetReverseChangedEventProvider().Connect([this] { UpdatePosition(); });
    mConnections += mState.GetValueChangedEventProvider().Connect([this] { UpdateState(); });
    // The list needs the casts, since its two pointers would otherwise differ in type. The
    // rectangle a part reports is ignored and the whole is repainted, so it need not be shifted by
    // the part's offset.
    for (Graphics::C2DGraphicsBase* part :
         {static_cast<Graphics::C2DGraphicsBase*>(&mTrack), static_cast<Graphics::C2DGraphicsBase*>(&mThumb)})
        mConnections += part->GetInvalidateEventProvider().Connect([this](const C2DRectangle&) { Invalidate(); });
}

// Called by the constructors of the derived classes. MapState is pure virtual here, and the base
// constructor could not reach their override.
void CLinearMeterGraphicsBase::Start()
{
    UpdateState();
    UpdatePosition();
}

void CLinearMeterGraphicsBase::UpdateState()
{
    // One slot serves track and thumb, so it must lie below the slot count given to the
    // constructor.
    const int slot = MapState(mState.GetValue());
    mTrack.SetState(slot);
    mThumb.SetImageIndex(slot);
    Invalidate();
}

void CLinearMeterGraphicsBase::UpdatePosition()
{
    mTrack.SetPosition(mViewer.GetPosition());
    mTrack.SetReversed(mViewer.IsReversed());
    Invalidate();
}

// Each axis falls back on its own. The middle is a pixel index: 5 for a width of 11, 4 for a width
// of 10. It comes from the largest picture, so a change of state does not move it.
C2DPoint CLinearMeterGraphicsBase::GetThumbCenter() const
{
    const C2DSize thumb = mThumb.GetMaxImageSize();
    return {mThumbCenter.x == -1 ? (thumb.width - 1) / 2 : mThumbCenter.x,
            mThumbCenter.y == -1 ? (thumb.height - 1) / 2 : mThumbCenter.y};
}

// Uses the track's laid-out size rather than a picture's, so a default centre moves when the track
// is resized.
C2DPoint CLinearMeterGraphicsBase::ResolveImageCenter() const
{
    const C2DSize track = mTrack.GetSize();
    return {mTrackCenter.x == -1 ? (track.width - 1) / 2 : mTrackCenter.x,
            mTrackCenter.y == -1 ? (track.height - 1) / 2 : mTrackCenter.y};
}

// Along the track this is the room the thumb needs before it: with its centre at 12 and a margin
// of 8, the track starts at 4. Across the track, the centre nearer its edge is pushed out until
// both lie on one line.
C2DPoint CLinearMeterGraphicsBase::GetBackgroundOffset() const
{
    const C2DPoint tc = GetThumbCenter();
    const C2DPoint bc = ResolveImageCenter();
    if (mTrack.IsHorizontal())
        return {std::max(0, tc.x - mTrack.GetMarginBefore()), std::max(tc.y, bc.y) - bc.y};
    // Upright, the margin after the range is the one at the top, so it takes the place of the
    // margin before.
    return {std::max(tc.x, bc.x) - bc.x, std::max(0, tc.y - mTrack.GetMarginAfter())};
}

C2DPoint CLinearMeterGraphicsBase::GetThumbOrigin() const
{
    const C2DPoint tc = GetThumbCenter();
    const C2DPoint bc = ResolveImageCenter();
    const C2DPoint offset = GetBackgroundOffset();
    const C2DSize track = mTrack.GetSize();
    const int before = mTrack.GetMarginBefore();
    const int after = mTrack.GetMarginAfter();
    const float p = mTrack.GetPosition();
    // The centre moves from the first to the last pixel of the range, hence the 1 taken off. A
    // track of 120 with margins of 10 has its range on pixels 10 to 109, and position 1 gives 99 +
    // 10 = 109, plus the background offset.
    if (mTrack.IsHorizontal())
        return {RoundHalfUp(static_cast<float>(track.width - before - after - 1) * p) - tc.x + before + offset.x,
                std::max(tc.y, bc.y) - tc.y};
    return {std::max(tc.x, bc.x) - tc.x,
            RoundHalfUp(static_cast<float>(track.height - before - after - 1) * (1 - p)) - tc.y + after + offset.y};
}

// Adds up how far the thumb reaches past the track at both ends. A thumb 25 wide with its centre
// at 12 and margins of 8 sticks out by 4 on each side, 8 in all. Without a thumb picture nothing
// is reserved.
C2DSize CLinearMeterGraphicsBase::GetOverhang() const
{
    const C2DPoint tc = GetThumbCenter();
    const C2DSize thumb = mThumb.GetMaxImageSize();
    const int before = mTrack.GetMarginBefore();
    const int after = mTrack.GetMarginAfter();
    if (mTrack.IsHorizontal())
        return {thumb.width != 0 ? std::max(0, tc.x - before) + std::max(0, thumb.width - tc.x - 1 - after) : 0, 0};
    return {0, thumb.height != 0 ? std::max(0, tc.y - after) + std::max(0, thumb.height - tc.y - 1 - before) : 0};
}

C2DSize CLinearMeterGraphicsBase::ComputeLinearSliderMinSize() const
{
    const C2DPoint tc = GetThumbCenter();
    const C2DPoint bc = ResolveImageCenter();
    const C2DSize thumb = mThumb.GetMaxImageSize();
    C2DSize size = mTrack.GetSize();
    const C2DSize overhang = GetOverhang();
    if (mTrack.IsHorizontal()) {
        // Sums the larger reach on each side of the common centre line, which can exceed both
        // heights: a track of 20 centred at 9 and a thumb of 14 centred at 12 need 12 + 11 = 23.
        size.height = std::max(bc.y, tc.y) + std::max(size.height - bc.y, thumb.height - tc.y);
        size.width += overhang.width;
    } else {
        size.width = std::max(bc.x, tc.x) + std::max(size.width - bc.x, thumb.width - tc.x);
        size.height += overhang.height;
    }
    return size;
}

void CLinearMeterGraphicsBase::SetSize(const C2DSize& iSize)
{
    C2DGraphicsBase::SetSize(iSize);
    const C2DSize overhang = GetOverhang();
    // Starts from the present track size, because only the length follows the widget; the
    // thickness stays as it was set. A length of 200 with an overhang of 8 leaves a track of 192,
    // and a length shorter than the overhang leaves 0.
    C2DSize track = mTrack.GetSize();
    if (mTrack.IsHorizontal())
        track.width = std::max(0, iSize.width - overhang.width);
    else
        track.height = std::max(0, iSize.height - overhang.height);
    mTrack.SetSize(track);
}

void CLinearMeterGraphicsBase::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    {
        // The inner block ends the saved state before the thumb is drawn; otherwise the track's
        // offset would be added to the thumb's.
        const Graphics::CSavedDrawState saved(ioSurface);
        ioSurface.OffsetOrigin(GetBackgroundOffset());
        mTrack.Draw(ioSurface, nullptr);
    }
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.OffsetOrigin(GetThumbOrigin());
    mThumb.Draw(ioSurface, nullptr);
}

bool CLinearMeterGraphicsBase::HitTest(const C2DPoint& iPoint) const
{
    // The point is moved into each part's own coordinates by taking off the offset that Draw adds.
    return mTrack.HitTest(iPoint - GetBackgroundOffset()) || mThumb.HitTest(iPoint - GetThumbOrigin());
}

bool CLinearMeterGraphicsBase::IsTransparent() const
{
    const C2DSize track = mTrack.GetSize();
    const C2DSize minimum = ComputeLinearSliderMinSize();
    return mTrack.IsTransparent() || track.width < minimum.width || track.height < minimum.height;
}

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(const Controls::IParamViewer& iViewer,
                                                                     const Core::TIConstValue<EWidgetState>& iState)
    : CLinearMeterGraphicsBase(iViewer, iState, 2)
{
    Start();
}

CSkinParamLinearSliderGraphics::CSkinParamLinearSliderGraphics(const Controls::IParamViewer& iViewer,
                                                               const Core::TIConstValue<EWidgetState>& iState)
    : CLinearMeterGraphicsBase(iViewer, iState, 4)
{
    // MapState passes the state's number straight on as the slot, so the count of 4 given above
    // has to cover each state.
    Start();
}

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(const IConstParam& iParam)
    : mViewer(iParam), mGraphics(mViewer, GetWidgetState())
{
    SetFocusOnClick(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    // Runs while mGraphics still exists, since members are destroyed only after this body.
    DisconnectGraphics();
}

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget& ioInner, Controls::IParamControl& ioControl,
                                                 CGestureCaptures& ioGestures, CPushableWidgetState& ioState,
                                                 CFineEditOpener& ioOpener, const CLinearMeterGraphicsBase& iGraphics)
    : CParamKnobMouseControl(ioInner, ioControl, ioGestures, &ioState, &ioOpener),
      mGestures(ioGestures),
      mGraphics(iGraphics)
{}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    const C2DPoint point = iEvent.GetPosition();
    const bool onThumb = mGraphics.GetThumb().HitTest(point - mGraphics.GetThumbOrigin());
    // A press on the thumb, or one with Alt held, does not jump and goes straight to the knob's
    // handler.
    if (!onThumb && !iEvent.IsModifierDown(GUI::EModifierKey::kAlt)) {
        const CMultiBitmapLinearDrawer& track = mGraphics.GetTrack();
        const C2DSize size = track.GetSize();
        const C2DPoint offset = mGraphics.GetBackgroundOffset();
        const int before = track.GetMarginBefore();
        const int after = track.GetMarginAfter();
        float position = 0;
        if (track.IsHorizontal()) {
            const int L = size.width - after - before;
            // Undoes the layout. With an offset of 4, a margin of 10 and L of 100, a press at 64
            // gives (64 - 10 - 4) / 100 = 0.5. A track without any range gives 0 instead of
            // dividing by zero.
            position = L > 0 ? static_cast<float>(point.x - before - offset.x) / static_cast<float>(L) : 0;
        } else {
            const int L = size.height - after - before;
            position = L > 0 ? 1 - static_cast<float>(point.y - offset.y - after) / static_cast<float>(L) : 0;
        }
        // The gesture opens before the position is set, so that the jump falls inside it.
        mGestures.Begin(EGestureSource::kLeftButton);
        GetControl().SetPosition(position);
    }
    // Comes last, so the knob's handler sees the press after the jump and not with the old
    // position.
    CParamKnobMouseControl::OnLeftButtonDown(iEvent);
}

CSkinLinearParamSlider::CSkinLinearParamSlider(IParam& ioParam)
    : mControl(ioParam),
      mState(*this),
      mGraphics(mControl, GetWidgetState()),
      mGestures(*this, {&mControl}),
      mOpener(*this, mControl, &mGestures),
      mMouseHandler(CLightWidget::GetMouseHandler(), mControl, mGestures, mState, mOpener, mGraphics),
      mKeyboardHandler(CLightWidget::GetKeyboardHandler(), *this, mControl, mGestures, &mOpener)
{
    SetAutoFocus(true);
    ConnectGraphics();
    // Listens to the track and not to the whole graphics, because the track's length is what
    // remains once the thumb's overhang is taken off.
    mOnTrackSize = mGraphics.GetTrack().GetSizeChangedEventProvider().Connect([this] { UpdatePixelRange(); });
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    mOnTrackSize.Disconnect();
    DisconnectGraphics();
}

// Mouse and keyboard get the same range, so that both use one scale.
void CSkinLinearParamSlider::SetPixelRange(int iPixels)
{
    mMouseHandler.SetPixelRange(iPixels);
    mKeyboardHandler.SetPixelRange(iPixels);
}

void CSkinLinearParamSlider::SetHorizontal(bool iHorizontal)
{
    mGraphics.GetTrack().SetHorizontal(iHorizontal);
    mMouseHandler.SetHorizontal(iHorizontal);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    const CMultiBitmapLinearDrawer& track = mGraphics.GetTrack();
    const C2DSize size = track.GetSize();
    // A track of 120 with margins of 10 gives 100 pixels for the full range, the same length the
    // drawer fills.
    SetPixelRange((track.IsHorizontal() ? size.width : size.height) - track.GetMarginBefore() - track.GetMarginAfter());
}

}  // namespace Vireo::DataModel::GUIWidgets
