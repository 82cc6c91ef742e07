#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/Graphics/2DSize.h"
#include "Vireo/Graphics/DrawSurface.h"
#include "Vireo/Graphics/Region.h"

namespace Vireo::Graphics {

class I2DDrawer {
public:
    virtual ~I2DDrawer() = default;
    /// Draws at the surface's origin. Without a region, everything is drawn.
    virtual void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const = 0;
    virtual bool HitTest(const C2DPoint& iPoint) const = 0;
};

using IInvalidateEventProvider = Core::TIArgEventProvider<const C2DRectangle&>;
using CInvalidateEventProvider = Core::TArgEventProvider<const C2DRectangle&>;

/// The look of a widget: a sized thing that draws itself and tells when it must be drawn again.
class I2DGraphics : public Core::IDestroy, public I2DDrawer, public I2DSize {
public:
    /// Listeners get the rectangle to redraw, in this object's coordinates.
    virtual IInvalidateEventProvider& GetInvalidateEventProvider() const = 0;
    /// Whether what lies beneath must be drawn first.
    virtual bool IsTransparent() const = 0;
};

class C2DGraphicsBase : public I2DGraphics {
public:
    C2DSize GetSize() const override { return mSize; }
    /// Negative extents become 0.
    void SetSize(const C2DSize& iSize) override;
    Core::IEventProvider& GetSizeChangedEventProvider() const override { return mSizeChanged; }
    IInvalidateEventProvider& GetInvalidateEventProvider() const override { return mInvalidated; }

    void Invalidate() const { Invalidate(GetBounds()); }
    void Invalidate(const C2DRectangle& iArea) const { mInvalidated.Notify(iArea); }

protected:
    C2DRectangle GetBounds() const { return C2DRectangle(GetSize()); }
    /// The box around the region, or the whole object without one.
    C2DRectangle GetUpdateBox(const ISimple2DRegion* iUpdateRegion) const;

    /// The body of a setter: stores and invalidates if the value differs.
    template <class T>
    void SetAndInvalidate(T& ioMember, const std::type_identity_t<T>& iValue)
    {
        if (ioMember == iValue)
            return;
        ioMember = iValue;
        Invalidate();
    }

private:
    C2DSize mSize;
    mutable Core::CEventProvider mSizeChanged;
    mutable CInvalidateEventProvider mInvalidated;
};

}  // namespace Vireo::Graphics
