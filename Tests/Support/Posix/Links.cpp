#include "Tests/Support/Links.h"

#include "Vireo/Core/Files.h"

#include <filesystem>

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

}  // namespace Vireo::Testing
