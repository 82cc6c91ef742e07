#include "Tools/DXHost/Wave/FileSystem.h"

#include "Tools/DXHost/Wave/WaveFile.h"

#include <cerrno>
#include <cstdio>

namespace Tools::DXHost {

std::filesystem::path FollowLinks(const std::filesystem::path& iPath)
{
    std::error_code error;
    const std::filesystem::path followed = std::filesystem::weakly_canonical(iPath, error);
    return error ? iPath : followed;
}

std::string PutInPlace(const std::filesystem::path& iFrom, const std::filesystem::path& iTo)
{
    return std::rename(iFrom.c_str(), iTo.c_str()) == 0 ? std::string() : DescribeSystemError(errno);
}

}  // namespace Tools::DXHost
