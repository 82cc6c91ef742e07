#pragma once

#include "Vireo/Graphics/Geometry.h"
#include "Vireo/Graphics/NativeHandles.h"

namespace Vireo::Graphics {

/// Cut to the range of coordinates that GDI accepts.
RECT ToRECT(const C2DRectangle& iRectangle);
C2DRectangle FromRECT(const RECT& iRectangle);

}  // namespace Vireo::Graphics
