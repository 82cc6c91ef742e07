#include "Tools/DXHost/Wave/FileSystem.h"

#include "Tools/DXHost/Wave/WaveFile.h"

#include <windows.h>

#include <cerrno>
#include <vector>

namespace Tools::DXHost {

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
    if (path.starts_with(L"\\\\?\\UNC\\"))
        path = L"\\\\" + path.substr(8);
    else if (path.starts_with(L"\\\\?\\"))
        path = path.substr(4);
    return path;
}

std::string PutInPlace(const std::filesystem::path& iFrom, const std::filesystem::path& iTo)
{
    if (MoveFileExW(iFrom.c_str(), iTo.c_str(), MOVEFILE_REPLACE_EXISTING))
        return {};
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return DescribeSystemError(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DescribeSystemError(ENOSPC);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return DescribeSystemError(ENOENT);
    default:
        return DescribeSystemError(EIO);
    }
}

}  // namespace Tools::DXHost
