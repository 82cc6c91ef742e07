#pragma once

#include "Vireo/Graphics/GDI/Handles.h"
#include "Vireo/Graphics/Offscreen.h"

namespace Vireo::Graphics {

/// Its surfaces have no IBitmap: lines and text on them are plain GDI.
class COffscreen : public IOffscreen {
public:
    void SetHandle(TGDIObject<HBITMAP> iHandle) { mBitmap = std::move(iHandle); }

    HBITMAP GetHandle() const override { return mBitmap.get(); }
    C2DSize GetSize() const override;
    std::unique_ptr<IDrawSurface> CreateDrawSurface(const IDrawSurface* iCompatibleWith = nullptr) const override;

private:
    TGDIObject<HBITMAP> mBitmap;
};

/// An offscreen in the pixel format of a surface, or of the screen without one.
class CDDBOffscreen : public COffscreen {
public:
    CDDBOffscreen(const C2DSize& iSize, const IDrawSurface* iCompatibleWith);
};

}  // namespace Vireo::Graphics
