#include "Vireo/SkinEngine/Parser/SkinFolder.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace Vireo::SkinEngine {

namespace {

using Core::CCharString;

/// The pictures' and fonts' functions read a name in the ANSI code page, and the file functions in theirs, which a
/// host may have set to the OEM one.
std::vector<UINT> GetCodePagesOfFileNames()
{
    std::vector<UINT> pages{CP_ACP};
    if (!AreFileApisANSI() && GetOEMCP() != GetACP())
        pages.push_back(CP_OEMCP);
    return pages;
}

std::wstring ToWide(std::string_view iText, UINT iCodePage)
{
    const int size = static_cast<int>(iText.size());
    std::wstring wide(MultiByteToWideChar(iCodePage, 0, iText.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(iCodePage, 0, iText.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string ToUtf8(std::wstring_view iText)
{
    const int size = static_cast<int>(iText.size());
    std::string text(WideCharToMultiByte(CP_UTF8, 0, iText.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, iText.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

std::optional<std::wstring> GetFullPath(const std::wstring& iPath)
{
    const DWORD size = GetFullPathNameW(iPath.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length = size ? GetFullPathNameW(iPath.c_str(), size, full.data(), nullptr) : 0;
    if (length == 0 || length >= size)
        return std::nullopt;
    full.resize(length);
    return full;
}

struct SHandleCloser {
    void operator()(HANDLE iHandle) const { CloseHandle(iHandle); }
};
using THandle = std::unique_ptr<void, SHandleCloser>;

/// Folders too; nothing is read or locked.
THandle Open(const std::wstring& iPath)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE handle =
        CreateFileW(iPath.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return THandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

/// With every link and junction on the way followed.
std::optional<std::wstring> GetFinalPath(HANDLE iFile)
{
    const DWORD size = GetFinalPathNameByHandleW(iFile, nullptr, 0, FILE_NAME_NORMALIZED);
    std::wstring path(size, L'\0');
    const DWORD length = size ? GetFinalPathNameByHandleW(iFile, path.data(), size, FILE_NAME_NORMALIZED) : 0;
    if (length == 0 || length >= size)
        return std::nullopt;
    path.resize(length);
    return path;
}

/// The folder itself or anything below it. Case-blind, as the system compares names.
bool IsInside(std::wstring_view iPath, std::wstring_view iFolder)
{
    while (iFolder.ends_with(L'\\'))
        iFolder.remove_suffix(1);
    while (iPath.ends_with(L'\\') && iPath.size() > iFolder.size())
        iPath.remove_suffix(1);
    const int size = static_cast<int>(iFolder.size());
    return iPath.size() >= iFolder.size() && (iPath.size() == iFolder.size() || iPath[iFolder.size()] == L'\\') &&
           CompareStringOrdinal(iPath.data(), size, iFolder.data(), size, TRUE) == CSTR_EQUAL;
}

ESystemPlace Locate(const std::wstring& iPath, const std::wstring& iFolder)
{
    const auto fullPath = GetFullPath(iPath);
    const auto fullFolder = GetFullPath(iFolder);
    if (!fullPath || !fullFolder || !IsInside(*fullPath, *fullFolder))
        return ESystemPlace::kOutside;
    const THandle file = Open(*fullPath);
    if (!file)
        return ESystemPlace::kInside;
    const THandle folder = Open(*fullFolder);
    const auto finalPath = GetFinalPath(file.get());
    const auto finalFolder = folder ? GetFinalPath(folder.get()) : std::nullopt;
    return finalPath && finalFolder && IsInside(*finalPath, *finalFolder) ? ESystemPlace::kInside
                                                                          : ESystemPlace::kOutsideThroughLink;
}

}  // namespace

std::vector<std::string> ReadNameAsSystem(std::string_view iName)
{
    std::vector<std::string> readings;
    for (const UINT page : GetCodePagesOfFileNames())
        readings.push_back(ToUtf8(ToWide(iName, page)));
    return readings;
}

ESystemPlace LocateInFolder(const CCharString& iPath, const CCharString& iFolder)
{
    const std::string_view folder = iFolder.IsEmpty() ? std::string_view(".") : iFolder.GetView();
    for (const UINT page : GetCodePagesOfFileNames()) {
        if (const ESystemPlace place = Locate(ToWide(iPath.GetView(), page), ToWide(folder, page));
            place != ESystemPlace::kInside)
            return place;
    }
    return ESystemPlace::kInside;
}

}  // namespace Vireo::SkinEngine
