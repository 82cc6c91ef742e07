/*
 * Holds an area of pixels of any shape in a GDI region that each object owns. An object creates
 * its region once and then changes it in place, so the handle it gives out stays the same for its
 * whole life. Bounds and emptiness both come from the bounding box that GDI reports.
 */
#include "Vireo/Graphics/GDI/Region.h"

#include "Vireo/Graphics/GDI/Conversions.h"

#include <windows.h>

namespace Vireo::Graphics {
namespace {

// A failed call, as on a null handle, gives an empty rectangle.
C2DRectangle GetRegionBox(HRGN iRegion)
{
    RECT box{};
    return GetRgnBox(iRegion, &box) != ERROR ? FromRECT(box) : C2DRectangle();
}

}  // namespace

CSimple2DRegion::CSimple2DRegion(const C2DRectangle& iRectangle)
{
    const RECT edges = iRectangle.IsEmpty() ? RECT{} : ToRECT(iRectangle);
    mRegion.reset(CreateRectRgnIndirect(&edges));
}

// The delegated constructor runs first because CombineRgn needs an existing region to copy into.
CSimple2DRegion::CSimple2DRegion(const CSimple2DRegion& iOther) : CSimple2DRegion()
{
    *this = iOther;
}

CSimple2DRegion& CSimple2DRegion::operator=(const CSimple2DRegion& iOther)
{
    CombineRgn(GetHandle(), iOther.GetHandle(), nullptr, RGN_COPY);
    return *this;
}

std::vector<C2DRectangle> CSimple2DRegion::GetRectangles() const
{
    // The data is a header of 32 bytes, then rectangles of 16 each. The header thus takes two
    // elements: a region of three rectangles has 80 bytes, so five elements, read from index 2.
    constexpr std::size_t kHeaderRectangles = sizeof(RGNDATAHEADER) / sizeof(RECT);
    static_assert(sizeof(RGNDATAHEADER) % sizeof(RECT) == 0);

    const DWORD size = GetRegionData(GetHandle(), 0, nullptr);
    std::vector<RECT> data(size / sizeof(RECT));
    std::vector<C2DRectangle> rectangles;
    if (size > 0 && GetRegionData(GetHandle(), size, reinterpret_cast<RGNDATA*>(data.data())) != 0) {
        for (std::size_t i = kHeaderRectangles; i < data.size(); ++i)
            rectangles.push_back(FromRECT(data[i]));
    }
    return rectangles;
}

C2DRectangle CSimple2DRegion::GetBoundingBox() const
{
    return GetRegionBox(GetHandle());
}

bool CSimple2DRegion::IsEmpty() const
{
    return IsRegionEmpty(GetHandle());
}

std::unique_ptr<ISimple2DRegion> CSimple2DRegion::Clone() const
{
    return std::make_unique<CSimple2DRegion>(*this);
}

void CSimple2DRegion::Intersect(const C2DRectangle& iRectangle)
{
    // The temporary region lives until the call has returned.
    CombineRgn(GetHandle(), GetHandle(), CSimple2DRegion(iRectangle).GetHandle(), RGN_AND);
}

void CSimple2DRegion::Offset(const C2DPoint& iOffset)
{
    OffsetRgn(GetHandle(), iOffset.x, iOffset.y);
}

C2DRectangle CSimple2DRegion::GetIntersectionBox(const C2DRectangle& iRectangle) const
{
    CSimple2DRegion intersection(*this);
    intersection.Intersect(iRectangle);
    return intersection.GetBoundingBox();
}

bool IsRegionEmpty(HRGN iRegion)
{
    return GetRegionBox(iRegion).IsEmpty();
}

C2DRectangle GetDCClipBox(HDC iContext)
{
    RECT box{};
    return GetClipBox(iContext, &box) != ERROR ? FromRECT(box) : C2DRectangle();
}

}  // namespace Vireo::Graphics
