#pragma once

#include "Vireo/Core/CharString.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vireo::SkinEngine {

/// A folder as the system resolves it; each platform has its own.
struct SSystemFolder;

/// The folder that a skin's files must lie in: that of its root file. A skin is a download, and the name it gives for a
/// file is checked as the system will take it when the file is opened: in the system's own encoding of names, resolved
/// in full, and with links followed. A name that reads as inside the folder but that the system resolves elsewhere is
/// refused (in a double-byte code page a byte '\' can be the second half of a character), and so is a file reached
/// through a link that points out. One thread at a time.
class CSkinFolder {
public:
    /// Unconfined, only devices are refused. An empty folder is the current one.
    explicit CSkinFolder(const Core::CCharString& iFolder = {}, bool iConfined = false)
        : mFolder(iFolder), mConfined(iConfined)
    {}

    const Core::CCharString& GetPath() const { return mFolder; }
    bool IsConfined() const { return mConfined; }
    /// Null when the skin may read the file that it names iName, which is iPath once joined to the folder; else what is
    /// wrong with it. The system is asked once for each name, until Forget.
    const char* FindProblem(const Core::CCharString& iName, const Core::CCharString& iPath);
    /// For files and links that have changed since they were checked.
    void Forget()
    {
        mChecked.clear();
        mResolved.reset();
    }

private:
    Core::CCharString mFolder;
    bool mConfined;
    std::map<Core::CCharString, const char*> mChecked;
    /// Resolved once, when a name first needs it.
    std::shared_ptr<const SSystemFolder> mResolved;
};

/// Where the system finds a path, relative to a folder.
enum class ESystemPlace { kInside, kOutside, kOutsideThroughLink };

// Each platform answers these. Names and paths are in the encoding that the system's file functions take.

/// The name as the system's functions that open files read it, in UTF-8; more than one when they read it differently
/// (through different code pages).
std::vector<std::string> ReadNameAsSystem(std::string_view iName);
/// A path in the system's encoding as UTF-8, in which no byte of a character of several is a separator, so that the
/// path functions, which split at bytes, can work on it; and back.
std::string ToUtf8AsSystem(std::string_view iPath);
Core::CCharString FromUtf8AsSystem(std::string_view iPath);
/// Resolved in full, and with links followed; an empty folder is the current one.
std::shared_ptr<const SSystemFolder> ResolveFolderAsSystem(const Core::CCharString& iFolder);
/// Where the path lies: resolved in full, compared case-blind where the system compares so, and with links followed
/// where the file exists. A file that cannot be opened is placed by its name alone, since nothing can read it through
/// a link.
ESystemPlace LocateInFolder(const Core::CCharString& iPath, const SSystemFolder& iFolder);

}  // namespace Vireo::SkinEngine
