/*
 * Makes symbolic links and named pipes through the Windows API or, under Wine, by running the Unix
 * programs ln, mkfifo and rm. The constructors keep in mMade whether the name was there
 * afterwards, and the destructors do nothing unless it is set. Outside Wine a pipe is never made,
 * so mMade stays false.
 */
#include "Tests/Support/Links.h"

#include "Vireo/Core/Files.h"

#include <windows.h>

#include <string>

namespace Vireo::Testing {

namespace {

/// Wine lists no attributes of a pipe: it is there when its name opens as something other than a file.
bool IsThere(const Core::CCharString& iPath)
{
    return GetFileAttributesA(iPath.GetText()) != INVALID_FILE_ATTRIBUTES || Core::IsOtherThanFile(iPath);
}

bool IsFolder(const std::string& iPath)
{
    const DWORD attributes = GetFileAttributesA(iPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsWine()
{
    // Wine's ntdll exports this function and that of Windows does not.
    return GetProcAddress(GetModuleHandleA("ntdll"), "wine_get_version") != nullptr;
}

/// Wine runs a program of the system below it as it runs its own, but does not wait for it: the caller waits until
/// the name is there or gone.
bool RunBelowWine(std::string iProgram, std::string iArgument, const Core::CCharString& iLink, bool iLinkWanted)
{
    using TUnixName = char*(CDECL*)(const WCHAR*);
    // The cast by way of a plain function pointer type avoids a warning about incompatible
    // function types.
    const auto unixName = reinterpret_cast<TUnixName>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    const std::wstring link(iLink.GetView().begin(), iLink.GetView().end());
    char* const unixLink = unixName ? unixName(link.c_str()) : nullptr;
    if (!unixLink)
        return false;
    // Only the link is quoted here; an argument that may hold spaces must come with its own
    // quotes, as in /bin/ln -s "a b" "/tmp/link".
    std::string command = iProgram + " " + iArgument + " \"" + unixLink + "\"";
    // Wine allocates the Unix name on the process heap and leaves freeing it to the caller.
    HeapFree(GetProcessHeap(), 0, unixLink);
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // At most 1000 waits of 10 ms, so about ten seconds, before the last look decides.
    for (int wait = 0; wait < 1000 && IsThere(iLink) != iLinkWanted; ++wait)
        Sleep(10);
    return IsThere(iLink) == iLinkWanted;
}

}  // namespace

CSymbolicLink::CSymbolicLink(const Core::CCharString& iLink, const Core::CCharString& iTarget) : mLink(iLink)
{
    if (IsWine()) {
        std::string target(iTarget.GetView());
        // ln stores the target's text as it stands, and Unix separates folders with slashes.
        for (char& c : target)
            c = c == '\\' ? '/' : c;
        mMade = RunBelowWine("/bin/ln -s", "\"" + target + "\"", iLink, true);
        return;
    }
    DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    // A relative target counts from the link's folder, not from the current one: for C:\t\link and
    // the target sub this asks about C:\t\link\..\sub, which is C:\t\sub. Windows needs to know at
    // creation whether a link leads to a folder.
    if (IsFolder(iLink.GetText() + std::string("\\..\\") + iTarget.GetText()))
        flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    mMade = CreateSymbolicLinkA(iLink.GetText(), iTarget.GetText(), flags) && IsThere(iLink);
}

CSymbolicLink::~CSymbolicLink()
{
    if (!mMade)
        return;
    // RemoveDirectoryA takes away a link to a folder without touching the folder's content; it
    // fails on a link to a file, which DeleteFileA then removes.
    if (IsWine())
        RunBelowWine("/bin/rm", "-f", mLink, false);
    else if (!RemoveDirectoryA(mLink.GetText()))
        DeleteFileA(mLink.GetText());
}

CNamedPipe::CNamedPipe(const Core::CCharString& iPath) : mPath(iPath)
{
    mMade = IsWine() && RunBelowWine("/usr/bin/mkfifo", "", mPath, true);
}

CNamedPipe::~CNamedPipe()
{
    if (mMade)
        RunBelowWine("/bin/rm", "-f", mPath, false);
}

}  // namespace Vireo::Testing
