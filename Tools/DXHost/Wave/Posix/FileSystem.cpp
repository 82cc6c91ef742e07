/*
 * Carries out the wave writer's file calls on POSIX descriptors, and turns errno into words
 * through DescribeSystemError. A COutputFile holds one descriptor in mHandle, or -1 when it has
 * none; Create and OpenStandardOutput close what it held before they take another. Write, Seek and
 * Close then work on that descriptor, and PutInPlace moves a closed file to its final name.
 */
#include "Tools/DXHost/Wave/FileSystem.h"

#include "Tools/DXHost/Wave/WaveFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace Tools::DXHost {

std::filesystem::path FollowLinks(const std::filesystem::path& iPath)
{
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist, so a file yet to be made still
    // has its folder's links followed.
    const std::filesystem::path followed = std::filesystem::weakly_canonical(iPath, error);
    return error ? iPath : followed;
}

bool COutputFile::Create(const std::filesystem::path& iPath, std::string& oReason)
{
    Close();
    mHandle = ::open(iPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (mHandle < 0)
        oReason = DescribeSystemError(errno);
    return mHandle >= 0;
}

bool COutputFile::OpenStandardOutput(std::string& oReason)
{
    Close();
    // A duplicate of descriptor 1 is taken, so that Close ends the duplicate and leaves the
    // program's own output open.
    mHandle = ::fcntl(1, F_DUPFD_CLOEXEC, 0);
    if (mHandle < 0)
        oReason = DescribeSystemError(errno);
    return mHandle >= 0;
}

bool COutputFile::Keep(std::string&)
{
    // A file of this system stays once made: a killed program leaves it, and a finished write keeps it.
    return true;
}

bool COutputFile::Write(const void* iBytes, std::size_t iCount, std::string& oReason)
{
    const auto* bytes = static_cast<const char*>(iBytes);
    while (iCount > 0) {
        const ssize_t written = ::write(static_cast<int>(mHandle), bytes, iCount);
        if (written < 0 && errno == EINTR)
            continue;
        // The system may take fewer bytes than asked: of 100, 60 may go at first and 40 on the
        // next round. A count of zero is told as a full disk, since going on could loop for ever.
        if (written <= 0) {
            oReason = DescribeSystemError(written < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += written;
        iCount -= static_cast<std::size_t>(written);
    }
    return true;
}

bool COutputFile::Seek(std::uint64_t iPosition, std::string& oReason)
{
    if (::lseek(static_cast<int>(mHandle), static_cast<off_t>(iPosition), SEEK_SET) >= 0)
        return true;
    oReason = DescribeSystemError(errno);
    return false;
}

bool COutputFile::Close(std::string& oReason)
{
    const int handle = static_cast<int>(mHandle);
    // The handle is forgotten before the close, so that a close that fails is not tried again by
    // the destructor on a number that may by then name another file.
    mHandle = -1;
    if (handle < 0 || ::close(handle) == 0)
        return true;
    oReason = DescribeSystemError(errno);
    return false;
}

void COutputFile::Close()
{
    std::string ignored;
    Close(ignored);
}

void ClearSystemError()
{
    errno = 0;
}

int GetSystemError()
{
    return errno;
}

std::string PutInPlace(const std::filesystem::path& iFrom, const std::filesystem::path& iTo)
{
    return std::rename(iFrom.c_str(), iTo.c_str()) == 0 ? std::string() : DescribeSystemError(errno);
}

}  // namespace Tools::DXHost
