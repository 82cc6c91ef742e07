#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Object.h"

#include <optional>
#include <string>

using OPENFILENAMEA = struct tagOFNA;

namespace Vireo::GUI::Dialogs {

class CFileDialog {
public:
    virtual ~CFileDialog() = default;

    /// The extension comes without its dot.
    void AddFilter(const char* iDescription, const char* iExtension);
    /// Of the filter that is shown first, from 0.
    void SetFilterIndex(int iIndex) { mFilterIndex = iIndex; }
    void SetInitialFolder(const Core::CCharString& iFolder) { mInitialFolder = iFolder; }
    void SetInitialPath(const Core::CCharString& iPath);
    /// Null gives the system's title.
    void SetTitle(const char* iTitle);
    /// Appended to a name that is typed without one.
    void SetDefaultExtension(const Core::CCharString& iExtension) { mDefaultExtension = iExtension; }
    void SetAddToRecent(bool iAdd) { mAddToRecent = iAdd; }
    void SetShowReadOnly(bool iShow) { mShowReadOnly = iShow; }
    /// Only the open dialog heeds it.
    void SetFileMustExist(bool iMustExist) { mFileMustExist = iMustExist; }

    /// Runs the dialog over the top-level window of iOwner, which may be null. No path when it was cancelled or failed.
    std::optional<Core::CCharString> Show(const IObject* iOwner);

protected:
    virtual bool RunDialog(OPENFILENAMEA& ioRequest) = 0;

private:
    unsigned GetFlags() const;

    /// Descriptions and patterns in turn, each with its terminating zero.
    std::string mFilters;
    int mFilterIndex = 0;
    Core::CCharString mInitialFolder;
    Core::CCharString mInitialFile;
    std::optional<Core::CCharString> mTitle;
    Core::CCharString mDefaultExtension;
    bool mAddToRecent = true;
    bool mShowReadOnly = false;
    bool mFileMustExist = true;
};

class CFileOpenDialog : public CFileDialog {
protected:
    bool RunDialog(OPENFILENAMEA& ioRequest) override;
};

/// Asks before it lets the user choose a file that exists.
class CFileSaveDialog : public CFileDialog {
protected:
    bool RunDialog(OPENFILENAMEA& ioRequest) override;
};

}  // namespace Vireo::GUI::Dialogs
