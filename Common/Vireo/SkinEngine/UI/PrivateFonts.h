#pragma once

#include <string>

// The font files that skins load for themselves. Every editor of the process shares one private copy of each file, so
// one that closes leaves the font to the others. GUI thread only.
namespace Vireo::SkinEngine {

/// What tells the font file apart from every other, however the path spells it: another case, "." and ".." in it, a
/// link or a second name of the same file give the same. For a file that cannot be opened, its full path.
std::string IdentifyPrivateFont(const char* iPath);
/// Counts a user of the file that IdentifyPrivateFont named, and loads it through the path unless it is loaded;
/// whether it is.
bool AcquirePrivateFont(const std::string& iFile, const char* iPath);
/// The last user unloads it.
void ReleasePrivateFont(const std::string& iFile);
/// How many hold the file at the path, however they named it.
int GetPrivateFontUsers(const char* iPath);

}  // namespace Vireo::SkinEngine
