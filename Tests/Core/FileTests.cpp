/*
 * Checks path handling on plain text first and then file access in temporary folders. The path
 * functions change a CCharString in place and report by their result whether they applied, so one
 * test carries a single path through several of them. The file tests write, replace and misuse
 * real files, folders and symbolic links, and look at what is left on the disk afterwards.
 */
#include "Tests/Support/Links.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Core/Files.h"
#include "Vireo/Core/Path.h"

#include <gtest/gtest.h>

namespace Vireo::Core {
namespace {

TEST(Path, NormalisesSeparatorsAndNothingElse)
{
    // Two leading backslashes start a network path and stay, while a third is dropped. Letter
    // case, ".." and a single trailing separator are kept as they are.
    const std::pair<CCharString, const char*> cases[] = {{"C:/dir//sub/file.txt", R"(C:\dir\sub\file.txt)"},
                                                         {R"(\\\server\share)", R"(\\server\share)"},
                                                         {R"(\Dir\..\file\\)", R"(\Dir\..\file\)"},
                                                         {"a//b", R"(a\b)"}};
    // Binds to a copy of the pair, because NormalizePath changes its argument and the table is
    // const.
    for (auto [path, normal] : cases) {
        NormalizePath(path);
        EXPECT_EQ(path, normal);
    }
}

TEST(Path, MovesInAndOutOfAFolder)
{
    for (const char* absolute : {R"(C:\x)", R"(\\srv)"})
        EXPECT_TRUE(IsAbsolutePath(absolute)) << absolute;
    // "C:/x" is refused for its forward slash alone, so a path has to be normalised before this
    // question is asked.
    for (const char* relative : {R"(C:\)", "C:xy", "C:/x", R"(\dir\file)", ""})
        EXPECT_FALSE(IsAbsolutePath(relative)) << relative;

    CCharString path = "C:/Skins/Dark/main.xml";
    // "C:\Skin" is the beginning of the text but not a folder of the path: a match has to end at a
    // separator. The next call shows that letter case and a trailing separator in the folder do
    // not matter.
    EXPECT_FALSE(MakeRelativePath(path, R"(C:\Skin)"));
    EXPECT_TRUE(MakeRelativePath(path, R"(c:\skins\)"));
    EXPECT_EQ(path, R"(Dark\main.xml)");
    EXPECT_TRUE(MakeAbsolutePath(path, "C:/Skins"));
    // The path is absolute again by now, so it stays as it is and the result is false.
    EXPECT_FALSE(MakeAbsolutePath(path, "D:/Other"));
    InsertBeforeExtension(path, "_mask");
    EXPECT_EQ(path, R"(C:\Skins\Dark\main_mask.xml)");

    EXPECT_EQ(GetFolderOfPath(path), R"(C:\Skins\Dark\)");
    EXPECT_EQ(GetFolderOfPath("file.txt"), "");
    EXPECT_EQ(GetFileNameOfPath(R"(C:\dir\)"), "");
    EXPECT_EQ(GetFileNameWithoutExtension(path), "main_mask");
    // The dot belongs to the folder "d.x", so it starts no extension.
    EXPECT_EQ(GetFileNameWithoutExtension(R"(C:\d.x\file)"), "file");
}

TEST(Files, AreReplacedWholeAndFailuresLeaveNothingBehind)
{
    const Testing::CTempFolder folder;
    // The length is given because the text contains a null character. Line ends and \x1A are what
    // a file opened in text mode on Windows would alter or stop at.
    const std::string binary("a\r\n\0\x1A\n", 6);
    const CCharString path = folder.Write(R"(one\two\file.bin)", std::string(50000, 'x'));
    ASSERT_TRUE(IsAbsolutePath(path));
    EXPECT_EQ(ReadWholeFile(path), std::string(50000, 'x'));
    // Six bytes replace 50000, so any rest of the longer content would show in the next read.
    EXPECT_TRUE(WriteWholeFile(path, binary));
    EXPECT_EQ(ReadWholeFile(path), binary);

    // The folder exists already, which counts as success.
    EXPECT_TRUE(CreateFolder(folder.GetPath("one")));
    EXPECT_FALSE(WriteWholeFile(folder.GetPath("one"), "over a folder"));
    EXPECT_FALSE(WriteWholeFile(folder.GetPath(R"(missing\file)"), ""));
    EXPECT_FALSE(ReadWholeFile(folder.GetPath("one")));
    EXPECT_FALSE(ReadWholeFile(folder.GetPath("missing")));
    const std::filesystem::directory_iterator entries(ToNativePath(folder.GetPath()).GetText());
    // Only "one" may be found: a temporary file left by the failed writes would be a second entry.
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
    EXPECT_FALSE(OpenWithShell(folder.GetPath("missing.pdf")));
}

TEST(Files, AFolderIsFoundAsOtherThanAFileAlsoThroughALinkAndWhatIsMissingIsNot)
{
    const Testing::CTempFolder folder;
    folder.Write("sub\\file.txt", "text");
    const Testing::CSymbolicLink linkedFolder(folder.GetPath("linked"), "sub");
    const Testing::CSymbolicLink linkedFile(folder.GetPath("linked.txt"), "sub\\file.txt");
    // Windows may refuse to create links without the privilege for it, and the table below would
    // then prove nothing.
    ASSERT_TRUE(linkedFolder.IsMade() && linkedFile.IsMade());
    const std::pair<CCharString, bool> cases[] = {{folder.GetPath(), true},
                                                  {folder.GetPath("sub\\.."), true},
                                                  {folder.GetPath("linked"), true},
                                                  {folder.GetPath("linked\\..\\sub"), true},
                                                  {folder.GetPath("sub\\file.txt"), false},
                                                  {folder.GetPath("linked.txt"), false},
                                                  {folder.GetPath("missing.txt"), false},
                                                  {folder.GetPath("missing\\file.txt"), false}};
    // False covers two situations, a file and nothing at all, so it does not show that the path
    // exists.
    for (const auto& [path, other] : cases)
        EXPECT_EQ(IsOtherThanFile(path), other) << path;
}

TEST(Files, TheApplicationDataFolderExists)
{
    const CCharString folder = GetAppDataFolder();
    EXPECT_TRUE(IsAbsolutePath(folder)) << folder;
    // FileExists accepts folders as well; it takes IsRegularFile to tell them apart.
    EXPECT_TRUE(FileExists(folder)) << folder;
    EXPECT_FALSE(IsRegularFile(folder)) << folder;
}

TEST(Files, TheModuleKnowsItsOwnPath)
{
    const CCharString module = GetCurrentModuleInfo();
    // Ties the test to the name of its executable: renaming that means changing this text too.
    EXPECT_EQ(GetFileNameWithoutExtension(module), "CoreTests");
    EXPECT_TRUE(IsAbsolutePath(module));
    EXPECT_TRUE(FileExists(module));
}

}  // namespace
}  // namespace Vireo::Core
