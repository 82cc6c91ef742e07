#include "Vireo/SkinEngine/UI/PrivateFonts.h"

#include <map>
#include <string>

#include <windows.h>

namespace Vireo::SkinEngine {

namespace {

struct SFont {
    int users = 0;
    bool loaded = false;
};

std::map<std::string, SFont>& GetFonts()
{
    static std::map<std::string, SFont> fonts;
    return fonts;
}

}  // namespace

bool AcquirePrivateFont(const char* iPath)
{
    SFont& font = GetFonts()[iPath];
    ++font.users;
    if (!font.loaded) {
        // A copy that something else loaded under this name goes first, so that one copy remains.
        RemoveFontResourceExA(iPath, FR_PRIVATE, nullptr);
        font.loaded = AddFontResourceExA(iPath, FR_PRIVATE, nullptr) != 0;
    }
    return font.loaded;
}

void ReleasePrivateFont(const char* iPath)
{
    auto& fonts = GetFonts();
    const auto found = fonts.find(iPath);
    if (found == fonts.end() || --found->second.users > 0)
        return;
    if (found->second.loaded)
        RemoveFontResourceExA(iPath, FR_PRIVATE, nullptr);
    fonts.erase(found);
}

int GetPrivateFontUsers(const char* iPath)
{
    const auto& fonts = GetFonts();
    const auto found = fonts.find(iPath);
    return found == fonts.end() ? 0 : found->second.users;
}

}  // namespace Vireo::SkinEngine
