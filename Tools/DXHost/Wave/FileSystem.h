#pragma once

#include <filesystem>
#include <string>

namespace Tools::DXHost {

/// The file that a path names once its symbolic links are followed, or the path itself when nothing is there yet.
std::filesystem::path FollowLinks(const std::filesystem::path& iPath);
/// Puts one file in the place of another at once, replacing it; an empty string, or why not.
std::string PutInPlace(const std::filesystem::path& iFrom, const std::filesystem::path& iTo);

}  // namespace Tools::DXHost
