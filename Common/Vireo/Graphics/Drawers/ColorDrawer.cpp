#include "Vireo/Graphics/Drawers/ColorDrawer.h"

namespace Vireo::Graphics {

void CColorDrawer::Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const
{
    ioSurface.SetFillColor(mColor);
    ioSurface.FillRectangle(GetUpdateBox(iUpdateRegion));
}

}  // namespace Vireo::Graphics
