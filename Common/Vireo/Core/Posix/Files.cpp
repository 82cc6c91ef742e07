/*
 * Implements the file functions on POSIX systems. Callers pass backslash paths, which ToNativePath
 * translates just before each system call; FromNativePath turns the system's answers back. A
 * native absolute path travels as one with two leading backslashes, so "/home/a" is "\\home\a"
 * outside and loses the extra one on the way in.
 */
#include "Vireo/Core/Files.h"

#include <cstdlib>
#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Vireo::Core {

namespace fs = std::filesystem;

CCharString ToNativePath(const CCharString& iPath)
{
    CCharString path = iPath;
    path.ReplaceAll("\\", "/");
    return path.GetView().starts_with("//") ? path.GetPointerAt(1) : path;
}

CCharString FromNativePath(const CCharString& iNativePath)
{
    CCharString path = iNativePath.GetView().starts_with('/') ? "/" + iNativePath : iNativePath;
    path.ReplaceAll("/", "\\");
    return path;
}

bool FileExists(const CCharString& iPath)
{
    return access(ToNativePath(iPath).GetText(), F_OK) == 0;
}

bool IsRegularFile(const CCharString& iPath)
{
    std::error_code ignored;
    return fs::is_regular_file(ToNativePath(iPath).GetText(), ignored);
}

bool IsOtherThanFile(const CCharString& iPath)
{
    // A missing path or a failed query gives false, so this is not the opposite of IsRegularFile.
    std::error_code error;
    const fs::file_status status = fs::status(ToNativePath(iPath).GetText(), error);
    return !error && fs::exists(status) && !fs::is_regular_file(status);
}

bool CreateFolder(const CCharString& iPath)
{
    std::error_code ignored;
    // The return value is no use here: it is false also for a folder that existed before.
    fs::create_directories(ToNativePath(iPath).GetText(), ignored);
    return FileExists(iPath);
}

bool WriteWholeFile(const CCharString& iPath, std::string_view iContent)
{
    const CCharString path = ToNativePath(iPath);
    // The draft lies beside the target so that rename stays within one file system and swaps the
    // content in a single step. Until then the old file is untouched.
    std::string draft = std::string(path.GetView()) + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0)
        return false;
    const bool complete = write(file, iContent.data(), iContent.size()) == std::ssize(iContent);
    // Closing comes first in the condition so that the descriptor is released even after a short
    // write; any failure leads to the unlink.
    if (close(file) == 0 && complete && rename(draft.c_str(), path.GetText()) == 0)
        return true;
    unlink(draft.c_str());
    return false;
}

CCharString GetAppDataFolder()
{
    CCharString native = std::getenv("XDG_CONFIG_HOME");
    if (const char* const home = std::getenv("HOME"); native.IsEmpty() && home)
        native = CCharString(home) + "/.config";
    // With neither variable set the path is empty, CreateFolder fails and the result is empty.
    const CCharString folder = FromNativePath(native);
    return CreateFolder(folder) ? folder : "";
}

CCharString GetCurrentModuleInfo()
{
    // Here the framework is only ever linked into programs.
    std::error_code ignored;
    return FromNativePath(fs::read_symlink("/proc/self/exe", ignored).string());
}

bool OpenWithShell(const CCharString& iFile)
{
    std::string program = "xdg-open";
    std::string file(ToNativePath(iFile).GetView());
    char* const arguments[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    // Waits until the launcher exits; only a normal exit with code 0 counts as success.
    return posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace Vireo::Core
