#include "Vireo/DataModel/GUIWidgets/ImageGroupBox.h"

#include <algorithm>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    for (int part = kTop; part < kPartsCount; ++part)
        mParts[part].SetMode(Graphics::EImageMode::kRepeat);
    for (Graphics::CImageGraphics& part : mParts)
        mConnections += part.GetInvalidateEventProvider().Connect([this](const C2DRectangle&) { Invalidate(); });
}

void CImageGroupBoxGraphics::SetPartImage(int iPart, const Graphics::ISharedImage& iImage,
                                          const Graphics::ISharedBitmap* iMask)
{
    if (iPart < 0 || iPart >= kPartsCount)
        return;
    mParts[iPart].SetImage(iImage, iMask);
    Invalidate();
}

void CImageGroupBoxGraphics::SetPartAlphaImage(int iPart, const Graphics::ISharedImage& iImage,
                                               const Graphics::ISharedBitmap* iMask)
{
    if (iPart < 0 || iPart >= kPartsCount)
        return;
    mParts[iPart].SetAlphaImage(iImage, iMask);
    Invalidate();
}

void CImageGroupBoxGraphics::SetSize(const C2DSize& iSize)
{
    C2DGraphicsBase::SetSize(iSize);
    const int W = GetSize().width;
    const int H = GetSize().height;
    std::array<C2DSize, kPartsCount> natural;
    for (int part = 0; part < kPartsCount; ++part)
        natural[part] = mParts[part].GetImageSize();
    const auto w = [&](int iPart) { return natural[iPart].width; };
    const auto h = [&](int iPart) { return natural[iPart].height; };
    mPositions = {C2DPoint{0, 0},
                  {W - w(kTopRight), 0},
                  {0, H - h(kBottomLeft)},
                  {W - w(kBottomRight), H - h(kBottomRight)},
                  {w(kTopLeft), 0},
                  {0, h(kTopLeft)},
                  {W - w(kRight), h(kTopRight)},
                  {w(kBottomLeft), H - h(kBottom)},
                  {w(kLeft), h(kTop)}};
    mSizes = {natural[kTopLeft],
              natural[kTopRight],
              natural[kBottomLeft],
              natural[kBottomRight],
              {std::max(0, W - w(kTopRight) - w(kTopLeft)), h(kTop)},
              {w(kLeft), std::max(0, H - h(kBottomLeft) - h(kTopLeft))},
              {w(kRight), std::max(0, H - h(kBottomRight) - h(kTopRight))},
              {std::max(0, W - w(kBottomRight) - w(kBottomLeft)), h(kBottom)},
              {std::max(0, W - w(kRight) - w(kLeft)), std::max(0, H - h(kBottom) - h(kTop))}};
    for (int part = 0; part < kPartsCount; ++part)
        mParts[part].SetSize(mSizes[part]);
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& ioSurface,
                                  const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    const C2DRectangle area = iUpdateRegion ? iUpdateRegion->GetBoundingBox() : C2DRectangle(GetSize());
    for (int part = 0; part < kPartsCount; ++part) {
        const C2DRectangle own(mPositions[part], mSizes[part]);
        const C2DRectangle region = Core::IntersectRectangles(area, own);
        if (region.IsEmpty())
            continue;
        const Graphics::CSavedDrawState saved(ioSurface);
        ioSurface.OffsetOrigin(mPositions[part]);
        ioSurface.IntersectClip(C2DRectangle(mSizes[part]));
        mParts[part].Draw(ioSurface, nullptr);
    }
}

bool CImageGroupBoxGraphics::HitTest(const C2DPoint& iPoint) const
{
    for (int part = 0; part < kPartsCount; ++part)
        if (C2DRectangle(mPositions[part], mSizes[part]).Contains(iPoint) &&
            mParts[part].HitTest(iPoint - mPositions[part]))
            return true;
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    int present = 0;
    for (const Graphics::CImageGraphics& part : mParts) {
        const C2DSize size = part.GetImageSize();
        if (size.width > 0 && size.height > 0) {
            if (part.IsTransparent())
                return true;
            ++present;
        }
    }
    const C2DSize center = mParts[kCenter].GetImageSize();
    const bool onlyCenter = present == 1 && center.width > 0 && center.height > 0;
    return !(present == kPartsCount || onlyCenter);
}

}  // namespace Vireo::DataModel::GUIWidgets
