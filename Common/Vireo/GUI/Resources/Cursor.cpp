#include "Vireo/GUI/Resources/Cursor.h"

#include "Vireo/GUI/Platform/Module.h"
#include "Vireo/System/ProcessEnd.h"

#include <windows.h>

#include <array>
#include <iterator>

namespace Vireo::GUI {

namespace {

struct SCatalogueEntry {
    std::string_view name;
    /// Null for the cursor that the system lacks.
    const char* systemCursor;
};

/// In the order of ECursor.
const SCatalogueEntry kCatalogue[] = {
    {"normal", IDC_ARROW},
    {"hand", IDC_HAND},
    {"cross", IDC_CROSS},
    {"wait", IDC_WAIT},
    {"up", IDC_UPARROW},
    {"size", IDC_SIZEALL},
    {"size_h", IDC_SIZEWE},
    {"size_v", IDC_SIZENS},
    {"size_up_left", IDC_SIZENWSE},
    {"size_up_right", IDC_SIZENESW},
    {"no", IDC_NO},
    {"working", IDC_APPSTARTING},
    {"Ibeam", IDC_IBEAM},
    {"open_hand", nullptr},
};

// clang-format off
constexpr std::string_view kOpenHand[] = {
    "        ##        ",
    "    ## #..# ##    ",
    "   #..##..##..#   ",
    "   #..##..##..#   ",
    "   #..##..##..### ",
    "   #..##..##..#..#",
    "    #..#..#..##..#",
    " ## #..#..#..#..# ",
    "#..##...........# ",
    "#...#...........# ",
    " #..............# ",
    "  #............#  ",
    "  #............#  ",
    "   #...........#  ",
    "    #.........#   ",
    "     #........#   ",
    "      #.......#   ",
    "      #########   ",
};
// clang-format on

HCURSOR DrawOpenHand()
{
    constexpr int kSide = 32;
    constexpr int kHotSpot = 15;
    constexpr std::size_t kMargin = (kSide - std::size(kOpenHand)) / 2;

    std::array<BYTE, kSide * kSide / 8> transparent;
    decltype(transparent) white{};
    transparent.fill(0xFF);
    for (std::size_t y = 0; y < std::size(kOpenHand); ++y) {
        for (std::size_t x = 0; x < kOpenHand[y].size(); ++x) {
            const std::size_t pixel = (kMargin + y) * kSide + kMargin + x;
            const BYTE bit = 0x80 >> pixel % 8;
            if (kOpenHand[y][x] != ' ')
                transparent[pixel / 8] &= ~bit;
            if (kOpenHand[y][x] == '.')
                white[pixel / 8] |= bit;
        }
    }
    return CreateCursor(GetToolkitModule(), kHotSpot, kHotSpot, kSide, kSide, transparent.data(), white.data());
}

}  // namespace

void CCursor::SetHandle(HCURSOR iHandle, bool iOwned)
{
    // The resources keep the cursors of files in a static cache: when the process ends with the module loaded, the
    // system frees them itself, and a call into it from the module's detach code could wait for good.
    const Graphics::CSharedGDIHandle::Deleter destroy = [](void* iCursor) {
        if (!System::IsProcessEnding())
            DestroyCursor(static_cast<HCURSOR>(iCursor));
    };
    mHandle = Graphics::CSharedGDIHandle(
        iHandle, iOwned ? destroy : [](void*) {});
}

std::optional<ECursor> FindCursorByName(std::string_view iName)
{
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
        if (kCatalogue[i].name == iName)
            return static_cast<ECursor>(i);
    }
    return std::nullopt;
}

HCURSOR GetCursorHandle(ECursor iCursor)
{
    const auto index = static_cast<std::size_t>(iCursor);
    if (index >= std::size(kCatalogue))
        return nullptr;
    if (kCatalogue[index].systemCursor)
        return LoadCursorA(nullptr, kCatalogue[index].systemCursor);
    static const CCursor openHand(DrawOpenHand(), true);
    return openHand.GetHandle();
}

void SetCursorIfDifferent(HCURSOR iCursor)
{
    if (GetCursor() != iCursor)
        SetCursor(iCursor);
}

CScopedCursor::CScopedCursor(ECursor iCursor) : mPrevious(SetCursor(GetCursorHandle(iCursor))) {}

}  // namespace Vireo::GUI
