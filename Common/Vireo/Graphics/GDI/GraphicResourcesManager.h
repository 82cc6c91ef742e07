#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/Graphics/Bitmap.h"

#include <map>
#include <optional>

namespace Vireo::Graphics {

/// Loads Windows bitmap files and keeps them by path, so that a picture exists once however many widgets show it.
/// A file that cannot be loaded gives null and is tried again the next time. For the GUI thread.
class CGraphicResourcesManager {
public:
    /// Past the cache.
    static std::unique_ptr<ISharedImage> LoadImageFile(const Core::CCharString& iPath);
    /// The size in pixels that the file announces, from its header alone, so that what it would cost can be known
    /// before it is decoded; nothing for a file that is no picture.
    static std::optional<C2DSize> ReadImageFileSize(const Core::CCharString& iPath);
    /// Whether a picture of the file is kept already, so that showing it again costs nothing more.
    bool HasImage(const Core::CCharString& iPath) const { return mImages.contains(iPath); }

    std::unique_ptr<ISharedImage> GetImage(const Core::CCharString& iPath);
    /// With the mask as its alpha, or plain when there is no such mask.
    std::unique_ptr<ISharedImage> GetImage(const Core::CCharString& iPath, const Core::CCharString& iMaskPath);
    /// The picture in black and white.
    std::unique_ptr<ISharedBitmap> GetMouseMaskBitmap(const Core::CCharString& iPath);

    /// Forgets everything, or only what nobody else uses.
    void Purge(bool iAll);

private:
    std::map<Core::CCharString, std::unique_ptr<ISharedImage>> mImages;
    std::map<Core::CCharString, std::unique_ptr<ISharedBitmap>> mMouseMasks;
};

}  // namespace Vireo::Graphics
