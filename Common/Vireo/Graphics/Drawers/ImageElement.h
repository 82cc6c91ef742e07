#pragma once

#include "Vireo/Graphics/Bitmap.h"

namespace Vireo::Graphics {

/// A picture with the way it is drawn, and optionally a mask that is bright where the picture answers the mouse.
class CImageElement {
public:
    /// Keeps references of its own to both.
    CImageElement(const ISharedImage& iImage, const ISharedBitmap* iMouseMask);
    virtual ~CImageElement() = default;

    const ISharedImage& GetImage() const { return *mImage; }
    void Draw(IDrawSurface& ioSurface, const C2DPoint& iDestination) const;
    /// The source is cut to the picture; what remains of it is drawn at iDestination.
    void DrawPart(IDrawSurface& ioSurface, const C2DRectangle& iSource, const C2DPoint& iDestination) const;
    bool HitTest(const C2DPoint& iPoint) const;
    virtual bool IsTransparent() const = 0;

private:
    virtual void Transfer(IDrawSurface& ioSurface, const C2DRectangle& iSource, const C2DPoint& iDestination) const = 0;

    std::unique_ptr<ISharedImage> mImage;
    std::unique_ptr<ISharedBitmap> mMouseMask;
};

class CNormalImageElement final : public CImageElement {
public:
    using CImageElement::CImageElement;
    bool IsTransparent() const override { return false; }

private:
    void Transfer(IDrawSurface& ioSurface, const C2DRectangle& iSource, const C2DPoint& iDestination) const override;
};

class CAlphaImageElement final : public CImageElement {
public:
    using CImageElement::CImageElement;
    bool IsTransparent() const override { return true; }

private:
    void Transfer(IDrawSurface& ioSurface, const C2DRectangle& iSource, const C2DPoint& iDestination) const override;
};

}  // namespace Vireo::Graphics
