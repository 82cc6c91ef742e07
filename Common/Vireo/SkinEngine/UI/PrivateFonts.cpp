#include "Vireo/SkinEngine/UI/PrivateFonts.h"

#include "Vireo/GUI/Resources/HeldFile.h"

#include <algorithm>
#include <limits>
#include <map>

#include <windows.h>

namespace Vireo::SkinEngine {

namespace {

/// What the system takes for a font besides its file: measured at some 60 KB for each of twenty of them.
constexpr std::int64_t kFontOverhead = 64 << 10;

struct SFont {
    int users = 0;
    bool loaded = false;
    /// The name it was loaded under, which unloading it must give again.
    std::string path;
};

std::map<std::string, SFont>& GetFonts()
{
    static std::map<std::string, SFont> fonts;
    return fonts;
}

}  // namespace

std::string IdentifyPrivateFont(const char* iPath)
{
    // The volume and the index of the file, which its links and names share, as the system resolves the path.
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = CreateFileA(iPath, 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information{};
        const bool known = GetFileInformationByHandle(file, &information) != 0;
        CloseHandle(file);
        if (known)
            return std::to_string(information.dwVolumeSerialNumber) + ":" +
                   std::to_string((std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow);
    }
    char full[MAX_PATH * 4] = "";
    const DWORD length = GetFullPathNameA(iPath, sizeof full, full, nullptr);
    std::string path = length > 0 && length < sizeof full ? std::string(full, length) : std::string(iPath);
    std::ranges::transform(path, path.begin(),
                           [](char iChar) { return iChar >= 'A' && iChar <= 'Z' ? iChar + 32 : iChar; });
    return path;
}

namespace {

/// The memory that loading the font file held may take: the system maps the file, and may read all of it as it draws,
/// and keeps some tables of its own. Nothing unless it is a regular file, held.
std::optional<std::int64_t> GetCost(const GUI::CHeldFile& iFile)
{
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max() / 2;
    const std::optional<std::uint64_t> size = iFile.GetSize();
    return size ? std::optional(kFontOverhead + static_cast<std::int64_t>(std::min(*size, kLargest))) : std::nullopt;
}

CPrivateFontGate*& GetInnermostGate()
{
    static CPrivateFontGate* gate = nullptr;
    return gate;
}

}  // namespace

CPrivateFontGate::CPrivateFontGate(Check iCheck) : mCheck(std::move(iCheck)), mOuter(GetInnermostGate())
{
    GetInnermostGate() = this;
}

CPrivateFontGate::~CPrivateFontGate()
{
    GetInnermostGate() = mOuter;
}

bool CPrivateFontGate::Allows(const char* iPath, std::optional<std::int64_t> iCost)
{
    const std::optional<std::int64_t> cost = iCost;
    const CPrivateFontGate* const gate = GetInnermostGate();
    return gate ? gate->mCheck(iPath, cost) && cost : cost.has_value();
}

bool AcquirePrivateFont(const std::string& iFile, const char* iPath)
{
    SFont& font = GetFonts()[iFile];
    ++font.users;
    if (!font.loaded) {
        // A copy that something else loaded under this name goes first, so that one copy remains.
        RemoveFontResourceExA(iPath, FR_PRIVATE, nullptr);
        // Held from before it is charged until the system has loaded it.
        const GUI::CHeldFile held(iPath);
        font.loaded =
            CPrivateFontGate::Allows(iPath, GetCost(held)) && AddFontResourceExA(iPath, FR_PRIVATE, nullptr) != 0;
        if (font.loaded)
            font.path = iPath;
    }
    return font.loaded;
}

void ReleasePrivateFont(const std::string& iFile)
{
    auto& fonts = GetFonts();
    const auto found = fonts.find(iFile);
    if (found == fonts.end() || --found->second.users > 0)
        return;
    if (found->second.loaded)
        RemoveFontResourceExA(found->second.path.c_str(), FR_PRIVATE, nullptr);
    fonts.erase(found);
}

int GetPrivateFontUsers(const char* iPath)
{
    const auto& fonts = GetFonts();
    const auto found = fonts.find(IdentifyPrivateFont(iPath));
    return found == fonts.end() ? 0 : found->second.users;
}

}  // namespace Vireo::SkinEngine
