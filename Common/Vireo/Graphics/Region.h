#pragma once

#include "Vireo/Graphics/Geometry.h"

#include <memory>

namespace Vireo::Graphics {

/// The part of a widget that is to be drawn.
class ISimple2DRegion {
public:
    virtual ~ISimple2DRegion() = default;

    virtual C2DRectangle GetBoundingBox() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::unique_ptr<ISimple2DRegion> Clone() const = 0;
    virtual void Intersect(const C2DRectangle& iRectangle) = 0;
    virtual void Offset(const C2DPoint& iOffset) = 0;
    /// The box around what the region and the rectangle have in common.
    virtual C2DRectangle GetIntersectionBox(const C2DRectangle& iRectangle) const = 0;
};

}  // namespace Vireo::Graphics
