#pragma once

#include "Vireo/Core/CharString.h"

namespace Vireo::Testing {

/// A symbolic link to a file or a folder, for as long as this object lives; the target is relative to the link's
/// folder. Under Wine, which makes no links of its own but follows those of the system below it, the link is one of
/// that system. Remove it before the folder that holds it: removing a folder under Wine follows the links in it.
class CSymbolicLink {
public:
    CSymbolicLink(const Core::CCharString& iLink, const Core::CCharString& iTarget);
    ~CSymbolicLink();
    CSymbolicLink(const CSymbolicLink&) = delete;
    CSymbolicLink& operator=(const CSymbolicLink&) = delete;

    /// False when no link could be made.
    bool IsMade() const { return mMade; }

private:
    Core::CCharString mLink;
    bool mMade = false;
};

/// A named pipe (a FIFO) for as long as this object lives. Windows has none: under Wine it is one of the system below,
/// made and removed by that system's tools, a name that Wine finds and a read of which waits for a writer for ever.
/// On Windows itself none can be made.
class CNamedPipe {
public:
    explicit CNamedPipe(const Core::CCharString& iPath);
    ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    /// False when no pipe could be made.
    bool IsMade() const { return mMade; }

private:
    Core::CCharString mPath;
    bool mMade = false;
};

}  // namespace Vireo::Testing
