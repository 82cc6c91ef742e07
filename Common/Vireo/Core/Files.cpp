#include "Vireo/Core/Files.h"

#include <cstdio>

namespace Vireo::Core {

std::optional<std::string> ReadWholeFile(const CCharString& iPath, std::size_t iMaxSize)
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
        if (content.size() + size > iMaxSize)
            return std::nullopt;
        content.append(chunk, size);
    }
    if (std::ferror(file.get()))
        return std::nullopt;
    return content;
}

}  // namespace Vireo::Core
