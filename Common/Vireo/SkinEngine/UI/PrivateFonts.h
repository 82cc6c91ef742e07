#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The font files that skins load for themselves. Every editor of the process shares one private copy of each file, so
// one that closes leaves the font to the others. GUI thread only.
namespace Vireo::SkinEngine {

/// What tells the font file apart from every other, however the path spells it: another case, "." and ".." in it, a
/// link or a second name of the same file give the same. For a file that cannot be opened, its full path.
std::string IdentifyPrivateFont(const char* iPath);

/// While it lives, asked before a font file that is not loaded yet is loaded, with the path and what loading it may
/// cost (nothing for what is no regular file, which is never loaded): whether it may be. So a skin charges a file once,
/// however often it names it, and before the system reads it. The innermost one is asked.
class CPrivateFontGate {
public:
    using Check = std::function<bool(const char* iPath, std::optional<std::int64_t> iCost)>;
    explicit CPrivateFontGate(Check iCheck);
    ~CPrivateFontGate();
    CPrivateFontGate(const CPrivateFontGate&) = delete;
    CPrivateFontGate& operator=(const CPrivateFontGate&) = delete;

    /// Whether the innermost gate lets the file at the path, of that cost, be loaded; with no gate, whether it is a
    /// regular file, which has a cost.
    static bool Allows(const char* iPath, std::optional<std::int64_t> iCost);

private:
    Check mCheck;
    CPrivateFontGate* mOuter;
};

/// Counts a user of the file that IdentifyPrivateFont named, and loads it through the path unless it is loaded and
/// the gate allows it; whether it is loaded. A folder, a device or a pipe is never loaded, since the system would wait
/// on a pipe for ever. From before the gate is asked until the system has loaded the font, the file is held open so
/// that it can be neither written, nor renamed, nor deleted, nor replaced: the file loaded is the one charged.
bool AcquirePrivateFont(const std::string& iFile, const char* iPath);
/// The last user unloads it.
void ReleasePrivateFont(const std::string& iFile);
/// How many hold the file at the path, however they named it.
int GetPrivateFontUsers(const char* iPath);

}  // namespace Vireo::SkinEngine
