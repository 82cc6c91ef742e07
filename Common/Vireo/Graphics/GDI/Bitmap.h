#pragma once

#include "Vireo/Graphics/Bitmap.h"
#include "Vireo/Graphics/GDI/Handles.h"

namespace Vireo::Graphics {

class CBitmap : public virtual IBitmap {
public:
    explicit CBitmap(TGDIObject<HBITMAP> iHandle = nullptr) : mHandle(iHandle.release()) {}
    explicit CBitmap(const CSharedGDIHandle& iHandle) : mHandle(iHandle) {}
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    /// Those who share the previous handle keep it.
    void SetHandle(TGDIObject<HBITMAP> iHandle) { mHandle = CSharedGDIHandle(iHandle.release()); }

    HBITMAP GetHandle() const override { return mHandle.Get<HBITMAP>(); }
    C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetBits() const override;
    void* GetBits() override;
    void Clear() override;
    std::unique_ptr<IDrawSurface> CreateDrawSurface(const IDrawSurface* iCompatibleWith = nullptr) const override;
    std::unique_ptr<ISharedImage> CreateSharedImage() const override;
    std::unique_ptr<IRGBPixelAccess> CreatePixelAccess() const override;

protected:
    CSharedGDIHandle mHandle;
};

class CSharedBitmap : public CBitmap, public ISharedBitmap {
public:
    using CBitmap::CBitmap;

    std::unique_ptr<ISharedBitmap> Clone() const override { return std::make_unique<CSharedBitmap>(mHandle); }
    int GetReferenceCount() const override { return mHandle.GetReferenceCount(); }
};

/// A DIB section of its own making. While it is empty, or too large for the system, it has no handle.
class CDIBBitmap : public CSharedBitmap {
public:
    explicit CDIBBitmap(int iBitsPerPixel, const C2DSize& iSize = {});

    /// Another size gives new pixels, all 0; the same size keeps them.
    void SetSize(const C2DSize& iSize);
    int GetBitsPerPixel() const override;

private:
    int mBitsPerPixel;
};

/// A view of a bitmap that belongs to somebody else.
class CBitmapAdapter : public CBitmap {
public:
    explicit CBitmapAdapter(HBITMAP iHandle) : CBitmap(Borrow(iHandle)) {}
    ~CBitmapAdapter() override { Detach(); }

    void SetHandle(HBITMAP iHandle) { mHandle = Borrow(iHandle); }
    /// Ends the view, also for the images made from it.
    HBITMAP Detach() { return static_cast<HBITMAP>(mHandle.Detach()); }

private:
    static CSharedGDIHandle Borrow(HBITMAP iHandle)
    {
        return CSharedGDIHandle(iHandle, [](void*) {});
    }
};

}  // namespace Vireo::Graphics
