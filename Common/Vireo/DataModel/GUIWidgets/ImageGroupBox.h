#pragma once

#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/GDI/Drawers/ImageGraphics.h"

#include <array>

namespace Vireo::DataModel::GUIWidgets {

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
