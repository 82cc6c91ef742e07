#pragma once

#include <string>

namespace Vireo::Testing {

/// The absolute path, with forward slashes, of something in the checkout: SourcePath("Data/Skins").
std::string SourcePath(const std::string& iRelativePath);

/// The same for the build folder of this preset: BuildPath("dist").
std::string BuildPath(const std::string& iRelativePath);

}  // namespace Vireo::Testing
