#pragma once

#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/Geometry.h"

#include <ostream>

// Readable failure messages. Include this in every test file that compares these types.

namespace Vireo::Core {

inline void PrintTo(const C2DPoint& iPoint, std::ostream* ioStream)
{
    *ioStream << '(' << iPoint.x << ", " << iPoint.y << ')';
}

inline void PrintTo(const C2DSize& iSize, std::ostream* ioStream)
{
    *ioStream << iSize.width << " x " << iSize.height;
}

inline void PrintTo(const C2DRectangle& iRectangle, std::ostream* ioStream)
{
    PrintTo(iRectangle.GetSize(), ioStream);
    PrintTo(iRectangle.GetPosition(), &(*ioStream << " at "));
}

}  // namespace Vireo::Core

namespace Vireo::Graphics {

inline void PrintTo(const CColor& iColor, std::ostream* ioStream)
{
    *ioStream << "RGB(" << +iColor.red << ", " << +iColor.green << ", " << +iColor.blue << ')';
}

}  // namespace Vireo::Graphics
