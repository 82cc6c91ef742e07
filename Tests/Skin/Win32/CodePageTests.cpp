#include "Tests/Skin/SkinFilesFixture.h"

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Vireo::SkinEngine {
namespace {

std::wstring ToWide(std::string_view iBytes)
{
    std::wstring wide(iBytes.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, iBytes.data(), static_cast<int>(iBytes.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

/// What a skin must say for the parser to read these bytes of the ANSI code page: their characters, in UTF-8.
std::string InSkin(std::string_view iBytes)
{
    const std::wstring wide = ToWide(iBytes);
    std::string text(wide.size() * 3, '\0');
    text.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                    static_cast<int>(text.size()), nullptr, nullptr));
    return text;
}

/// Whether a lead byte and a byte '\' after it are one character of the ANSI code page; empty where no character is
/// written so, and so no skin can give the pair.
std::optional<bool> IsOneCharacter(const char* iLead)
{
    const std::string pair = std::string(iLead) + "\\";
    const std::wstring wide = ToWide(pair);
    if (wide.size() != 1)
        return false;
    std::string bytes(4, '\0');
    BOOL unmapped = FALSE;
    bytes.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), 1, bytes.data(), 4, nullptr, &unmapped));
    return unmapped || bytes != pair ? std::nullopt : std::optional(true);
}

/// The ctest runs of this program in a Japanese and a Chinese locale name the code page that they must run in.
void ExpectTheCodePageAsked()
{
    if (const char* const page = std::getenv("VIREO_CODE_PAGE")) {
        ASSERT_EQ(GetACP(), std::stoul(page)) << "the locale of this code page is missing; Scripts/setup makes it";
    }
}

struct SSkin : Testing::SSkinFiles {
    SSkin()
    {
        folder.Write("a\\outside\\secret.xml", "<A v='outside'/>");
        folder.Write("a\\outside\\k.png", "");
        folder.Write("a\\b\\c\\outside\\secret.xml", "<A v='inside'/>");
    }

    std::string Read(const std::string& iContent, const std::string& iSkin = "a\\b\\c\\skin.xml")
    {
        return SSkinFiles::Read(iContent, iSkin.c_str());
    }
};

TEST(SkinCodePage, ANameIsTakenApartWhereTheSystemTakesItApart)
{
    ExpectTheCodePageAsked();
    SSkin skin;
    // In code page 932 the bytes 83 5C are one character, so are 81 5C in 936 and A4 5C in 950. Elsewhere 5C is a
    // backslash.
    for (const char* lead : {"\x83", "\x81", "\xA4"}) {
        const std::string name = std::string(lead) + "\\a" + lead + "\\a\\..\\..\\..\\outside\\";
        SCOPED_TRACE(name);
        const std::optional<bool> one = IsOneCharacter(lead);
        if (!one)
            continue;
        const bool oneCharacter = *one;
        const std::string refused = "': the path leads outside the folder of the skin]";
        EXPECT_EQ(skin.Read("<INCLUDE file='" + InSkin(name) + "secret.xml'/>"),
                  oneCharacter ? "[E '" + name + "secret.xml" + refused : "Ainside");
        EXPECT_EQ(skin.Read("<MASK image_mask='" + InSkin(name) + "k.png'/>"),
                  oneCharacter ? "[][E '" + name + "k.png" + refused : "[a\\b\\c\\" + name + "k.png]");
    }
}

TEST(SkinCodePage, ASkinWhoseNameEndsInSuchACharacterFindsItsFiles)
{
    ExpectTheCodePageAsked();
    SSkin skin;
    for (const char* lead : {"\x83", "\x81", "\xA4"}) {
        // In a code page where these are two characters, the names below are other folders.
        if (IsOneCharacter(lead) != true)
            continue;
        // A folder and a file whose names end in one.
        const std::string folder = std::string("a\\b\\c\\x") + lead + "\\\\";
        skin.folder.Write(folder + "parts\\a.xml", "<A v='in'/>");
        const std::string read =
            skin.Read("<INCLUDE file='parts/a.xml'/><INCLUDE file='//parts//a.xml'/>", folder + "x" + lead + "\\.xml");
        EXPECT_EQ(read, "AinAin") << folder;
    }
}

TEST(SkinCodePage, PortsWithSuperscriptDigitsAreDevices)
{
    ExpectTheCodePageAsked();
    SSkin skin;
    for (const char* name : {"COM\u00B9", "lpt\u00B2.xml", "Com\u00B3 .xml"}) {
        const std::string read = skin.Read("<INCLUDE file='" + std::string(name) + "'/>");
        EXPECT_TRUE(read.starts_with("[E '") && read.ends_with("': the path names a device, not a file]")) << read;
    }
}

TEST(SkinCodePage, ANameIsCheckedAlsoAsTheFileFunctionsReadItOnceAHostSwitchedThemToTheOemCodePage)
{
    ExpectTheCodePageAsked();
    // In the OEM code pages of the West, 437 and 850, the byte FD is a superscript two; in the ANSI ones it is a
    // letter.
    const char port[] = "COM\xFD";
    wchar_t oem = 0;
    MultiByteToWideChar(CP_OEMCP, 0, port + 3, 1, &oem, 1);
    // The development host's Wine runs in a Western locale (ANSI 1252, OEM 437) unless a run asks for another.
    ASSERT_NE(GetOEMCP(), GetACP());
    ASSERT_EQ(oem, L'\u00B2') << "the OEM code page " << GetOEMCP() << " reads FD as no superscript two";
    SSkin skin;
    const std::string include = "<INCLUDE file='" + InSkin(port) + "'/>";
    EXPECT_TRUE(skin.Read(include).ends_with(std::string(port) + ": file does not exist]"));
    SetFileApisToOEM();
    const std::string read = skin.Read(include);
    SetFileApisToANSI();
    EXPECT_EQ(read, "[E '" + std::string(port) + "': the path names a device, not a file]");
}

}  // namespace
}  // namespace Vireo::SkinEngine
