#include "Tests/SkinUI/SkinFixture.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"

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
    std::string skin = Repeated(190, "<TEXT_EDIT_BOX string_id='s' width='60' height='20' h_position='$index$'/>");
    skin.insert(skin.find("</LAYER_STACK>"), "<REPEAT count='1800'><TEXT value='label $index$' width='60' "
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

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
