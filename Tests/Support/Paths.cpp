/*
 * Joins relative paths to the source and build folders, which are fixed at compile time.
 */
#include "Tests/Support/Paths.h"

namespace Vireo::Testing {

std::string SourcePath(const std::string& iRelativePath)
{
    return VIREO_SOURCE_DIR "/" + iRelativePath;
}

std::string BuildPath(const std::string& iRelativePath)
{
    return VIREO_BUILD_DIR "/" + iRelativePath;
}

}  // namespace Vireo::Testing
