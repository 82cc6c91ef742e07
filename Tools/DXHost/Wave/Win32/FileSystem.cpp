/*
 * Writes output through a raw Windows handle, either to a new file that disappears unless it is
 * kept or to a copy of the standard output, and turns system errors into words. A created file is
 * marked for deletion at once, so a caller writes, calls Keep, closes, and only then moves the
 * file with PutInPlace. Failures pass through FromWindowsError to an errno value, which
 * DescribeSystemError puts into words.
 */
#include "Tools/DXHost/Wave/FileSystem.h"

#include "Tools/DXHost/Wave/WaveFile.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace Tools::DXHost {

// Opening the path makes the system resolve its links, and the handle then gives the final name.
// FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too. A path that cannot be opened, such as
// one that does not exist yet, comes back unchanged.
std::filesystem::path FollowLinks(const std::filesystem::path& iPath)
{
    const HANDLE file =
        CreateFileW(iPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return iPath;
    std::vector<wchar_t> name(32768);
    const DWORD length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    if (length == 0 || length >= name.size())
        return iPath;
    std::wstring path(name.data(), length);
    // The longer prefix is tested first, since the shorter one matches it too:
    // \\?\UNC\server\share becomes \\server\share, and \\?\C:\a.wav becomes C:\a.wav.
    if (path.starts_with(L"\\\\?\\UNC\\"))
        path = L"\\\\" + path.substr(8);
    else if (path.starts_with(L"\\\\?\\"))
        path = path.substr(4);
    return path;
}

namespace {

/// The errno value of a Windows error, or 0.
int FromWindowsError(DWORD iError)
{
    switch (iError) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    case ERROR_SUCCESS:
        return 0;
    // Not 0, or GetSystemError would take an unlisted error for none and fall back to errno.
    default:
        return EIO;
    }
}

}  // namespace

bool COutputFile::Create(const std::filesystem::path& iPath, std::string& oReason)
{
    Close();
    // DELETE access is what allows the disposition to be set below. Deletion is not shared, so the
    // file cannot be renamed while this handle is open.
    const HANDLE file = CreateFileW(iPath.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        oReason = DescribeSystemError(FromWindowsError(GetLastError()));
        return false;
    }
    mHandle = reinterpret_cast<std::intptr_t>(file);
    mIsStream = false;
    // The system deletes the file when its handle closes, also when the program is killed and has no time to.
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    return true;
}

bool COutputFile::OpenStandardOutput(std::string& oReason)
{
    Close();
    HANDLE copy = INVALID_HANDLE_VALUE;
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // Close then closes only the duplicate, and the process keeps its own standard output.
    if (output == INVALID_HANDLE_VALUE || !output ||
        !DuplicateHandle(GetCurrentProcess(), output, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        oReason = output ? DescribeSystemError(FromWindowsError(GetLastError())) : "there is no standard output";
        return false;
    }
    mHandle = reinterpret_cast<std::intptr_t>(copy);
    mIsStream = true;
    return true;
}

// Takes back the deletion mark set by Create. It must come before Close, which would otherwise
// delete the file; a stream has no such mark.
bool COutputFile::Keep(std::string& oReason)
{
    if (mIsStream)
        return true;
    FILE_DISPOSITION_INFO disposition{FALSE};
    if (SetFileInformationByHandle(reinterpret_cast<HANDLE>(mHandle), FileDispositionInfo, &disposition,
                                   sizeof disposition))
        return true;
    oReason = DescribeSystemError(FromWindowsError(GetLastError()));
    return false;
}

bool COutputFile::Write(const void* iBytes, std::size_t iCount, std::string& oReason)
{
    const auto* bytes = static_cast<const char*>(iBytes);
    while (iCount > 0) {
        // The limit keeps the count within a DWORD: 2,500,000 bytes go out as 1,048,576 twice,
        // then 402,848.
        const auto part = static_cast<DWORD>(std::min<std::size_t>(iCount, 1 << 20));
        DWORD written = 0;
        // Writing nothing counts as failure, or the loop would never end; with no error recorded
        // it is reported as a full disk.
        if (!WriteFile(reinterpret_cast<HANDLE>(mHandle), bytes, part, &written, nullptr) || written == 0) {
            oReason = DescribeSystemError(
                written == 0 && GetLastError() == ERROR_SUCCESS ? ENOSPC : FromWindowsError(GetLastError()));
            return false;
        }
        bytes += written;
        iCount -= written;
    }
    return true;
}

bool COutputFile::Seek(std::uint64_t iPosition, std::string& oReason)
{
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(iPosition);
    if (SetFilePointerEx(reinterpret_cast<HANDLE>(mHandle), position, nullptr, FILE_BEGIN))
        return true;
    oReason = DescribeSystemError(FromWindowsError(GetLastError()));
    return false;
}

bool COutputFile::Close(std::string& oReason)
{
    const auto file = reinterpret_cast<HANDLE>(mHandle);
    // Cleared before closing, so a second Close finds -1, which is INVALID_HANDLE_VALUE, and
    // succeeds without doing anything.
    mHandle = -1;
    if (file == INVALID_HANDLE_VALUE || CloseHandle(file))
        return true;
    oReason = DescribeSystemError(FromWindowsError(GetLastError()));
    return false;
}

void COutputFile::Close()
{
    std::string ignored;
    Close(ignored);
}

void ClearSystemError()
{
    // Both are cleared because GetSystemError prefers the Windows error, and a stale one would
    // hide a newer errno.
    SetLastError(ERROR_SUCCESS);
    errno = 0;
}

int GetSystemError()
{
    // The C library's errno does not always keep what the system said: a full disk can come back as EINVAL.
    const int error = FromWindowsError(GetLastError());
    return error ? error : errno;
}

std::string PutInPlace(const std::filesystem::path& iFrom, const std::filesystem::path& iTo)
{
    // Without MOVEFILE_COPY_ALLOWED the move fails across volumes, so both paths must be on the
    // same one. An empty result means success.
    if (MoveFileExW(iFrom.c_str(), iTo.c_str(), MOVEFILE_REPLACE_EXISTING))
        return {};
    return DescribeSystemError(GetSystemError());
}

}  // namespace Tools::DXHost
