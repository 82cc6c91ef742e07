/*
 * Reads byte strings as paths the way the system does, and tells whether a path lies in a folder.
 * ResolveFolderAsSystem works the folder out once for each code page in use. LocateInFolder then
 * compares a path with each of these readings, first by full path, from the text alone, then by
 * final path, with links followed. The first reading that leads outside decides the answer.
 */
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
    // The first call only measures. As the length is passed, no terminator is needed or counted,
    // and empty text gives an empty string.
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
    // The size counts the terminator and the length does not: "C:\a" gives 5, then 4. A length
    // that reaches the size means that the path grew between the calls, as when the current folder
    // changes.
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
    // The backup flag is what lets a folder be opened.
    const HANDLE handle =
        CreateFileW(iPath.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A failed open gives -1 and not null, which the pointer would take for a handle and close.
    return THandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

/// With every link and junction on the way followed.
std::optional<std::wstring> GetFinalPath(HANDLE iFile)
{
    // A final path starts with "\\?\", so it can be compared with another final path but not with
    // a full one.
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
    // The backslash after the folder's length keeps "C:\SkinsOld" from passing as part of
    // "C:\Skins".
    return iPath.size() >= iFolder.size() && (iPath.size() == iFolder.size() || iPath[iFolder.size()] == L'\\') &&
           CompareStringOrdinal(iPath.data(), size, iFolder.data(), size, TRUE) == CSTR_EQUAL;
}

}  // namespace

std::vector<std::string> ReadNameAsSystem(std::string_view iName)
{
    std::vector<std::string> readings;
    for (const UINT page : GetCodePagesOfFileNames())
        readings.push_back(ToUtf8(ToWide(iName, page)));
    return readings;
}

std::string ToUtf8AsSystem(std::string_view iPath)
{
    return ToUtf8(ToWide(iPath, CP_ACP));
}

// Characters that the ANSI code page lacks are replaced, so converting back need not give the same
// text.
CCharString FromUtf8AsSystem(std::string_view iPath)
{
    const std::wstring wide = ToWide(iPath, CP_UTF8);
    const int size = static_cast<int>(wide.size());
    std::string text(WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

struct SSystemFolder {
    struct SReading {
        UINT codePage;
        std::optional<std::wstring> full;
        std::optional<std::wstring> final;
    };
    std::vector<SReading> readings;
};

std::shared_ptr<const SSystemFolder> ResolveFolderAsSystem(const CCharString& iFolder)
{
    // Empty text has no full path, so the folder that is current at this moment stands in for it.
    const std::string_view folder = iFolder.IsEmpty() ? std::string_view(".") : iFolder.GetView();
    auto resolved = std::make_shared<SSystemFolder>();
    for (const UINT page : GetCodePagesOfFileNames()) {
        auto& reading = resolved->readings.emplace_back(page, GetFullPath(ToWide(folder, page)));
        if (const THandle handle = reading.full ? Open(*reading.full) : nullptr)
            reading.final = GetFinalPath(handle.get());
    }
    return resolved;
}

ESystemPlace LocateInFolder(const CCharString& iPath, const SSystemFolder& iFolder)
{
    // The pages are those noted when the folder was resolved, even if the host has switched the
    // file functions since.
    for (const auto& [page, fullFolder, finalFolder] : iFolder.readings) {
        // A relative path counts from the current folder, not from iFolder. For the folder
        // "C:\Skins", the path "C:\Skins\..\a.png" becomes "C:\a.png" and is turned down before
        // anything is opened.
        const auto fullPath = GetFullPath(ToWide(iPath.GetView(), page));
        if (!fullPath || !fullFolder || !IsInside(*fullPath, *fullFolder))
            return ESystemPlace::kOutside;
        const THandle file = Open(*fullPath);
        // What cannot be opened, such as a file that does not exist, is judged by its full path
        // alone.
        if (!file)
            continue;
        const auto finalPath = GetFinalPath(file.get());
        // Some RAM disks and virtual drives tell no final path of anything: there the full paths, checked above, are
        // all that can be known, and refusing would leave even the factory skin unreadable.
        if (!finalPath && !finalFolder)
            continue;
        // If only one of the two final paths is known there is nothing to compare, and the answer
        // is the same as for a link that leads out.
        if (!finalPath || !finalFolder || !IsInside(*finalPath, *finalFolder))
            return ESystemPlace::kOutsideThroughLink;
    }
    return ESystemPlace::kInside;
}

}  // namespace Vireo::SkinEngine
