#include "Vireo/Core/Files.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace Vireo::Core {

namespace {

constexpr INT_PTR kLastShellError = 32;
constexpr DWORD kLongestPath = 32768;

bool WriteNewFile(const CCharString& iPath, std::string_view iContent)
{
    const HANDLE file =
        CreateFileA(iPath.GetText(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete = WriteFile(file, iContent.data(), static_cast<DWORD>(iContent.size()), &written, nullptr) &&
                          written == iContent.size() && FlushFileBuffers(file);
    return CloseHandle(file) && complete;
}

}  // namespace

CCharString ToNativePath(const CCharString& iPath)
{
    return iPath;
}

CCharString FromNativePath(const CCharString& iNativePath)
{
    return iNativePath;
}

bool FileExists(const CCharString& iPath)
{
    return GetFileAttributesA(iPath.GetText()) != INVALID_FILE_ATTRIBUTES;
}

bool IsRegularFile(const CCharString& iPath)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = CreateFileA(iPath.GetText(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool regular = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return regular;
}

bool IsOtherThanFile(const CCharString& iPath)
{
    // Opened for no access, a pipe does not wait for its writer, and a folder opens with backup semantics.
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file =
        CreateFileA(iPath.GetText(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool other = GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
                       (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(file);
    return other;
}

bool CreateFolder(const CCharString& iPath)
{
    const int result = SHCreateDirectoryExA(nullptr, iPath.GetText(), nullptr);
    return result == ERROR_SUCCESS || result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS;
}

bool WriteWholeFile(const CCharString& iPath, std::string_view iContent)
{
    // A thread's id is unique in the system, so no two writers share the draft.
    const CCharString draft = iPath + "." + std::to_string(GetCurrentThreadId()) + ".tmp";
    if (WriteNewFile(draft, iContent) && MoveFileExA(draft.GetText(), iPath.GetText(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(draft.GetText());
    return false;
}

CCharString GetAppDataFolder()
{
    char folder[MAX_PATH] = "";
    const HRESULT result =
        SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder);
    return SUCCEEDED(result) ? folder : "";
}

CCharString GetCurrentModuleInfo()
{
    MEMORY_BASIC_INFORMATION memory;
    if (!VirtualQuery(reinterpret_cast<const void*>(&GetCurrentModuleInfo), &memory, sizeof memory))
        return {};
    std::string path(kLongestPath, '\0');
    const DWORD length = GetModuleFileNameA(static_cast<HMODULE>(memory.AllocationBase), path.data(), kLongestPath);
    return path.substr(0, length);
}

bool OpenWithShell(const CCharString& iFile)
{
    const HINSTANCE result = ShellExecuteA(nullptr, "open", iFile.GetText(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

}  // namespace Vireo::Core
