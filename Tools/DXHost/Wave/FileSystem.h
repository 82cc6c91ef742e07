#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Tools::DXHost {

/// The file that a path names once its symbolic links are followed, or the path itself when nothing is there yet.
std::filesystem::path FollowLinks(const std::filesystem::path& iPath);
/// A file made to be written, straight to the system, whose errors are the system's own: a full disk is told as one.
class COutputFile {
public:
    COutputFile() = default;
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;
    ~COutputFile() { Close(); }

    /// Creates the file, or empties it; false with the reason in oReason. Where the system allows it, the file goes
    /// when it is closed, or when the program ends however it ends, unless it was kept.
    bool Create(const std::filesystem::path& iPath, std::string& oReason);
    /// Takes the standard output, to be written from where it stands; it is never taken away.
    bool OpenStandardOutput(std::string& oReason);
    /// Lets the file stay once it is closed.
    bool Keep(std::string& oReason);
    bool Write(const void* iBytes, std::size_t iCount, std::string& oReason);
    bool Seek(std::uint64_t iPosition, std::string& oReason);
    /// False with the reason when what the system held back could not be written.
    bool Close(std::string& oReason);
    void Close();

private:
    std::intptr_t mHandle = -1;
    bool mIsStream = false;  ///< the standard output, which has no disposition to keep
};

/// Forgets the error of the system's last call, so that GetSystemError tells of the calls that follow.
void ClearSystemError();
/// The error of the system's last call that failed, as an errno value.
int GetSystemError();
/// Puts one file in the place of another at once, replacing it; an empty string, or why not.
std::string PutInPlace(const std::filesystem::path& iFrom, const std::filesystem::path& iTo);

}  // namespace Tools::DXHost
