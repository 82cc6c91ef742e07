#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/MemoryRise.h"
#include "Vireo/GUI/Resources/CursorFile.h"
#include "Vireo/SkinEngine/UI/PrivateFonts.h"

#include <windows.h>

#include <chrono>
#include <filesystem>

// Files that the system reads by their paths: fonts and cursors are checked and charged before it reads them, and
// the file that it reads is the one that was checked.
namespace Vireo::SkinEngine::Testing {
namespace {

using SkinFontAndCursorFiles = CSkinFixture;
using ::Vireo::Testing::CMemoryRise;
using ::Vireo::Testing::MakeBitmapFile;
using Clock = std::chrono::steady_clock;

void Append(std::string& ioFile, std::uint32_t iValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        ioFile += static_cast<char>(iValue >> 8 * i);
}

/// A cursor file of so many images of 32 bits, each of that side.
std::string MakeCursorFile(int iSide, int iImages)
{
    const int maskStride = (iSide + 31) / 32 * 4;
    const auto imageBytes = static_cast<std::uint32_t>(40 + iSide * iSide * 4 + maskStride * iSide);
    std::string file;
    for (const int value : {0, 2, iImages})
        Append(file, value, 2);
    for (int i = 0; i < iImages; ++i) {
        Append(file, (iSide & 0xFF) * 0x101, 2);
        Append(file, 0, 2);
        Append(file, 1, 2);
        Append(file, 1, 2);
        Append(file, imageBytes, 4);
        Append(file, 6 + 16 * iImages + i * imageBytes, 4);
    }
    for (int i = 0; i < iImages; ++i) {
        for (const int value : {40, iSide, 2 * iSide})
            Append(file, value, 4);
        Append(file, 1, 2);
        Append(file, 32, 2);
        file.append(24, '\0');
        for (int pixel = 0; pixel < iSide * iSide; ++pixel)
            Append(file, 0xFF0000FF, 4);
        file.append(static_cast<std::size_t>(maskStride) * iSide, '\0');
    }
    return file;
}

/// A chunk of an animated cursor.
std::string Chunk(std::string_view iId, const std::string& iData)
{
    std::string chunk(iId);
    Append(chunk, static_cast<std::uint32_t>(iData.size()), 4);
    return chunk + iData + std::string(iData.size() % 2, '\0');
}

/// An animated cursor of its frames, each a cursor file, whose header announces so many frames and steps; its
/// sequence and rates are left out where empty.
std::string MakeAnimatedCursor(const std::vector<std::string>& iFrames, std::uint32_t iFrameCount, std::uint32_t iSteps,
                               const std::vector<std::uint32_t>& iSequence, const std::vector<std::uint32_t>& iRates)
{
    std::string header;
    // Frames that are cursor files, and a sequence where there is one.
    const std::uint32_t flags = iSequence.empty() ? 1 : 3;
    for (const std::uint32_t value : {36u, iFrameCount, iSteps, 0u, 0u, 32u, 1u, 10u, flags})
        Append(header, value, 4);
    std::string content = "ACON" + Chunk("anih", header);
    for (const auto& [id, values] : {std::pair{"rate", &iRates}, {"seq ", &iSequence}}) {
        std::string data;
        for (const std::uint32_t value : *values)
            Append(data, value, 4);
        if (!data.empty())
            content += Chunk(id, data);
    }
    std::string frames = "fram";
    for (const std::string& frame : iFrames)
        frames += Chunk("icon", frame);
    return Chunk("RIFF", content + Chunk("LIST", frames));
}

TEST_F(SkinFontAndCursorFiles, AFontFileCannotBeReplacedFromItsChargeUntilTheSystemHasLoadedIt)
{
    const Core::CCharString font = mFolder.Write("face.ttf", "a file that is no font");
    const Core::CCharString other = mFolder.Write("other.ttf", std::string(1 << 20, 'x'));
    struct {
        std::optional<std::int64_t> cost;
        bool replaced = false;
        bool deleted = false;
        bool written = false;
    } during;
    const std::string file = IdentifyPrivateFont(font.GetText());
    {
        // Between the charge and the load, where another process could swap in a file that was never charged.
        const CPrivateFontGate gate([&](const char*, std::optional<std::int64_t> iCost) {
            during.cost = iCost;
            during.replaced = MoveFileExA(other.GetText(), font.GetText(), MOVEFILE_REPLACE_EXISTING) != 0;
            during.deleted = DeleteFileA(font.GetText()) != 0;
            constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
            const HANDLE writer =
                CreateFileA(font.GetText(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
            during.written = writer != INVALID_HANDLE_VALUE;
            if (during.written)
                CloseHandle(writer);
            return true;
        });
        EXPECT_FALSE(AcquirePrivateFont(file, font.GetText()));
    }
    ReleasePrivateFont(file);
    EXPECT_EQ(during.cost, std::optional<std::int64_t>((64 << 10) + 22));
    EXPECT_FALSE(during.replaced);
    EXPECT_FALSE(during.deleted);
    EXPECT_FALSE(during.written);
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(font.GetText(), error), 22u);
    // Once the system is done with it, the file is anybody's again.
    EXPECT_TRUE(MoveFileExA(other.GetText(), font.GetText(), MOVEFILE_REPLACE_EXISTING));
}

TEST_F(SkinFontAndCursorFiles, ACursorFileIsReadOnlyWhenItsHeaderAndSizeAreThoseOfACursor)
{
    mFolder.Write("red.bmp", MakeBitmapFile({2, 2}, Graphics::CColor{255, 0, 0}));
    const std::string cursor = MakeCursorFile(32, 1);
    mFolder.Write("small.cur", cursor);
    mFolder.Write("large.cur", MakeCursorFile(256, 4));
    std::filesystem::resize_file(mFolder.Write("padded.cur", cursor).GetText(), std::uintmax_t{200} << 20);
    std::string claims = cursor;
    claims.replace(14, 4, "\0\0\0\x20", 4);
    mFolder.Write("claims.cur", claims);
    std::string animated = "RIFF";
    Append(animated, 4, 4);
    animated += "ACON";
    std::filesystem::resize_file(mFolder.Write("animated.ani", animated).GetText(), std::uintmax_t{100} << 20);
    // Images whose own headers give more pixels than a cursor has, compressed or not; no pixel of theirs follows.
    std::string compressed = cursor;
    compressed.replace(22, 24, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x1b\x58\0\0\x1b\x58", 24));
    mFolder.Write("compressed.cur", compressed);
    std::string wide = cursor;
    wide.replace(26, 4, "\x58\x1b\0\0", 4);
    mFolder.Write("wide.cur", wide);
    const std::string cutShort = cursor.substr(0, cursor.size() - 10);
    mFolder.Write("short.cur", cutShort);
    // Animations, and what the system would walk or index past their ends by the lengths and counts they announce.
    const std::vector<std::string> frames{cursor, MakeCursorFile(16, 1)};
    mFolder.Write("frames.ani", MakeAnimatedCursor(frames, 2, 3, {0, 1, 0}, {5, 5, 5}));
    std::string cut = MakeAnimatedCursor(frames, 2, 2, {}, {});
    cut.replace(4, 4, "\0\0\x10\0", 4);
    mFolder.Write("cut.ani", cut);
    std::string chunkPast = MakeAnimatedCursor(frames, 2, 2, {}, {});
    chunkPast.replace(chunkPast.size() - frames[1].size() - 4, 4, "\0\0\x10\0", 4);
    mFolder.Write("chunk past.ani", chunkPast);
    mFolder.Write("steps.ani", MakeAnimatedCursor(frames, 2, 0x10000000, {}, {}));
    mFolder.Write("missing frame.ani", MakeAnimatedCursor(frames, 3, 3, {}, {}));
    mFolder.Write("sequence.ani", MakeAnimatedCursor(frames, 2, 3, {0, 2, 1}, {}));
    mFolder.Write("rates.ani", MakeAnimatedCursor(frames, 2, 3, {0, 1, 0}, {5}));
    mFolder.Write("frame past.ani", MakeAnimatedCursor({cursor, cutShort}, 2, 2, {}, {}));
    mFolder.Write("none.cur", "no cursor at all");

    const std::string kTooLarge = "': the file holds more than a cursor can be (" +
                                  std::to_string(GUI::kMaxCursorFileBytes >> 10) +
                                  " KB). Using default cursor instead.";
    const std::string kNoCursor = "': could not load cursor. Using default cursor instead.";
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"small.cur", ""},
        {"large.cur", ""},
        {"padded.cur", kTooLarge},
        {"claims.cur", kTooLarge},
        {"animated.ani", kTooLarge},
        {"short.cur", kNoCursor},
        {"none.cur", kNoCursor},
        {"frames.ani", ""},
        {"cut.ani", kNoCursor},
        {"chunk past.ani", kNoCursor},
        {"steps.ani", kNoCursor},
        {"missing frame.ani", kNoCursor},
        {"sequence.ani", kNoCursor},
        {"compressed.cur", kTooLarge},
        {"wide.cur", kTooLarge},
        {"rates.ani", kNoCursor},
        {"frame past.ani", kNoCursor},
    };
    ASSERT_TRUE(Load(LayeredSkin("")));
    Unload();
    for (const auto& [file, message] : cases) {
        const Clock::time_point start = Clock::now();
        CMemoryRise rise;
        EXPECT_TRUE(Load(LayeredSkin(std::string("<IMAGE image='red.bmp' cursor='") + file + "'/>"))) << file;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << file;
        EXPECT_LT(rise.GetBytes(), std::int64_t{16} << 20) << file;
        if (message.empty()) {
            EXPECT_TRUE(mReports.empty()) << file << ": " << GetReport();
        } else {
            EXPECT_TRUE(GetReport().starts_with("Skin Parsing Warning: ")) << file << ": " << GetReport();
            EXPECT_NE(GetReport().find(mFolder.GetPath(file).GetText() + message), std::string::npos)
                << file << ": " << GetReport();
        }
        Unload();
    }
}

TEST_F(SkinFontAndCursorFiles, ACursorFileIsChargedOnceWhateverTheWidgetsThatShowIt)
{
    // Pictures that leave about 12 MB of the skin's memory beside its window; no pixel of theirs is read.
    std::string content;
    for (const auto& [name, height] : {std::pair{"a.bmp", 4096}, {"b.bmp", 4096}, {"c.bmp", 4096}, {"d.bmp", 3184}}) {
        mFolder.Write(name, PictureHeader(4096, height));
        content += std::string("<IMAGE image='") + name + "' width='10' height='10'/>";
    }
    // Sixteen images of the largest that a cursor may have: 4.1 MB, once for all the widgets that show it.
    const std::string largest = MakeCursorFile(256, 16);
    for (const char* name : {"1.cur", "2.cur", "3.cur", "4.cur", "5.cur"})
        mFolder.Write(name, largest);
    const auto showing = [](const char* iFile, int iCount) {
        std::string widgets;
        for (int i = 0; i < iCount; ++i)
            widgets += std::string("<IMAGE image='a.bmp' width='10' height='10' cursor='") + iFile + "'/>";
        return widgets;
    };
    EXPECT_TRUE(Load(LayeredSkin(content + showing("1.cur", 100) + showing("2.cur", 1)))) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    Unload();
    // A file read once is not read again while its cursor is shown, and costs only that cursor.
    EXPECT_FALSE(Load(LayeredSkin(content + showing("3.cur", 1) + showing("4.cur", 1) + showing("5.cur", 1))));
    // What follows the layout, the window among it, is charged after the cursors, and may be what passes the bound.
    EXPECT_NE(GetReport().find(": the skin asks for more than 256 MB of memory in all."), std::string::npos)
        << GetReport();
}

TEST_F(SkinFontAndCursorFiles, ACursorFileIsReadAnewOnceNoWidgetShowsItsCursor)
{
    mFolder.Write("red.bmp", MakeBitmapFile({2, 2}, Graphics::CColor{255, 0, 0}));
    mFolder.Write("edited.cur", MakeCursorFile(32, 1));
    const std::string skin = LayeredSkin("<IMAGE image='red.bmp' cursor='edited.cur'/>");
    ASSERT_TRUE(Load(skin));
    EXPECT_TRUE(mReports.empty()) << GetReport();
    // The author edits the file while the editor is closed, and opens it again in the same window.
    Unload();
    mFolder.Write("edited.cur", "no cursor any more");
    EXPECT_TRUE(Load(skin));
    EXPECT_NE(GetReport().find("edited.cur': could not load cursor. Using default cursor instead."), std::string::npos)
        << GetReport();
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
