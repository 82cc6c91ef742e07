#include "Vireo/Graphics/2DGraphics.h"

namespace Vireo::Graphics {

void C2DGraphicsBase::SetSize(const C2DSize& iSize)
{
    const C2DSize size = Core::MaxSize(iSize, {});
    if (size == mSize)
        return;
    mSize = size;
    mSizeChanged.Notify();
}

C2DRectangle C2DGraphicsBase::GetUpdateBox(const ISimple2DRegion* iUpdateRegion) const
{
    return iUpdateRegion ? iUpdateRegion->GetBoundingBox() : GetBounds();
}

}  // namespace Vireo::Graphics
