#include "Vireo/GUI/Dialogs/FileDialog.h"

#include "Vireo/Core/Path.h"
#include "Vireo/GUI/Platform/Module.h"

#include <windows.h>

#include <commdlg.h>

#include <array>

namespace Vireo::GUI::Dialogs {

namespace {

constexpr DWORD kPathCapacity = 2 * MAX_PATH;

const char* NullIfEmpty(const Core::CCharString& iText)
{
    return iText.IsEmpty() ? nullptr : iText.GetText();
}

}  // namespace

void CFileDialog::AddFilter(const char* iDescription, const char* iExtension)
{
    mFilters.append(Core::ViewOf(iDescription)).push_back('\0');
    mFilters.append("*.").append(Core::ViewOf(iExtension)).push_back('\0');
}

void CFileDialog::SetInitialPath(const Core::CCharString& iPath)
{
    mInitialFile = iPath;
    Core::NormalizePath(mInitialFile);
}

void CFileDialog::SetTitle(const char* iTitle)
{
    mTitle = iTitle ? std::optional<Core::CCharString>(iTitle) : std::nullopt;
}

unsigned CFileDialog::GetFlags() const
{
    return (mShowReadOnly ? 0 : OFN_HIDEREADONLY) | (mAddToRecent ? 0 : OFN_DONTADDTORECENT) |
           (mFileMustExist ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0);
}

std::optional<Core::CCharString> CFileDialog::Show(const IObject* iOwner)
{
    std::array<char, kPathCapacity> path{};
    mInitialFile.GetView().copy(path.data(), path.size() - 1);

    OPENFILENAMEA request{
        .lStructSize = OPENFILENAME_SIZE_VERSION_400A,
        .hwndOwner = iOwner ? iOwner->GetOwnerWindowHandle() : nullptr,
        .lpstrFilter = mFilters.empty() ? nullptr : mFilters.c_str(),
        .nFilterIndex = static_cast<DWORD>(mFilterIndex) + 1,
        .lpstrFile = path.data(),
        .nMaxFile = kPathCapacity,
        .lpstrInitialDir = NullIfEmpty(mInitialFolder),
        .lpstrTitle = mTitle ? mTitle->GetText() : nullptr,
        .Flags = GetFlags(),
        .lpstrDefExt = NullIfEmpty(mDefaultExtension),
    };
    InitializeCommonControls();
    const CScopedActivationContext context;
    if (!RunDialog(request))
        return std::nullopt;
    return path.data();
}

bool CFileOpenDialog::RunDialog(OPENFILENAMEA& ioRequest)
{
    return GetOpenFileNameA(&ioRequest);
}

bool CFileSaveDialog::RunDialog(OPENFILENAMEA& ioRequest)
{
    ioRequest.Flags = (ioRequest.Flags & ~OFN_FILEMUSTEXIST) | OFN_OVERWRITEPROMPT;
    return GetSaveFileNameA(&ioRequest);
}

}  // namespace Vireo::GUI::Dialogs
