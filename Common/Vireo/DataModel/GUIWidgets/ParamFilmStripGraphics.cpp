/*
 * Draws one frame of a film strip, chosen by two inputs: the parameter's position picks the frame
 * and a state value picks the strip in the catalog. The constructor connects to changes of both,
 * and each change runs Update, which pushes the frame and the strip index into the drawer. Areas
 * the drawer invalidates are passed on as this object's own. The viewer and the state are held by
 * reference and must outlive it.
 */
#include "Vireo/DataModel/GUIWidgets/ParamFilmStripGraphics.h"

#include <algorithm>

namespace Vireo::DataModel::GUIWidgets {

template <class TState>
TParamFilmStripGraphics<TState>::TParamFilmStripGraphics(Controls::IParamViewer& ioViewer,
                                                         const Core::TIConstValue<TState>& iState, int iSlots)
    : mViewer(ioViewer), mState(iState)
{
    mStrip.GetCatalog().SetCount(iSlots);
    mStrip.SetFramesCount(mImagesCount);
    mConnections += mViewer.GetPositionChangedEventProvider().Connect([this] { Update(); });
    mConnections += mState.GetValueChangedEventProvider().Connect([this] { Update(); });
    mConnections +=
        mStrip.GetInvalidateEventProvider().Connect([this](const Core::C2DRectangle& iArea) { Invalidate(iArea); });
    // The connections report only later changes, so the first frame is set here.
    Update();
}

template <class TState>
void TParamFilmStripGraphics<TState>::SetImagesCount(int iCount)
{
    // The strip is cut into as many frames as there are images: none would divide it by nothing.
    iCount = std::max(iCount, 1);
    // If this moves the position, Update runs with the old count; the last call below puts the
    // frame right.
    mViewer.SetPositionsCount(iCount);
    mImagesCount = iCount;
    mStrip.SetFramesCount(iCount);
    // The frame of the present position changes with the count, and the position may not.
    Update();
}

template <class TState>
void TParamFilmStripGraphics<TState>::SetStateImage(int iState, const Graphics::ISharedImage& iImage,
                                                    const Graphics::ISharedBitmap* iMask)
{
    mStrip.GetCatalog().SetImage(iState, iImage, iMask);
}

template <class TState>
void TParamFilmStripGraphics<TState>::SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage,
                                                         const Graphics::ISharedBitmap* iMask)
{
    mStrip.GetCatalog().SetAlphaImage(iState, iImage, iMask);
}

template <class TState>
void TParamFilmStripGraphics<TState>::UpdateSize()
{
    mStrip.UpdateSize();
    C2DGraphicsBase::SetSize(mStrip.GetSize());
}

template <class TState>
void TParamFilmStripGraphics<TState>::SetSize(const Core::C2DSize& iSize)
{
    mStrip.SetSize(iSize);
    C2DGraphicsBase::SetSize(iSize);
}

template <class TState>
void TParamFilmStripGraphics<TState>::Update()
{
    // Rounds to the nearest frame: with 5 images, position 0.6 gives 2.9, cut to frame 2, and
    // position 1 gives 4.5, the last frame, 4.
    const float frame = mViewer.GetPosition() * static_cast<float>(mImagesCount - 1) + 0.5f;
    mStrip.SetFrame(static_cast<int>(frame));
    mStrip.SetImageIndex(static_cast<int>(mState.GetValue()));
}

// The template's members are defined only in this file and the header declares these two extern,
// so another state type needs its own line in both places.
template class TParamFilmStripGraphics<PushableWidget::EStateValue>;
template class TParamFilmStripGraphics<InactiveWidget::EStateValue>;

}  // namespace Vireo::DataModel::GUIWidgets
