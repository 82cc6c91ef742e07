#include "Vireo/Core/Files.h"
#include "Vireo/SkinEngine/UI/SkinAttributeReader.h"

// Pictures, with their alpha and mouse masks, into image catalogs.
namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

/// Nothing for a folder, a device or a pipe that the name finds, which no picture is read from, since a read could
/// wait for ever; the skin still loads, without the picture, as it would without the file.
CCharString OnlyAFile(const CCharString& iPath, Core::IMessageLog& ioLog)
{
    if (iPath.IsEmpty() || !Core::IsOtherThanFile(iPath))
        return iPath;
    ioLog.LogWarning(iPath + ": the path is not a file");
    return {};
}

}  // namespace

bool CSkinAttributeReader::LoadImageAttribute(const Attributes& iAttributes, const CSkinParser::NameParts& iParts,
                                              std::unique_ptr<Graphics::ISharedImage>& oImage,
                                              std::unique_ptr<Graphics::ISharedBitmap>& oMouseMask)
{
    // A state without a picture of its own falls back to the plain one.
    const CCharString path = OnlyAFile(mParser.GetFileAttributeByParts(iAttributes, iParts), mLog);
    const CCharString mask = OnlyAFile(mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mask"}), mLog);
    const bool hasMask = !mask.IsEmpty() && mParser.FileExists(mask);
    const CCharString mouseMask =
        OnlyAFile(mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mouse", "_mask"}), mLog);
    const bool hasMouseMask = !mouseMask.IsEmpty() && mParser.FileExists(mouseMask);
    oImage = nullptr;
    oMouseMask = nullptr;
    // Each file is decoded in 32 bits a pixel, whatever its own depth; a picture with an alpha mask is a third copy,
    // and a mouse mask a copy of its picture in one bit.
    const bool within = path.IsEmpty() || (ChargePicture(path, path, 32, iAttributes) &&
                                           (!hasMask || (ChargePicture(mask, mask, 32, iAttributes) &&
                                                         ChargePicture(path + "\n" + mask, path, 32, iAttributes))));
    if (!within || (hasMouseMask && !(ChargePicture(mouseMask, mouseMask, 32, iAttributes) &&
                                      ChargePicture(mouseMask + "\n", mouseMask, 1, iAttributes))))
        return false;
    Graphics::CGraphicResourcesManager& resources = mResources.GetGraphicResourcesManager();
    oImage = path.IsEmpty() ? nullptr : resources.GetImage(path, hasMask ? mask : CCharString());
    oMouseMask = hasMouseMask ? resources.GetMouseMaskBitmap(mouseMask) : nullptr;
    return hasMask;
}

bool CSkinAttributeReader::ChargePicture(const CCharString& iKey, const CCharString& iFile, int iBitsPerPixel,
                                         const Attributes& iAttributes)
{
    // Read from its header alone: a file that is no picture decodes to nothing.
    const std::optional<Core::C2DSize> size = Graphics::CGraphicResourcesManager::ReadImageFileSize(iFile);
    return !size ||
           mBudget->ChargePicture(iKey, iFile, *size, iBitsPerPixel, NameElement(GetElementName(), iAttributes), mLog);
}

bool CSkinAttributeReader::LoadCatalogImage(Graphics::CImageCatalog& ioCatalog, int iIndex,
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
