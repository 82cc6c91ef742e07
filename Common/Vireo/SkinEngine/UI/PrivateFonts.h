#pragma once

// The font files that skins load for themselves. Every editor of the process shares one private copy of each file, so
// one that closes leaves the font to the others. GUI thread only.
namespace Vireo::SkinEngine {

/// Counts a user of the file and loads it unless it is loaded; whether it is.
bool AcquirePrivateFont(const char* iPath);
/// The last user unloads it.
void ReleasePrivateFont(const char* iPath);
/// How many hold the file.
int GetPrivateFontUsers(const char* iPath);

}  // namespace Vireo::SkinEngine
