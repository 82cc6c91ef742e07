/*
 * Loads one large skin into a window and checks that it builds without a message, loads again
 * after unloading and leaves nothing behind. The fixture's constructor writes the skin, its
 * pictures and a font to a temporary folder. LoadAll then parses the skin in advance, adds an
 * action to the model and opens the window, keeping the boxes that appeared in mReports. Tests
 * that load more than once call Unload in between.
 */
#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GDIObjects.h"
#include "Tests/Support/Paths.h"
#include "Vireo/Core/Files.h"

#include <windows.h>

#include <tlhelp32.h>

namespace Vireo::SkinEngine::Testing {
namespace {

using ::Vireo::Testing::MakeBitmapFile;

/// The file of a TrueType font that the system has, read back through GDI; empty when it has none.
std::string ReadSystemFontFile()
{
    const HDC context = GetDC(nullptr);
    // Asking for TrueType only matters because GetFontData has no file to give for a bitmap font.
    // If the named face is missing, GDI picks another.
    const HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    const HGDIOBJ previous = SelectObject(context, font);
    std::string data;
    // Table 0 at offset 0 stands for the whole file, and a null buffer asks only for its size.
    if (const DWORD size = GetFontData(context, 0, 0, nullptr, 0); size != GDI_ERROR && size > 0) {
        data.resize(size);
        // A short read is dropped, so the caller gets a complete file or an empty string.
        if (GetFontData(context, 0, 0, data.data(), size) != size)
            data.clear();
    }
    // The font is taken out of the context before it is deleted, as GDI objects should not be
    // deleted while selected.
    SelectObject(context, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, context);
    return data;
}

int CountThreads()
{
    // A snapshot of threads covers the whole system whatever process is passed, hence the
    // comparison of the owner below.
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // Thread32First fails unless dwSize is set beforehand.
    THREADENTRY32 entry{.dwSize = sizeof(entry)};
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

class AllElements : public CSkinFixture {
protected:
    AllElements()
    {
        // Three frames of 30 x 30, one above the other, each a disc of radius 14 (196 is its
        // square) on grey. At y = 47 the frame is 47 / 30 = 1 and the distance from its middle row
        // is 47 % 30 - 15 = 2.
        mFolder.Write("strip.bmp", MakeBitmapFile({30, 90}, [](int x, int y) {
                          const int dx = x - 15;
                          const int dy = y % 30 - 15;
                          const std::uint32_t colors[] = {0xFF4060C0u, 0xFF60C040u, 0xFFC04060u};
                          return dx * dx + dy * dy < 196 ? colors[y / 30] : 0xFF303030u;
                      }));
        mFolder.Write("button.bmp", MakeBitmapFile({40, 20}, Graphics::CColor{200, 200, 60}));
        mFolder.Write("button_pushed.bmp", MakeBitmapFile({40, 20}, Graphics::CColor{250, 120, 60}));
        mFolder.Write("track.bmp", MakeBitmapFile({80, 8}, Graphics::CColor{90, 90, 120}));
        mFolder.Write("selected.bmp", MakeBitmapFile({80, 8}, Graphics::CColor{90, 200, 255}));
        mFolder.Write("thumb.bmp", MakeBitmapFile({10, 10}, Graphics::CColor{255, 255, 255}));
        // A checkerboard of 4-pixel squares: at (5, 1) the sum 1 + 0 is odd, which gives the
        // darker grey.
        mFolder.Write("tile.bmp", MakeBitmapFile({8, 8}, [](int x, int y) {
                          return (x / 4 + y / 4) % 2 ? 0xFF505050u : 0xFF707070u;
                      }));
        mFolder.Write("corner.bmp", MakeBitmapFile({8, 8}, Graphics::CColor{255, 128, 0}));
        mFolder.Write("edge.bmp", MakeBitmapFile({8, 8}, Graphics::CColor{128, 64, 0}));
        mFolder.Write("font.ttf", ReadSystemFontFile());
        const std::optional<std::string> skin =
            Core::ReadWholeFile(::Vireo::Testing::SourcePath("Tests/SkinUI/Skins/all-elements.xml").c_str());
        mPath = mFolder.Write("all-elements.xml", skin.value_or(""));
    }

    bool LoadAll()
    {
        if (!mWindow.PreParseSkin(mPath.GetText()))
            return false;
        // The action goes in after the parse in advance and before Open, so it is in the model
        // when the elements are built.
        mWindow.GetModel().AddAction("nothing", std::make_unique<DataModel::Objects::CAction>("Nothing", [] {}));
        // Lives across Open, so that a message box cannot halt the test waiting for a user.
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        const bool loaded = mWindow.Open(mPath.GetText(), mHost.GetWidget());
        mReports = answerer.GetBoxes();
        return loaded;
    }

    Core::CCharString mPath;
};

TEST_F(AllElements, EveryElementBuildsWithoutAMessage)
{
    ASSERT_TRUE(LoadAll()) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    EXPECT_EQ(mWindow.GetSize(), Core::C2DSize(560, 400));
    // The curves' texts, the viewpoint and the collection are there to be bound to.
    EXPECT_NE(FindParam("view.transform.rx"), nullptr);
    EXPECT_NEAR(FindParam("view.transform.rx")->GetValue(), 30, 1e-3);
    auto* const bands = mWindow.GetModel().GetObjects().FindObject("bands")->Find<ICollection>();
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(bands->GetCount(), 3);
    // The count can also change while the skin is shown, beyond the three items it began with.
    bands->SetCount(5);
    EXPECT_EQ(bands->GetCount(), 5);
}

TEST_F(AllElements, TheSkinLoadsAgainAfterUnloading)
{
    ASSERT_TRUE(LoadAll()) << GetReport();
    FindParam("view.transform.ry")->SetValue(45);
    Unload();
    ASSERT_TRUE(LoadAll()) << GetReport();
    // The parameter keeps the value set before Unload; loading again does not put it back to a
    // default.
    EXPECT_NEAR(FindParam("view.transform.ry")->GetValue(), 45, 1e-3);
}

TEST_F(AllElements, TwoHundredLoadsLeaveNoWindowsGDIObjectsOrThreads)
{
    // The first load fills the caches of fonts and pictures.
    ASSERT_TRUE(LoadAll()) << GetReport();
    Unload();
    ::Vireo::Testing::PumpMessages();
    // The baseline is taken after a full load and unload, with waiting messages handled, so that
    // cleanup still pending does not count.
    const int gdi = ::Vireo::Testing::CountGDIObjects();
    const int threads = CountThreads();
    const std::size_t windows = ::Vireo::Testing::GetThreadWindows().size();
    for (int load = 0; load < 200; ++load) {
        ASSERT_TRUE(LoadAll()) << load << ": " << GetReport();
        Unload();
    }
    ::Vireo::Testing::PumpMessages();
    // Objects and threads may become fewer, as caches and workers come and go, but a single one
    // more fails. The windows must match exactly.
    EXPECT_LE(::Vireo::Testing::CountGDIObjects(), gdi);
    EXPECT_LE(CountThreads(), threads);
    EXPECT_EQ(::Vireo::Testing::GetThreadWindows().size(), windows);
    EXPECT_EQ(mWindow.GetWindowHandle(), nullptr);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
