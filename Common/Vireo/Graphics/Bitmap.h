#pragma once

#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/DrawSurface.h"
#include "Vireo/Graphics/Image.h"

#include <memory>

namespace Vireo::Graphics {

class IRGBPixelAccess {
public:
    virtual ~IRGBPixelAccess() = default;

    virtual CColor GetPixel(const C2DPoint& iPoint) const = 0;
    virtual void SetPixel(const C2DPoint& iPoint, const CColor& iColor) = 0;
};

/// Pixels that can be drawn into. Surfaces and accessors must not outlive the pixels they were made for.
class IBitmap {
public:
    virtual ~IBitmap() = default;

    virtual HBITMAP GetHandle() const = 0;
    virtual C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    /// The rows from the bottom up, with all pending drawing done; null unless this is a DIB section.
    /// CPixelBuffer addresses them by coordinates.
    virtual const void* GetBits() const = 0;
    virtual void* GetBits() = 0;
    /// Makes every pixel transparent black.
    virtual void Clear() = 0;

    /// Null unless this is a DIB section. A bitmap can have one surface at a time, and cannot be drawn from meanwhile.
    virtual std::unique_ptr<IDrawSurface> CreateDrawSurface(const IDrawSurface* iCompatibleWith = nullptr) const = 0;
    /// An image that shares these pixels.
    virtual std::unique_ptr<ISharedImage> CreateSharedImage() const = 0;
    /// Null unless this is a DIB section.
    virtual std::unique_ptr<IRGBPixelAccess> CreatePixelAccess() const = 0;
};

class ISharedBitmap : public virtual IBitmap {
public:
    /// Another reference to the same pixels.
    virtual std::unique_ptr<ISharedBitmap> Clone() const = 0;
    virtual int GetReferenceCount() const = 0;
};

}  // namespace Vireo::Graphics
