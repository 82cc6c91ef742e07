#pragma once

#include "Vireo/Core/CharString.h"

#include <optional>
#include <string>

namespace Vireo::Core {

/// The form that the platform's own functions and other libraries take.
CCharString ToNativePath(const CCharString& iPath);
/// The way back. A POSIX path from the root becomes a network path, which counts as absolute.
CCharString FromNativePath(const CCharString& iNativePath);

/// A file or a folder.
bool FileExists(const CCharString& iPath);
/// With any missing parents; true also when it was there.
bool CreateFolder(const CCharString& iPath);
std::optional<std::string> ReadWholeFile(const CCharString& iPath);
/// Writes beside the file and then renames, so that a failure leaves the old content as it was.
bool WriteWholeFile(const CCharString& iPath, std::string_view iContent);

/// The user's roaming application data, created if need be; empty when there is no such folder.
CCharString GetAppDataFolder();
/// The full path of the DLL or program that this code is linked into; empty when it cannot be found.
CCharString GetCurrentModuleInfo();
/// Opens a document or a web address with the user's program for it.
bool OpenWithShell(const CCharString& iFile);

}  // namespace Vireo::Core
