/*
 * Loads a series of sample skins one after another and holds each to the same demands: it opens
 * quickly, gives no message but the one expected, and leaves ample room in its budget. The
 * pictures are written once, before the loop, since the skins share them. The budget is read while
 * a skin is still loaded, and Unload then makes way for the next.
 */
#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/Paths.h"
#include "Vireo/Core/Files.h"

#include <chrono>

// Skins such as authors write, each far inside every bound that the editor keeps.
namespace Vireo::SkinEngine::Testing {
namespace {

using AuthorSkins = CSkinFixture;
using Clock = std::chrono::steady_clock;
using ::Vireo::Testing::MakeBitmapFile;

/// The pictures that the skins of Skins/Authors name, at the sizes that such pictures have.
void WritePictures(::Vireo::Testing::CTempFolder& ioFolder)
{
    // The height of the knob is 32 squares of 48 pixels, 1536 in all.
    const std::pair<const char*, Core::C2DSize> pictures[] = {
        {"track.bmp", {12, 300}}, {"thumb.bmp", {28, 14}},    {"knob.bmp", {48, 48 * 32}},  {"button.bmp", {40, 20}},
        {"meter.bmp", {8, 300}},  {"meter_on.bmp", {8, 300}}, {"strip_foot.bmp", {16, 24}}, {"track_h.bmp", {300, 12}},
    };
    for (const auto& [name, size] : pictures)
        ioFolder.Write(name, MakeBitmapFile(size, Graphics::CColor{90, 100, 110}));
}

TEST_F(AuthorSkins, EachLoadsWithinMomentsAndTakesAtMostHalfOfAnyBound)
{
    WritePictures(mFolder);
    struct SCase {
        const char* file;
        /// The one warning that the skin gives, if any.
        const char* warning;
    };
    // A null warning means that no box may appear at all.
    const SCase cases[] = {
        {"faders.xml", nullptr},
        {"graphs.xml", nullptr},
        {"strips.xml", nullptr},
        {"colormaps.xml", nullptr},
        {"old-3d.xml", nullptr},
        {"old-windows.xml", "warning: SKIN: light_mode=\"false\" asks for a window of its own for each of its 302 "
                            "widgets, more than the 200 that a skin may have"},
    };
    for (const auto& [file, warning] : cases) {
        const std::optional<std::string> skin = Core::ReadWholeFile(
            ::Vireo::Testing::SourcePath(std::string("Tests/SkinUI/Skins/Authors/") + file).c_str());
        ASSERT_TRUE(skin) << file;
        // The clock starts after the file is read, so only Load is timed.
        const Clock::time_point start = Clock::now();
        ASSERT_TRUE(Load(*skin, file)) << file << ": " << GetReport();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << file;
        if (warning) {
            // Exactly one box must have appeared; the assertion also guards the index below. The
            // warning is looked for within the text, as a heading precedes it.
            ASSERT_EQ(mReports.size(), 1u) << file << ": " << GetReport();
            EXPECT_NE(mReports[0].text.find(warning), std::string::npos) << mReports[0].text;
            EXPECT_EQ(mReports[0].text.find("error"), std::string::npos) << mReports[0].text;
        } else {
            EXPECT_TRUE(mReports.empty()) << file << ": " << GetReport();
        }
        const std::shared_ptr<const CSkinBudget> budget = mWindow.GetSkinBudget();
        ASSERT_NE(budget, nullptr) << file;
        for (std::size_t cost = 0; cost < kSkinCosts; ++cost) {
            // Only the measure of bytes is corrected, and only if a 3D view was charged; otherwise
            // the subtraction would hide memory of the skin's own.
            const auto measure = static_cast<ESkinCost>(cost);
            // The system's OpenGL, which the first 3D view loads, takes the same whatever the skin asks for.
            const std::int64_t charged =
                budget->GetCharged(measure) -
                (measure == ESkinCost::kBytes && budget->GetCharged(ESkinCost::k3DViews) > 0 ? kOpenGLBytes : 0);
            // With a limit of 200, a charge of 100 passes and 101 fails. A failure does not end
            // the loop, so every measure over its half is named.
            EXPECT_LE(charged * 2, CSkinBudget::GetLimit(measure))
                << file << ": measure " << cost << " takes " << charged << " of " << CSkinBudget::GetLimit(measure);
        }
        Unload();
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
