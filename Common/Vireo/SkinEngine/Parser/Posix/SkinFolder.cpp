#include "Vireo/SkinEngine/Parser/SkinFolder.h"

#include "Vireo/Core/Files.h"

#include <algorithm>
#include <filesystem>

namespace Vireo::SkinEngine {

namespace fs = std::filesystem;

std::vector<std::string> ReadNameAsSystem(std::string_view iName)
{
    // Names here are UTF-8, in which no byte of a character of several is a separator.
    return {std::string(iName)};
}

ESystemPlace LocateInFolder(const Core::CCharString& iPath, const Core::CCharString& iFolder)
{
    std::error_code error;
    const fs::path file = fs::canonical(Core::ToNativePath(iPath).GetText(), error);
    if (error)
        return ESystemPlace::kInside;
    const fs::path folder = fs::canonical(iFolder.IsEmpty() ? "." : Core::ToNativePath(iFolder).GetText(), error);
    if (error)
        return ESystemPlace::kOutsideThroughLink;
    return std::ranges::mismatch(folder, file).in1 == folder.end() ? ESystemPlace::kInside
                                                                   : ESystemPlace::kOutsideThroughLink;
}

}  // namespace Vireo::SkinEngine
