#pragma once

#include "Vireo/Graphics/DrawSurface.h"

#include <memory>

namespace Vireo::Graphics {

/// What a widget paints into before the result is copied to its window.
class IOffscreen {
public:
    virtual ~IOffscreen() = default;

    virtual HBITMAP GetHandle() const = 0;
    virtual C2DSize GetSize() const = 0;
    /// Null for an empty offscreen.
    virtual std::unique_ptr<IDrawSurface> CreateDrawSurface(const IDrawSurface* iCompatibleWith = nullptr) const = 0;
};

}  // namespace Vireo::Graphics
