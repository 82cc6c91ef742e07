#pragma once

#include "Vireo/Graphics/GDI/Handles.h"
#include "Vireo/Graphics/Region.h"

#include <vector>

namespace Vireo::Graphics {

class CSimple2DRegion : public ISimple2DRegion {
public:
    explicit CSimple2DRegion(const C2DRectangle& iRectangle = {});
    CSimple2DRegion(const CSimple2DRegion& iOther);
    CSimple2DRegion& operator=(const CSimple2DRegion& iOther);

    /// For GDI to read or to fill; it stays this object's.
    HRGN GetHandle() const { return mRegion.get(); }
    /// Disjoint rectangles that make up the region.
    std::vector<C2DRectangle> GetRectangles() const;

    C2DRectangle GetBoundingBox() const override;
    bool IsEmpty() const override;
    std::unique_ptr<ISimple2DRegion> Clone() const override;
    void Intersect(const C2DRectangle& iRectangle) override;
    void Offset(const C2DPoint& iOffset) override;
    C2DRectangle GetIntersectionBox(const C2DRectangle& iRectangle) const override;

private:
    TGDIObject<HRGN> mRegion;
};

/// True also for null.
bool IsRegionEmpty(HRGN iRegion);
/// The box around a context's clip, in its logical coordinates; empty for null.
C2DRectangle GetDCClipBox(HDC iContext);

}  // namespace Vireo::Graphics
