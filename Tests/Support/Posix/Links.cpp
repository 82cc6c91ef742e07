/*
 * Makes a symbolic link or a named pipe for a test and removes it again on destruction. The
 * destructors act only when the constructor's call succeeded, so a name that was already taken is
 * left alone.
 */
#include "Tests/Support/Links.h"

#include "Vireo/Core/Files.h"

#include <filesystem>

#include <sys/stat.h>

namespace Vireo::Testing {

CSymbolicLink::CSymbolicLink(const Core::CCharString& iLink, const Core::CCharString& iTarget)
    : mLink(Core::ToNativePath(iLink))
{
    std::error_code error;
    std::filesystem::create_symlink(Core::ToNativePath(iTarget).GetText(), mLink.GetText(), error);
    mMade = !error;
}

CSymbolicLink::~CSymbolicLink()
{
    std::error_code ignored;
    if (mMade)
        std::filesystem::remove(mLink.GetText(), ignored);
}

CNamedPipe::CNamedPipe(const Core::CCharString& iPath) : mPath(Core::ToNativePath(iPath))
{
    // Mode 0600 lets only the owner read and write.
    mMade = mkfifo(mPath.GetText(), 0600) == 0;
}

CNamedPipe::~CNamedPipe()
{
    std::error_code ignored;
    if (mMade)
        std::filesystem::remove(mPath.GetText(), ignored);
}

}  // namespace Vireo::Testing
