#include "Tests/Skin/SkinFilesFixture.h"

#include <filesystem>

namespace Vireo::SkinEngine {
namespace {

using Core::CCharString;

constexpr const char* kThroughLink = "the path leads outside the folder of the skin through a link";

/// A skin in skin\ beside a folder outside\ that it must not reach.
struct SSkinBesideOutside : Testing::SSkinFiles {
    SSkinBesideOutside()
    {
        folder.Write("outside\\secret.xml", "<A v='secret'/>");
        folder.Write("outside\\k.png", "");
        folder.Write("skin\\parts\\a.xml", "<A v='in'/>");
        folder.Write("skin\\k.png", "");
    }

    std::string Read(const std::string& iContent, const CCharString& iSkin = "skin\\skin.xml")
    {
        return SSkinFiles::Read(iContent, iSkin);
    }
};

TEST(SkinFolder, ALinkInsideTheFolderReachesNothingOutsideIt)
{
    SSkinBesideOutside skin;
    skin.Link("skin\\link.xml", "..\\outside\\secret.xml");
    skin.Link("skin\\pictures", "..\\outside");
    skin.Link("skin\\picture.png", "..\\outside\\k.png");
    skin.Link("skin\\alias.xml", "parts\\a.xml");
    skin.Link("skin\\parts\\up", "..");

    const std::pair<const char*, std::string> cases[] = {
        {"<INCLUDE file='link.xml'/><A v='after'/>", "Aafter[E 'link.xml': " + std::string(kThroughLink) + "]"},
        {"<INCLUDE_ONCE file='pictures/secret.xml'/>", "[E 'pictures/secret.xml': " + std::string(kThroughLink) + "]"},
        {"<IMAGE image='picture.png'/>", "[][E 'picture.png': " + std::string(kThroughLink) + "]"},
        {"<IMAGE image='pictures\\k.png'/>", "[][E 'pictures\\k.png': " + std::string(kThroughLink) + "]"},
        // A name that leads nowhere reads nothing, through a link or not.
        {"<IMAGE image='pictures\\none.png'/>", "[skin\\pictures\\none.png]"},
        {"<INCLUDE file='alias.xml'/><INCLUDE file='parts/up/parts/a.xml'/><IMAGE image='parts/up/k.png'/>",
         "AinAin[skin\\parts\\up\\k.png]"},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(skin.Read(content), expected) << content;
}

TEST(SkinFolder, ASkinOpenedThroughALinkReadsItsOwnFiles)
{
    SSkinBesideOutside skin;
    skin.Link("opened", "skin");
    EXPECT_EQ(skin.Read("<INCLUDE file='parts/a.xml'/><IMAGE image='k.png'/>", "opened\\skin.xml"),
              "Ain[opened\\k.png]");
    EXPECT_EQ(skin.Read("<INCLUDE file='../outside/secret.xml'/>", "opened\\skin.xml"),
              "[E '../outside/secret.xml': the path leads outside the folder of the skin]");
}

TEST(SkinFolder, ANameThatStartsWithASeparatorIsInsideTheFolder)
{
    SSkinBesideOutside skin;
    EXPECT_EQ(skin.Read("<INCLUDE file='/parts/a.xml'/><INCLUDE file='\\parts\\a.xml'/><INCLUDE file='//parts//a.xml'/>"
                        "<IMAGE image='/k.png'/><IMAGE image='\\\\k.png'/>"),
              "AinAinAin[skin\\k.png][skin\\k.png]");
    EXPECT_EQ(skin.Read("<INCLUDE file='/../outside/secret.xml'/><INCLUDE file='\\\\?\\C:\\secret.xml'/>"),
              "[E '/../outside/secret.xml': the path leads outside the folder of the skin]"
              "[E '\\\\?\\C:\\secret.xml': the path leads outside the folder of the skin]");
}

// Wine tells no final path longer than 260 characters, as some RAM disks and virtual drives tell none of anything:
// there the full paths are all that can be checked. Here the skin's folder is a link to a folder that deep.
TEST(SkinFolder, ASkinWhereTheSystemTellsNoFinalPathReadsItsOwnFiles)
{
    SSkinBesideOutside skin;
    skin.folder.Write("s\\e\\parts\\a.xml", "<A v='in'/>");
    skin.folder.Write("s\\e\\k.png", "");
    // Each rename names paths short enough for every file function; the files then lie deeper than that.
    const auto rename = [&](const char* iFrom, const std::string& iTo) {
        std::filesystem::rename(Core::ToNativePath(skin.folder.GetPath(iFrom)).GetText(),
                                Core::ToNativePath(skin.folder.GetPath(iTo.c_str())).GetText());
    };
    const std::string deep = std::string(190, 's') + "\\" + std::string(100, 'e');
    rename("s\\e", "s\\" + std::string(100, 'e'));
    rename("s", std::string(190, 's'));
    ASSERT_GT(skin.folder.GetPath((deep + "\\parts\\a.xml").c_str()).GetLength(), 260);
    skin.Link("deep", deep.c_str());

    EXPECT_EQ(skin.Read("<INCLUDE file='parts/a.xml'/><IMAGE image='k.png'/>", "deep\\skin.xml"), "Ain[deep\\k.png]");
    EXPECT_EQ(skin.Read("<INCLUDE file='../outside/secret.xml'/>", "deep\\skin.xml"),
              "[E '../outside/secret.xml': the path leads outside the folder of the skin]");
}

}  // namespace
}  // namespace Vireo::SkinEngine
