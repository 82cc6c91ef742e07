#include "Tests/SkinUI/SkinFixture.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>

// A skin may hold as many plots or texts as its budget lets it, all moving at once: the editor must still paint it and
// answer its messages.
namespace Vireo::SkinEngine::Testing {
namespace {

class PaintStorms : public CSkinFixture {
protected:
    /// Whether a window of the skin holds some of what was invalidated until its rest after a long paint ends.
    bool HoldsPaint()
    {
        return std::ranges::any_of(mWindow.GetSkinData().GetWidgets(), [](GUI::IWidget* iWidget) {
            const auto* const window = dynamic_cast<const GUI::CWidget*>(iWidget);
            return window && window->HoldsPaint();
        });
    }
};
using Clock = std::chrono::steady_clock;
using GUI::CPaintPacer;

/// Copies of one element, laid over each other in a window of 1000 x 800, beside a parameter p.
std::string Stacked(int iCount, const std::string& iModel, const std::string& iElement, const char* iSkin = "")
{
    return "<SKIN width='1000' height='800'" + std::string(iSkin) + "><MODEL><PARAM id='p' min='0' max='100'/>" +
           iModel + "</MODEL><LAYER_STACK><REPEAT count='" + std::to_string(iCount) + "'>" + iElement +
           "</REPEAT></LAYER_STACK></SKIN>";
}

/// 1900 graphs of one history of p, stacked, with a native text of p in a small window of its own: laid over them, or
/// beside them.
std::string GraphsWithANativeText(bool iOver)
{
    const std::string text = "<PARAM_TEXT_CONTROL param_id='p' system_widget='true' width='64' height='20'/>";
    const std::string graphs = "<REPEAT count='1900'><CURVE_GRAPH curve_id='h' width='64' height='64'/></REPEAT>";
    return "<SKIN width='1000' height='800'><MODEL><PARAM id='p' min='0' max='100'/>"
           "<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='p' duration_ms='5000' refresh_time_ms='10'/></MODEL>" +
           (iOver ? "<LAYER_STACK>" + graphs + text + "</LAYER_STACK>"
                  : "<ROW><LAYER_STACK>" + graphs + "</LAYER_STACK>" + text + "</ROW>") +
           "</SKIN>";
}

struct SPaintSearch {
    HWND window;
    RECT area;
    bool waits;
};

BOOL CALLBACK LookForPaint(HWND iChild, LPARAM ioSearch)
{
    auto& search = *reinterpret_cast<SPaintSearch*>(ioSearch);
    RECT area = search.area;
    MapWindowPoints(search.window, iChild, reinterpret_cast<POINT*>(&area), 2);
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(iChild, region, FALSE) > NULLREGION && RectInRegion(region, &area))
        search.waits = true;
    DeleteObject(region);
    return TRUE;
}

/// Whether the window or one of its children waits to paint some of the area, in the window's client coordinates.
bool WaitsForPaint(HWND iWindow, const RECT& iArea = {0, 0, 16384, 16384})
{
    SPaintSearch search{iWindow, iArea, false};
    LookForPaint(iWindow, reinterpret_cast<LPARAM>(&search));
    EnumChildWindows(iWindow, LookForPaint, reinterpret_cast<LPARAM>(&search));
    return search.waits;
}

void PaintNow(HWND iWindow)
{
    RedrawWindow(iWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

/// Runs the thread's messages for a while, as a host's loop does.
void RunMessages(Clock::duration iTime)
{
    const Clock::time_point end = Clock::now() + iTime;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
        }
    }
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
            // After a paint that long, what is invalidated waits for the window's rest to end.
            EXPECT_TRUE(WaitsForPaint(window) || HoldsPaint()) << tick;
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

TEST_F(PaintStorms, UnderAValueMovingOnATimerTheWindowPaintsAtMostAQuarterOfTheTimeAndAnswersBetweenPaints)
{
    struct SCase {
        std::string skin;
        /// Whether its paints take longer than a frame, so that the window rests after them.
        bool slow;
        /// Whether the skin is told so in a box.
        bool told;
    };
    const std::string curves =
        "<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='p' duration_ms='5000' refresh_time_ms='10'/>";
    const SCase cases[] = {
        {Stacked(1900, curves, "<CURVE_GRAPH curve_id='h' width='64' height='64'/>"), true, true},
        {Stacked(1960, "", "<PARAM_TEXT_CONTROL param_id='p' buffered='true' width='64' height='20'/>"), true, true},
        // A skin that asks for no warnings paints less often all the same, without a word.
        {Stacked(1900, curves, "<CURVE_GRAPH curve_id='h' width='64' height='64'/>", " show_warnings='false'"), true,
         false},
        // A small window of the skin's own paints often and fast, and leaves the slow one paced and told.
        {GraphsWithANativeText(false), true, true},
        {GraphsWithANativeText(true), true, true},
        // A skin as authors write them paints every change as it comes.
        {Stacked(20, "", "<PARAM_TEXT_CONTROL param_id='p' buffered='true' width='64' height='20'/>"), false, false},
    };
    for (const auto& [skin, slow, told] : cases) {
        const std::string name = skin.substr(0, 160);
        ASSERT_TRUE(Load(skin)) << GetReport();
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        IParam& param = *FindParam("p");
        // On a timer of the GUI thread, every 10 ms, as a host's automation or a meter moves a value.
        int moves = 0;
        const ::Vireo::Testing::CBackgroundStep mover([&] {
            param.SetValue(static_cast<float>(++moves % 100));
            return false;
        });
        // Work posted to the GUI thread at intervals, and how long it waited to run.
        Clock::duration longestWait{};
        int answered = 0;
        const std::function<void()> post = [&] {
            mWindow.GetThreadInvoker().Post([&, posted = Clock::now()] {
                longestWait = std::max(longestWait, Clock::now() - posted);
                ++answered;
            });
        };
        const Clock::time_point start = Clock::now();
        const Clock::duration run = slow ? std::chrono::seconds(6) : std::chrono::seconds(2);
        for (Clock::time_point now = start; now - start < run; now = Clock::now()) {
            post();
            RunMessages(std::chrono::milliseconds(100));
        }
        const Clock::duration elapsed = Clock::now() - start;
        const CGUISkinWindow::SPaintRecord record = mWindow.GetPaintRecord();
        // The box, posted at the end of a paint, may wait for the next messages.
        RunMessages(std::chrono::milliseconds(500));
        const auto isPaintWarning = [](const auto& iBox) {
            return iBox.text.find("warning: SKIN: a paint of the skin took") != std::string::npos &&
                   iBox.text.find("paints less often") != std::string::npos;
        };
        EXPECT_EQ(std::ranges::count_if(answerer.GetBoxes(), isPaintWarning), told ? 1 : 0) << name;
        EXPECT_EQ(answerer.GetBoxes().size(), told ? 1u : 0u) << name;
        const auto ms = [](Clock::duration iTime) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(iTime).count();
        };
        std::printf("%d paints in %lld ms, %lld ms painting, the longest %lld ms; %lld ms resting, %d invalidations "
                    "waited; the longest wait of posted work %lld ms; %d moves\n",
                    record.paints, static_cast<long long>(ms(elapsed)), static_cast<long long>(ms(record.painting)),
                    static_cast<long long>(ms(record.longest)), static_cast<long long>(ms(record.resting)),
                    record.waited, static_cast<long long>(ms(longestWait)), moves);
        EXPECT_GE(record.paints, 2) << name;
        EXPECT_GT(moves, 10) << name;
        EXPECT_GT(answered, 0) << name;
        // A paint cannot be cut short, so posted work waits for at most the one under way.
        EXPECT_LT(longestWait, record.longest + std::chrono::milliseconds(200)) << name;
        if (slow) {
            // A quarter of the time for all the skin's windows together, beside the first paint of each, which draws
            // the window whole and never rests it, and the one under way.
            const auto windows =
                1 + std::ranges::count_if(mWindow.GetSkinData().GetWidgets(), [](GUI::IWidget* iWidget) {
                    return dynamic_cast<const GUI::CWidget*>(iWidget) != nullptr;
                });
            EXPECT_LT(record.painting, elapsed / 4 + (windows + 1) * record.longest) << name;
            EXPECT_GT(record.waited, 0) << name;
            EXPECT_NE(std::string(record.warning.GetText()).find("paints less often"), std::string::npos)
                << record.warning.GetText();
            // Once in the skin's log.
            const auto& entries = mWindow.GetLog().GetEntries();
            EXPECT_EQ(std::ranges::count_if(entries,
                                            [](const auto& iEntry) {
                                                return iEntry.type == Core::EMessageType::kWarning &&
                                                       std::string(iEntry.text.GetText()).find("paints less often") !=
                                                           std::string::npos;
                                            }),
                      1);
        } else {
            // On a loaded machine a paint of the small skin may take longer than a frame now and then, and rest the
            // window, but it rests for little of the time and is never told in a box.
            EXPECT_LT(record.resting, elapsed / 4) << name;
        }
        Unload();
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
