/*
 * Shows one frame by cutting it out of the selected strip. Drawing and hit testing add the same
 * GetFrameOffset, so a point is tested against the part of the strip that is drawn under it.
 */
#include "Vireo/Graphics/Drawers/MultiFilmStripDrawer.h"

#include <utility>

namespace Vireo::Graphics {

void CMultiFilmStripDrawer::SetImageIndex(int iIndex)
{
    const int previous = std::exchange(mImageIndex, iIndex);
    if (previous != iIndex && !mCatalog.IsSameImage(previous, iIndex))
        Invalidate();
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const
{
    // An update that reaches beyond the frame must not show its neighbours.
    const C2DRectangle frame(GetFrameSize(mCatalog.GetImageSize(mImageIndex)));
    // The area is in the drawer's coordinates; the frame offset turns it into the source within
    // the strip, while its own position remains the destination.
    const C2DRectangle area = Core::IntersectRectangles(GetUpdateBox(iUpdateRegion), frame);
    mCatalog.DrawPart(mImageIndex, ioSurface, area.MovedBy(GetFrameOffset()), area.GetPosition());
}

bool CMultiFilmStripDrawer::HitTest(const C2DPoint& iPoint) const
{
    return mCatalog.HitTest(mImageIndex, iPoint + GetFrameOffset());
}

C2DSize CMultiFilmStripDrawer::GetFrameSize(const C2DSize& iStripSize) const
{
    const auto [width, height] = iStripSize;
    return mVertical ? C2DSize{width, height / mFramesCount} : C2DSize{width / mFramesCount, height};
}

C2DPoint CMultiFilmStripDrawer::GetFrameOffset() const
{
    const C2DSize strip = mCatalog.GetImageSize(mImageIndex);
    const std::int64_t length = mVertical ? strip.height : strip.width;
    // Multiplying first, in 64 bits, spreads the remainder: 3 frames in 100 pixels start at 0, 33
    // and 66.
    const int offset = Core::ToCoordinate(length * mFrame / mFramesCount);
    return mVertical ? C2DPoint{0, offset} : C2DPoint{offset, 0};
}

}  // namespace Vireo::Graphics
