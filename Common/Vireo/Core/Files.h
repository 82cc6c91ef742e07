#pragma once

#include "Vireo/Core/CharString.h"

#include <optional>
#include <string>

namespace Vireo::Core {

/// Far above any preset, skin or picture, and far below what would exhaust a 32-bit host.
constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

/// The form that the platform's own functions and other libraries take.
CCharString ToNativePath(const CCharString& iPath);
/// The way back. A POSIX path from the root becomes a network path, which counts as absolute.
CCharString FromNativePath(const CCharString& iNativePath);

/// A file or a folder.
bool FileExists(const CCharString& iPath);
/// Neither a folder nor a device, which a read could wait on for ever.
bool IsRegularFile(const CCharString& iPath);
/// Found, but as a folder, a device or a pipe, which every reader of outside files refuses as no file at once: a read
/// of a pipe waits for a writer for ever. False for what is missing, which the system may not list as existing.
bool IsOtherThanFile(const CCharString& iPath);
/// With any missing parents; true also when it was there.
bool CreateFolder(const CCharString& iPath);
/// Nothing unless it is a regular file of at most iMaxSize bytes; a larger one is read no further than that.
std::optional<std::string> ReadWholeFile(const CCharString& iPath, std::size_t iMaxSize = kMaxFileSize);
/// At most the first iBytes of a regular file, as a header is read before what it announces.
std::optional<std::string> ReadFileStart(const CCharString& iPath, std::size_t iBytes);
/// Writes beside the file and then renames, so that a failure leaves the old content as it was.
bool WriteWholeFile(const CCharString& iPath, std::string_view iContent);

/// The user's roaming application data, created if need be; empty when there is no such folder.
CCharString GetAppDataFolder();
/// The full path of the DLL or program that this code is linked into; empty when it cannot be found.
CCharString GetCurrentModuleInfo();
/// Opens a document or a web address with the user's program for it; false when the system finds none, or no file.
bool OpenWithShell(const CCharString& iFile);

}  // namespace Vireo::Core
