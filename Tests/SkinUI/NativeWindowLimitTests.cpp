#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/Slowdown.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"

#include <windows.h>

#include <chrono>

// A window of the system costs milliseconds to make and to destroy: a skin of too many is refused before any is made.
namespace Vireo::SkinEngine::Testing {
namespace {

using NativeWindowLimit = CSkinFixture;
using Clock = std::chrono::steady_clock;

std::string Repeated(int iCount, const std::string& iElement, const char* iSkinAttributes = "")
{
    return "<SKIN width='400' height='300' " + std::string(iSkinAttributes) +
           "><MODEL><PARAM id='p'/><STRING id='s' default='text'/></MODEL><LAYER_STACK><REPEAT count='" +
           std::to_string(iCount) + "'>" + iElement + "</REPEAT></LAYER_STACK></SKIN>";
}

std::string Refusal(const char* iElement)
{
    return std::string(iElement) + ": the skin asks for more than " + std::to_string(CSkinBudget::kMaxNativeWindows) +
           " widgets with a window of their own.";
}

TEST_F(NativeWindowLimit, ASkinOfTooManyWindowsIsRefusedWithinMomentsAndOneWithinTheBoundOpens)
{
    const int limit = static_cast<int>(CSkinBudget::kMaxNativeWindows);
    const std::string box = "<TEXT_EDIT_BOX string_id='s' width='300' height='100'/>";
    struct SCase {
        std::string skin;
        const char* refusedElement;
    };
    const SCase cases[] = {
        {Repeated(limit, box), nullptr},
        {Repeated(limit + 1, box), "TEXT_EDIT_BOX"},
        {Repeated(2000, box), "TEXT_EDIT_BOX"},
        {Repeated(2000, "<PARAM_TEXT_EDIT_BOX param_id='p' width='300' height='100'/>"), "PARAM_TEXT_EDIT_BOX"},
        {Repeated(2000, "<TEXT system_widget='true' value='x' width='300' height='100'/>"), "TEXT"},
        // Each kind within the bound alone, too many together.
        {Repeated(limit / 2, "<TEXT system_widget='true' value='x'/>" + box), nullptr},
        {Repeated(limit / 2 + 1, "<TEXT system_widget='true' value='x'/>" + box), "TEXT"},
    };
    for (const auto& [skin, refusedElement] : cases) {
        const Clock::time_point start = Clock::now();
        const bool loaded = Load(skin);
        Unload();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << skin.substr(0, 300);
        if (!refusedElement) {
            EXPECT_TRUE(loaded) << GetReport();
            EXPECT_TRUE(mReports.empty()) << GetReport();
            continue;
        }
        EXPECT_FALSE(loaded) << skin.substr(0, 300);
        ASSERT_EQ(mReports.size(), 1u) << GetReport();
        EXPECT_EQ(mReports[0].title, "Skin Parsing Error");
        EXPECT_NE(mReports[0].text.find("error: " + Refusal(refusedElement)), std::string::npos) << mReports[0].text;
    }
}

TEST_F(NativeWindowLimit, ASkinOfManyWindowsAndManyWidgetsGoesAsQuicklyAsItCame)
{
    // A widget taken out of a host that still shows is clipped by the system against every window: seconds to go.
    // As many texts as fit the work beside the windows.
    std::string skin = Repeated(190, "<TEXT_EDIT_BOX string_id='s' width='60' height='20' h_position='$index$'/>");
    skin.insert(skin.find("</LAYER_STACK>"), "<REPEAT count='500'><TEXT value='label $index$' width='60' "
                                             "height='14' h_position='$index$' v_position='200'/></REPEAT>");
    ASSERT_TRUE(Load(skin)) << GetReport();
    ::Vireo::Testing::PumpMessages();
    const Clock::time_point start = Clock::now();
    Unload();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

/// The widgets of the skin that have a window of their own, its tooltips aside.
int CountWindows(const CGUISkinData& iSkin)
{
    int count = 0;
    for (GUI::IWidget* widget : iSkin.GetWidgets())
        count += widget->GetWindowHandle() != nullptr && !dynamic_cast<GUI::Widgets::CTooltip*>(widget);
    return count;
}

TEST_F(NativeWindowLimit, ASkinOfOldWhoseWidgetsWouldEachTakeMoreWindowsThanTheBoundLoadsWithAWarning)
{
    const std::string row = "<ROW><TEXT value='x' width='30' height='10'/><PARAM_TEXT param_id='p' width='30'/>"
                            "<INVISIBLE_PARAM_BUTTON param_id='p' width='10' height='10'/></ROW>";
    const std::string warning = "warning: SKIN: light_mode=\"false\" asks for a window of its own for each of its "
                                "320 widgets, more than the 200 that a skin may have";
    // Within the bound, each widget keeps its window, as the skin asks.
    ASSERT_TRUE(Load(Repeated(60, row, "light_mode='false'"))) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    EXPECT_GE(CountWindows(mWindow.GetSkinData()), 180);
    Unload();
    // Beyond it, the plain widgets are drawn in the skin's window, and the edit boxes keep theirs.
    const std::string boxes = "<REPEAT count='20'><TEXT_EDIT_BOX string_id='s' width='60' height='20'/></REPEAT>";
    std::string skin = Repeated(100, row, "light_mode='false'");
    skin.insert(skin.find("</LAYER_STACK>"), boxes);
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(Load(skin)) << GetReport();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    ASSERT_EQ(mReports.size(), 1u) << GetReport();
    EXPECT_NE(mReports[0].text.find(warning), std::string::npos) << mReports[0].text;
    EXPECT_GE(CountWindows(mWindow.GetSkinData()), 20);
    EXPECT_LE(CountWindows(mWindow.GetSkinData()), 22);
}

TEST_F(NativeWindowLimit, ASkinOfOldWhoseWindowsWouldTakeMoreWorkThanItLeavesLoadsDrawnLight)
{
    // Fewer widgets than the windows a skin may have, but their windows and the rest of the skin would pass the work.
    const std::string text = "<TEXT value='x' width='30' height='10'/>";
    struct SCase {
        std::string skin;
        int widgets;
        /// The windows it keeps: a 3D view has one in any skin.
        int windows;
    };
    std::string withView = Repeated(196, text, "light_mode='false'");
    withView.insert(withView.find("</LAYER_STACK>"), "<VIEW_3D width='60' height='40'/>");
    std::string withModel = Repeated(200, text, "light_mode='false'");
    withModel.insert(withModel.find("</MODEL>"), "<REPEAT count='4000'><PARAM id='q$index$'/></REPEAT>");
    const SCase cases[] = {{withView, 197, 1}, {withModel, 200, 0}};
    for (const auto& [skin, widgets, windows] : cases) {
        ASSERT_TRUE(Load(skin)) << GetReport();
        ASSERT_EQ(mReports.size(), 1u) << GetReport();
        EXPECT_NE(mReports[0].text.find("warning: SKIN: light_mode=\"false\" asks for a window of its own for each of "
                                        "its " +
                                        std::to_string(widgets) + " widgets, whose windows would take "),
                  std::string::npos)
            << mReports[0].text;
        EXPECT_LE(CountWindows(mWindow.GetSkinData()), windows + 2);
        Unload();
        mReports.clear();
    }
    // Without a view, as many widgets as fit beside the model keep their windows, as the skin asks.
    ASSERT_TRUE(Load(Repeated(199, text, "light_mode='false'"))) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    EXPECT_GE(CountWindows(mWindow.GetSkinData()), 199);
}

/// The windows inside the skin's, those of collection items included.
int CountChildWindows(CGUISkinWindow& iWindow)
{
    int count = 0;
    EnumChildWindows(
        static_cast<HWND>(iWindow.GetWindowHandle()),
        [](HWND, LPARAM iCount) CALLBACK -> BOOL { return ++*reinterpret_cast<int*>(iCount), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(NativeWindowLimit, TheWidgetsOfACollectionCountAsOftenAsItsItemsBuildThem)
{
    const std::string row = "<ROW><TEXT value='x' width='30' height='10'/><PARAM_TEXT param_id='p' width='30'/>"
                            "<INVISIBLE_PARAM_BUTTON param_id='p' width='10' height='10'/><TEXT value='y'/></ROW>";
    const auto collection = [&](const char* iAttributes, const std::string& iContent = "") {
        return "<COLLECTION id='c' " + std::string(iAttributes) + ">" + (iContent.empty() ? row : iContent) +
               "</COLLECTION>";
    };
    struct SCase {
        std::string content;
        /// The widgets that the warning names; 0 when each widget keeps its window.
        int drawnLight;
        int windows;
    };
    const SCase cases[] = {
        {collection("count='60'"), 240, 0},
        {collection("count='40'"), 0, 160},
        // Held to its bounds, as the collection holds its count.
        {collection("count='300' max_count='40'"), 0, 160},
        {collection("count='10' min_count='60'"), 240, 0},
        {collection("count='0'"), 0, 0},
        // Inside each other, the counts multiply.
        {collection("count='8'", "<COLLECTION id='$item_id$.d' count='8'>" + row + "</COLLECTION>"), 256, 0},
        // A FOREACH builds as many items as the fewest of its sources.
        {"<MODEL><COLLECTION id='m' count='60'/><COLLECTION id='n' count='70'/></MODEL><FOREACH collection_id='m;n'>" +
             row + "</FOREACH>",
         240, 0},
        {"<MODEL><COLLECTION id='m' count='60'/><COLLECTION id='n' count='20'/></MODEL><FOREACH collection_id='m;n'>" +
             row + "</FOREACH>",
         0, 80},
        // A FOREACH is the source of another as a COLLECTION is.
        {"<MODEL><COLLECTION id='m' count='60'/></MODEL><FOREACH id='f' collection_id='m'/><FOREACH collection_id='f'>" +
             row + "</FOREACH>",
         240, 0},
        // A source written after the FOREACH counts as one written before it, wherever it stands.
        {"<FOREACH collection_id='m'>" + row + "</FOREACH><MODEL><COLLECTION id='m' count='60'/></MODEL>", 240, 0},
        {"<FOREACH collection_id='m;n'>" + row +
             "</FOREACH><MODEL><COLLECTION id='m' count='60'/></MODEL><COLLECTION id='n' count='20'/>",
         0, 80},
        {"<MODEL><COLLECTION id='m' count='20'/></MODEL><FOREACH collection_id='m;n'>" + row +
             "</FOREACH><COLLECTION id='n' count='60'/>",
         0, 80},
        // So does a FOREACH that goes over a later one, and a collection around a FOREACH multiplies it.
        {"<FOREACH collection_id='f'>" + row +
             "</FOREACH><FOREACH id='f' collection_id='m'/><MODEL><COLLECTION id='m' count='60'/></MODEL>",
         240, 0},
        {collection("count='2'", "<FOREACH collection_id='m'>" + row + "</FOREACH>") +
             "<MODEL><COLLECTION id='m' count='30'/></MODEL>",
         240, 0},
        // Two FOREACHs over each other build nothing, and their count ends.
        {"<FOREACH id='f' collection_id='g'>" + row + "</FOREACH><FOREACH id='g' collection_id='f'/>", 0, 0},
    };
    for (const auto& [content, drawnLight, windows] : cases) {
        const std::string skin = "<SKIN width='400' height='300' light_mode='false'><MODEL><PARAM id='p'/></MODEL>"
                                 "<COLUMN>" +
                                 content + "</COLUMN></SKIN>";
        const Clock::time_point start = Clock::now();
        ASSERT_TRUE(Load(skin)) << content << ": " << GetReport();
        if (drawnLight) {
            EXPECT_LT(Clock::now() - start, std::chrono::duration<double>(::Vireo::Testing::kSlowdown)) << content;
            ASSERT_EQ(mReports.size(), 1u) << content << ": " << GetReport();
            EXPECT_NE(mReports[0].text.find("warning: SKIN: light_mode=\"false\" asks for a window of its own for "
                                            "each of its " +
                                            std::to_string(drawnLight) + " widgets"),
                      std::string::npos)
                << mReports[0].text;
        } else {
            EXPECT_TRUE(mReports.empty()) << content << ": " << GetReport();
        }
        // The skin's root may have a window of its own.
        EXPECT_GE(CountChildWindows(mWindow), windows) << content;
        EXPECT_LE(CountChildWindows(mWindow), windows + 1) << content;
        Unload();
    }
    // A collection that asks for more items than any may hold builds none: the skin is refused for it alone.
    EXPECT_FALSE(Load(Repeated(1, collection("count='20000'"), "light_mode='false'")));
    Unload();
    ASSERT_EQ(mReports.size(), 1u) << GetReport();
    EXPECT_NE(mReports[0].text.find("c: a collection cannot hold more than 10000 items."), std::string::npos)
        << mReports[0].text;
    EXPECT_EQ(mReports[0].text.find("light_mode"), std::string::npos) << mReports[0].text;
    mReports.clear();
    // Edit boxes keep their windows: a collection of more than may have them is refused, at once.
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(Load(Repeated(1,
                               collection("count='60'", "<TEXT_EDIT_BOX string_id='s' width='30' height='10'/>"
                                                        "<TEXT_EDIT_BOX string_id='s' width='30' height='10'/>"
                                                        "<TEXT_EDIT_BOX string_id='s' width='30' height='10'/>"
                                                        "<TEXT_EDIT_BOX string_id='s' width='30' height='10'/>"),
                               "light_mode='false'")));
    Unload();
    EXPECT_LT(Clock::now() - start, std::chrono::duration<double>(::Vireo::Testing::kSlowdown));
    ASSERT_EQ(mReports.size(), 1u) << GetReport();
    EXPECT_NE(mReports[0].text.find("error: " + Refusal("TEXT_EDIT_BOX")), std::string::npos) << mReports[0].text;
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
