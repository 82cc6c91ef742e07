/*
 * Tells whether a path still lies in the skin's folder once symbolic links are followed. The
 * folder is resolved once into an SSystemFolder, against which LocateInFolder then compares each
 * file. Names pass through unchanged, as they are UTF-8 already.
 */
#include "Vireo/SkinEngine/Parser/SkinFolder.h"

#include "Vireo/Core/Files.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace Vireo::SkinEngine {

namespace fs = std::filesystem;

std::vector<std::string> ReadNameAsSystem(std::string_view iName)
{
    // Names here are UTF-8, in which no byte of a character of several is a separator.
    return {std::string(iName)};
}

std::string ToUtf8AsSystem(std::string_view iPath)
{
    return std::string(iPath);
}

Core::CCharString FromUtf8AsSystem(std::string_view iPath)
{
    return iPath;
}

struct SSystemFolder {
    std::optional<fs::path> canonical;
};

std::shared_ptr<const SSystemFolder> ResolveFolderAsSystem(const Core::CCharString& iFolder)
{
    std::error_code error;
    // An empty folder means the current directory. A failure is kept as an empty optional instead
    // of being thrown.
    fs::path folder = fs::canonical(iFolder.IsEmpty() ? "." : Core::ToNativePath(iFolder).GetText(), error);
    return std::make_shared<SSystemFolder>(error ? std::nullopt : std::optional(std::move(folder)));
}

ESystemPlace LocateInFolder(const Core::CCharString& iPath, const SSystemFolder& iFolder)
{
    std::error_code error;
    const fs::path file = fs::canonical(Core::ToNativePath(iPath).GetText(), error);
    // A path that does not resolve, such as one where nothing exists, counts as inside.
    if (error)
        return ESystemPlace::kInside;
    const std::optional<fs::path>& folder = iFolder.canonical;
    // Compares whole path components: /skins/ab is outside /skins/a, though its text begins the
    // same.
    return folder && std::ranges::mismatch(*folder, file).in1 == folder->end() ? ESystemPlace::kInside
                                                                               : ESystemPlace::kOutsideThroughLink;
}

}  // namespace Vireo::SkinEngine
