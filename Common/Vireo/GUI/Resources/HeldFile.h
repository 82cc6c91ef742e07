#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Vireo::GUI {

/// A regular file, opened so that while this lives nobody may write to it, rename it, delete it or put another file in
/// its place. The system loads fonts and cursors from a path only; holding the file from before it is checked and
/// charged until the system has loaded it makes what the system reads the file that was checked.
class CHeldFile {
public:
    /// A name that is no regular file is not opened, since opening a pipe could wait for a writer for ever; what is
    /// opened is checked again, since the name may lead elsewhere by then.
    explicit CHeldFile(const char* iPath);
    ~CHeldFile();
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    /// Nothing unless it is a regular file, held.
    std::optional<std::uint64_t> GetSize() const { return mSize; }
    /// At most iCount bytes from iOffset on, fewer where the file ends; empty unless it is held.
    std::string Read(std::uint64_t iOffset, std::size_t iCount) const;

private:
    void* mHandle;
    std::optional<std::uint64_t> mSize;
};

}  // namespace Vireo::GUI
