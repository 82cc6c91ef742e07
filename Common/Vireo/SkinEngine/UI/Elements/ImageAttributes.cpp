#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// Pictures, with their alpha and mouse masks, into image catalogs.
namespace Vireo::SkinEngine {

using Core::CCharString;

bool CSkinUIElementsHandler::LoadImageAttribute(const Attributes& iAttributes, const CSkinParser::NameParts& iParts,
                                                std::unique_ptr<Graphics::ISharedImage>& oImage,
                                                std::unique_ptr<Graphics::ISharedBitmap>& oMouseMask)
{
    // A state without a picture of its own falls back to the plain one.
    const CCharString path = mParser.GetFileAttributeByParts(iParts, iAttributes);
    const CCharString mask = mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mask"});
    const bool hasMask = !mask.IsEmpty() && mParser.FileExists(mask);
    Graphics::CGraphicResourcesManager& resources = mResources.GetGraphicResourcesManager();
    oImage = path.IsEmpty() ? nullptr : resources.GetImage(path, hasMask ? mask : CCharString());
    const CCharString mouseMask = mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mouse", "_mask"});
    oMouseMask =
        mouseMask.IsEmpty() || !mParser.FileExists(mouseMask) ? nullptr : resources.GetMouseMaskBitmap(mouseMask);
    return hasMask;
}

bool CSkinUIElementsHandler::LoadCatalogImage(Graphics::CImageCatalog& ioCatalog, int iIndex,
                                              const Attributes& iAttributes, const CSkinParser::NameParts& iParts)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    const bool alpha = LoadImageAttribute(iAttributes, iParts, image, mouseMask);
    if (!image)
        return false;
    if (alpha)
        ioCatalog.SetAlphaImage(iIndex, *image, mouseMask.get());
    else
        ioCatalog.SetImage(iIndex, *image, mouseMask.get());
    return true;
}

}  // namespace Vireo::SkinEngine
