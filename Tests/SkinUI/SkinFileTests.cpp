#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/Links.h"
#include "Tests/Support/MemoryRise.h"

#include <windows.h>

#include <chrono>
#include <filesystem>

// What a skin reads besides itself: pictures and fonts are charged before they are read, and only files are read.
namespace Vireo::SkinEngine::Testing {
namespace {

using SkinFiles = CSkinFixture;
using ::Vireo::Testing::CMemoryRise;
using ::Vireo::Testing::CNamedPipe;
using ::Vireo::Testing::CTempFolder;
using ::Vireo::Testing::MakeBitmapFile;
using Clock = std::chrono::steady_clock;

TEST_F(SkinFiles, FoldersAndPipesAreNoFilesAndAreRefusedAtOnce)
{
    mFolder.Write("red.bmp", MakeBitmapFile({2, 2}, Graphics::CColor{255, 0, 0}));
    mFolder.Write("folder\\inside.txt", "");
    const CNamedPipe pipe(mFolder.GetPath("pipe"));
    ASSERT_TRUE(pipe.IsMade());

    const std::string kNoFile = ": the path is not a file";
    const struct {
        std::string content;
        bool loads;
        std::string named;
    } cases[] = {
        // A font that cannot be loaded refuses the skin, as it always did.
        {"<LOAD_FONT file='pipe'/>", false, "pipe"},
        {"<LOAD_FONT file='folder'/>", false, "folder"},
        {"<INCLUDE file='pipe'/>", false, "pipe"},
        // A picture or a cursor that cannot be read leaves its widget without it.
        {"<IMAGE image='pipe'/>", true, "pipe"},
        {"<IMAGE image='folder'/>", true, "folder"},
        {"<IMAGE image='red.bmp' image_mask='pipe'/>", true, "pipe"},
        {"<IMAGE_PARAM_KNOB image='red.bmp' image_mouse_mask='pipe' param_id='p'/>", true, "pipe"},
        {"<IMAGE image='red.bmp' cursor='pipe'/>", true, "pipe"},
    };
    for (const auto& [content, loads, named] : cases) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Load("<SKIN width='40' height='40'><MODEL><PARAM id='p'/></MODEL>" + content + "</SKIN>"), loads)
            << content;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << content;
        ASSERT_EQ(mReports.size(), 1u) << content;
        EXPECT_EQ(mReports[0].title, loads ? "Skin Parsing Warning" : "Skin Parsing Error") << content;
        const std::string expected = mFolder.GetPath(named).GetText() + kNoFile;
        EXPECT_NE(mReports[0].text.find(expected), std::string::npos) << mReports[0].text;
        Unload();
    }
}

TEST_F(SkinFiles, APictureThatDoesNotFitIsRefusedBeforeItsPixelsAreRead)
{
    // Headers that take 251 MB of the budget between them, and a picture with pixels that takes 16 MB more.
    std::string pictures;
    for (const auto& [name, height] : {std::pair{"a.bmp", 4096}, {"b.bmp", 4096}, {"c.bmp", 4096}, {"d.bmp", 3800}}) {
        mFolder.Write(name, PictureHeader(4096, height));
        pictures += std::string("<IMAGE image='") + name + "' width='10' height='10'/>";
    }
    constexpr int kSide = 2048;
    constexpr std::int64_t kDecoded = std::int64_t{4} * kSide * kSide;
    mFolder.Write("last.bmp", MakeBitmapFile({kSide, kSide}, Graphics::CColor{0, 0, 255}));
    const std::string last = "<IMAGE image='last.bmp' width='10' height='10'/>";

    // What a first skin of the process sets up is not counted.
    ASSERT_TRUE(Load(LayeredSkin("")));
    Unload();
    CMemoryRise refused;
    EXPECT_FALSE(Load(LayeredSkin(pictures + last)));
    EXPECT_LT(refused.GetBytes(), kDecoded / 4);
    EXPECT_NE(GetReport().find("IMAGE: the skin asks for more than 256 MB of memory in all."), std::string::npos)
        << GetReport();
    Unload();

    // With room for it, the same picture is read, and the memory it takes is seen.
    CMemoryRise shown;
    EXPECT_TRUE(Load(LayeredSkin(last))) << GetReport();
    EXPECT_GT(shown.GetBytes(), kDecoded * 3 / 4);
}

TEST_F(SkinFiles, AFontIsChargedItsFileBeforeItIsLoaded)
{
    const Core::CCharString path = mFolder.Write("huge.ttf", "");
    std::filesystem::resize_file(path.GetText(), std::uintmax_t{300} << 20);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(Load(LayeredSkin("<LOAD_FONT file='huge.ttf'/>")));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(GetReport().find("LOAD_FONT: the skin asks for more than 256 MB of memory in all."), std::string::npos)
        << GetReport();
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
