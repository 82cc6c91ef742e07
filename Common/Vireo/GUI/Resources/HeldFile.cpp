/*
 * Opens a file, keeps its handle for the life of the object and reads pieces of it at given
 * offsets. The constructor stores a size only after the opened handle has passed the checks on it,
 * and Read goes by that stored size to decide whether there is anything to read.
 */
#include "Vireo/GUI/Resources/HeldFile.h"

#include "Vireo/Core/Files.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::GUI {

CHeldFile::CHeldFile(const char* iPath) : mHandle(INVALID_HANDLE_VALUE)
{
    if (!iPath || !*iPath || !Core::IsRegularFile(iPath))
        return;
    // Sharing only reading keeps others from writing and from taking the delete access that a rename needs.
    mHandle = CreateFileA(iPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (mHandle != INVALID_HANDLE_VALUE && GetFileType(mHandle) == FILE_TYPE_DISK &&
        GetFileInformationByHandle(mHandle, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && GetFileSizeEx(mHandle, &size) &&
        size.QuadPart >= 0)
        mSize = static_cast<std::uint64_t>(size.QuadPart);
}

CHeldFile::~CHeldFile()
{
    if (mHandle != INVALID_HANDLE_VALUE)
        CloseHandle(mHandle);
}

std::string CHeldFile::Read(std::uint64_t iOffset, std::size_t iCount) const
{
    if (!mSize || iOffset >= *mSize)
        return {};
    // The count is cut to what is left: with a size of 100, asking for 32 bytes at offset 90 gives
    // a buffer of 10.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(iCount, *mSize - iOffset)), '\0');
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(iOffset);
    at.OffsetHigh = static_cast<DWORD>(iOffset >> 32);
    DWORD read = 0;
    if (!ReadFile(mHandle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, &at))
        return {};
    bytes.resize(read);
    return bytes;
}

}  // namespace Vireo::GUI
