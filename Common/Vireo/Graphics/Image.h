#pragma once

#include "Vireo/Graphics/Geometry.h"
#include "Vireo/Graphics/NativeHandles.h"

#include <memory>

namespace Vireo::Graphics {

/// A picture that is only drawn from.
class IImage {
public:
    virtual ~IImage() = default;

    virtual HBITMAP GetHandle() const = 0;
    virtual C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
};

class ISharedImage : public virtual IImage {
public:
    /// Another reference to the same pixels.
    virtual std::unique_ptr<ISharedImage> Clone() const = 0;
    virtual int GetReferenceCount() const = 0;
};

}  // namespace Vireo::Graphics
