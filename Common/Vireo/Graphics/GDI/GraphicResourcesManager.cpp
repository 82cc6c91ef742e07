/*
 * Caches pictures and mouse masks by path and hands out clones of what it keeps. A lookup tries
 * Find first, then loads or builds the object and passes it through Keep, which stores a clone and
 * returns the object itself. Masked pictures share mImages with plain ones under a combined key,
 * and building one goes through the plain GetImage, so the picture and its mask are kept as well.
 */
#include "Vireo/Graphics/GDI/GraphicResourcesManager.h"

#include "Vireo/Core/Files.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/GDI/Image.h"
#include "Vireo/Graphics/Raster/BitmapFile.h"

namespace Vireo::Graphics {
namespace {

using Core::CCharString;

/// No path can hold these characters.
constexpr const char* kMaskSeparator = "<+>";

template <class TShared>
using TCache = std::map<CCharString, std::unique_ptr<TShared>>;

template <class TShared>
std::unique_ptr<TShared> Find(const TCache<TShared>& iCache, const CCharString& iKey)
{
    const auto found = iCache.find(iKey);
    return found != iCache.end() ? found->second->Clone() : nullptr;
}

template <class TShared>
std::unique_ptr<TShared> Keep(TCache<TShared>& ioCache, const CCharString& iKey, std::unique_ptr<TShared> iObject)
{
    if (iObject)
        ioCache[iKey] = iObject->Clone();
    return iObject;
}

}  // namespace

std::unique_ptr<ISharedImage> CGraphicResourcesManager::LoadImageFile(const CCharString& iPath)
{
    TGDIObject<HBITMAP> handle = LoadBitmapFile(iPath.GetText());
    return handle ? std::make_unique<CSharedImage>(std::move(handle)) : nullptr;
}

std::optional<C2DSize> CGraphicResourcesManager::ReadImageFileSize(const CCharString& iPath)
{
    const std::optional<std::string> start = Core::ReadFileStart(iPath, kBitmapHeaderSize);
    return start ? ReadBitmapFileSize(*start) : std::nullopt;
}

std::unique_ptr<ISharedImage> CGraphicResourcesManager::GetImage(const CCharString& iPath)
{
    if (auto cached = Find(mImages, iPath))
        return cached;
    return Keep(mImages, iPath, LoadImageFile(iPath));
}

std::unique_ptr<ISharedImage> CGraphicResourcesManager::GetImage(const CCharString& iPath, const CCharString& iMaskPath)
{
    const CCharString key = iPath + kMaskSeparator + iMaskPath;
    if (auto cached = Find(mImages, key))
        return cached;

    auto picture = GetImage(iPath);
    const auto mask = picture && !iMaskPath.IsEmpty() ? GetImage(iMaskPath) : nullptr;
    // The plain picture is returned without an entry under the combined key, so a mask file that
    // appears later is still found.
    if (!mask)
        return picture;
    return Keep(mImages, key, CreateAlphaImageFromMask(*picture, *mask));
}

std::unique_ptr<ISharedBitmap> CGraphicResourcesManager::GetMouseMaskBitmap(const CCharString& iPath)
{
    if (auto cached = Find(mMouseMasks, iPath))
        return cached;

    const auto picture = GetImage(iPath);
    if (!picture)
        return nullptr;
    CDIBBitmap mask(1, picture->GetSize());
    DrawImageInto(mask, *picture);
    return Keep(mMouseMasks, iPath, mask.Clone());
}

void CGraphicResourcesManager::Purge(bool iAll)
{
    // A count of 1 is the cache's own clone; a widget that still holds the picture makes it 2 or
    // more. With iAll, entries go even then, but the clones held outside keep their handle, and
    // the next request loads a second copy.
    const auto isUnwanted = [=](const auto& iEntry) { return iAll || iEntry.second->GetReferenceCount() == 1; };
    std::erase_if(mImages, isUnwanted);
    std::erase_if(mMouseMasks, isUnwanted);
}

}  // namespace Vireo::Graphics
