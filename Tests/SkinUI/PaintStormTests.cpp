#include "Tests/SkinUI/SkinFixture.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"

#include <windows.h>

#include <chrono>
#include <functional>

// A skin may hold as many plots or texts as its budget lets it, all moving at once: the editor must still paint it and
// answer its messages.
namespace Vireo::SkinEngine::Testing {
namespace {

using PaintStorms = CSkinFixture;
using Clock = std::chrono::steady_clock;

/// Copies of one element, laid over each other in a window of 1000 x 800, beside a parameter p.
std::string Stacked(int iCount, const std::string& iModel, const std::string& iElement)
{
    return "<SKIN width='1000' height='800'><MODEL><PARAM id='p'/>" + iModel + "</MODEL><LAYER_STACK><REPEAT count='" +
           std::to_string(iCount) + "'>" + iElement + "</REPEAT></LAYER_STACK></SKIN>";
}

/// Whether the window or one of its children waits to paint some of the area, in the window's client coordinates.
bool WaitsForPaint(HWND iWindow, const RECT& iArea = {0, 0, 16384, 16384})
{
    struct SSearch {
        HWND window;
        RECT area;
        bool waits;
    } search{iWindow, iArea, false};
    const auto look = [](HWND iChild, LPARAM ioSearch) {
        auto& search = *reinterpret_cast<SSearch*>(ioSearch);
        RECT area = search.area;
        MapWindowPoints(search.window, iChild, reinterpret_cast<POINT*>(&area), 2);
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        if (GetUpdateRgn(iChild, region, FALSE) > NULLREGION && RectInRegion(region, &area))
            search.waits = true;
        DeleteObject(region);
        return TRUE;
    };
    look(iWindow, reinterpret_cast<LPARAM>(&search));
    EnumChildWindows(iWindow, look, reinterpret_cast<LPARAM>(&search));
    return search.waits;
}

void PaintNow(HWND iWindow)
{
    RedrawWindow(iWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

TEST_F(PaintStorms, InvalidatingEveryPlotOrTextOfAStormTickAfterTickCostsLittleUntilThePaint)
{
    // At each tick of a history moving every 10 ms, or of a value moving as often, each widget that shows it
    // invalidates itself. Were each of 1900 stacked widgets to go up through all its siblings at each tick, a tick
    // would take longer than its period, and the ticks would leave no time for a paint.
    const std::string skins[] = {
        Stacked(1900, "<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='p' duration_ms='5000' refresh_time_ms='10'/>",
                "<CURVE_GRAPH curve_id='h' width='64' height='64'/>"),
        Stacked(1960, "", "<PARAM_TEXT_CONTROL param_id='p' buffered='true' width='64' height='20'/>"),
    };
    for (const std::string& skin : skins) {
        ASSERT_TRUE(Load(skin)) << GetReport();
        const HWND window = mWindow.GetWindowHandle();
        for (int tick = 0; tick < 3; ++tick) {
            PaintNow(window);
            ASSERT_FALSE(WaitsForPaint(window));
            const Clock::time_point start = Clock::now();
            for (int again = 0; again < 10; ++again) {
                for (GUI::ILightWidget* widget : mWindow.GetSkinData().GetLightWidgets())
                    widget->Invalidate();
            }
            EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(300)) << skin.substr(0, 160);
            EXPECT_TRUE(WaitsForPaint(window)) << tick;
        }
        Unload();
    }
}

TEST_F(PaintStorms, AWidgetInvalidatedAgainBeforeThePaintIsStillPaintedAfterItMovesOrShows)
{
    ASSERT_TRUE(Load("<SKIN width='300' height='200'><MODEL><PARAM id='p'/></MODEL><LAYER_STACK>"
                     "<PARAM_TEXT_CONTROL param_id='p' width='60' height='20'/></LAYER_STACK></SKIN>"))
        << GetReport();
    const HWND window = mWindow.GetWindowHandle();
    GUI::ILightWidget* text = nullptr;
    for (GUI::ILightWidget* widget : mWindow.GetSkinData().GetLightWidgets()) {
        if (widget->GetSize() == Core::C2DSize{60, 20})
            text = widget;
    }
    ASSERT_NE(text, nullptr);
    // Each change is followed by a paint: what the widget invalidated before it never hides what it invalidates after.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"invalidated", [text] { text->Invalidate(); }},
        {"invalidated after a paint", [text] { text->Invalidate(); }},
        {"moved", [text] { text->SetPosition({100, 100}); }},
        {"hidden", [text] { text->SetVisible(false); }},
        {"shown", [text] { text->SetVisible(true); }},
        {"grown", [text] { text->SetSize({120, 40}); }},
    };
    for (const auto& [name, change] : changes) {
        PaintNow(window);
        ASSERT_FALSE(WaitsForPaint(window)) << name;
        text->Invalidate();
        change();
        // Where the widget stands now, however it was invalidated before.
        const Core::C2DPoint at = text->GetPositionInSystemWindow();
        const Core::C2DSize size = text->GetSize();
        EXPECT_TRUE(WaitsForPaint(window, {at.x, at.y, at.x + size.width, at.y + size.height})) << name;
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
