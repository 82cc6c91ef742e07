#include "Vireo/Core/Files.h"

#include <cstdio>
#include <memory>

namespace Vireo::Core {
namespace {

/// Nothing when the file holds more than iMost bytes and iWhole asks for all of it; else at most iMost bytes.
std::optional<std::string> ReadFile(const CCharString& iPath, std::size_t iMost, bool iWhole)
{
    if (!IsRegularFile(iPath))
        return std::nullopt;
    const auto close = [](std::FILE* iFile) { std::fclose(iFile); };
    const std::unique_ptr<std::FILE, decltype(close)> file(std::fopen(ToNativePath(iPath).GetText(), "rb"));
    if (!file)
        return std::nullopt;

    std::string content;
    char chunk[16384];
    while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, file.get())) {
        if (content.size() + size > iMost) {
            if (iWhole)
                return std::nullopt;
            content.append(chunk, iMost - content.size());
            return content;
        }
        content.append(chunk, size);
    }
    if (std::ferror(file.get()))
        return std::nullopt;
    return content;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const CCharString& iPath, std::size_t iMaxSize)
{
    return ReadFile(iPath, iMaxSize, true);
}

std::optional<std::string> ReadFileStart(const CCharString& iPath, std::size_t iBytes)
{
    return ReadFile(iPath, iBytes, false);
}

}  // namespace Vireo::Core
