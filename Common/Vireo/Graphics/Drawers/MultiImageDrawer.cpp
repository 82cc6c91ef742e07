/*
 * Hands the catalog the box of the update region, along with the selected index.
 */
#include "Vireo/Graphics/Drawers/MultiImageDrawer.h"

namespace Vireo::Graphics {

void CMultiImageDrawer::Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const
{
    mCatalog.DrawArea(mImageIndex, ioSurface, GetUpdateBox(iUpdateRegion));
}

}  // namespace Vireo::Graphics
