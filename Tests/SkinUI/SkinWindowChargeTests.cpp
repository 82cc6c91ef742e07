#include "Tests/SkinUI/SkinFixture.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"

#include <algorithm>
#include <string>

// The window that a skin shows in holds an image of its pixels, charged at the size that its layout gives it.
namespace Vireo::SkinEngine::Testing {
namespace {

using SkinWindowCharges = CSkinFixture;

/// The window that holds the skin's widgets.
GUI::CLightWidgetAdapter* FindSkinWindow(CGUISkinWindow& ioWindow)
{
    for (GUI::IWidget* widget : ioWindow.GetSkinData().GetWidgets()) {
        if (auto* const adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(widget))
            return adapter;
    }
    return nullptr;
}

std::int64_t Pixels(const Core::C2DSize& iSize)
{
    return std::int64_t{iSize.width} * iSize.height;
}

/// The boxes that tell of the skin's memory passing the budget.
std::ptrdiff_t CountMemoryRefusals(const std::vector<::Vireo::Testing::CMessageBoxAnswerer::SBox>& iBoxes)
{
    return std::ranges::count_if(iBoxes, [](const auto& iBox) {
        return iBox.text.find("SKIN: the skin asks for more than 256 MB of memory in all.") != std::string::npos;
    });
}

TEST_F(SkinWindowCharges, AWindowThatItsLayoutGrowsOnceTheSkinShowsIsChargedAgainAndAGrowthBeyondTheBudgetIsClipped)
{
    // The skin takes the size of its row, which grows with its collection.
    ASSERT_TRUE(Load("<SKIN><ROW><COLLECTION id='c' count='1' max_count='100'>"
                     "<TEXT value='x' width='100' height='8000'/></COLLECTION></ROW></SKIN>"))
        << GetReport();
    GUI::CLightWidgetAdapter* const window = FindSkinWindow(mWindow);
    ASSERT_NE(window, nullptr);
    ICollection& collection = *mWindow.GetModel().GetObjects().FindObject("c")->Find<ICollection>();
    const std::shared_ptr<const CSkinBudget> budget = mWindow.GetSkinBudget();
    const Core::C2DSize before = window->GetSize();
    const std::int64_t charged = budget->GetCharged(ESkinCost::kBytes);
    EXPECT_GE(charged, 24 * Pixels(before));

    // Its own layer, the system's surface of it and the picture that a host takes: 24 bytes a pixel of its new size.
    collection.SetCount(10);
    const Core::C2DSize grown = window->GetSize();
    ASSERT_GT(Pixels(grown), Pixels(before));
    const std::int64_t grownCharge = budget->GetCharged(ESkinCost::kBytes);
    EXPECT_GE(grownCharge - charged, 24 * (Pixels(grown) - Pixels(before)));
    EXPECT_LT(grownCharge - charged, 25 * (Pixels(grown) - Pixels(before)));

    // 8000 pixels high and 100 wide an item: some 13 items take the whole budget as the window alone.
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    collection.SetCount(100);
    // The box waits for the layout that refused the growth, and shows from the editor's messages.
    ::Vireo::Testing::PumpMessages();
    const auto& boxes = answerer.GetBoxes();
    EXPECT_EQ(CountMemoryRefusals(boxes), 1) << boxes.size();
    EXPECT_LE(budget->GetCharged(ESkinCost::kBytes), CSkinBudget::kMaxBytes);
    // The skin still shows, at the last size that fitted, and clips what grew beyond it.
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetSize(), grown);
    EXPECT_LT(budget->GetCharged(ESkinCost::kBytes) - grownCharge, 32 << 20);

    // Relaid out at sizes that still do not fit, it is told once; once its content fits, it follows it again.
    collection.SetCount(90);
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(window->GetSize(), grown);
    collection.SetCount(5);
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(CountMemoryRefusals(boxes), 1);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetSize().width, grown.width / 2);
    EXPECT_LT(budget->GetCharged(ESkinCost::kBytes), grownCharge);
    // And a growth beyond the budget after that is told again.
    collection.SetCount(100);
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(CountMemoryRefusals(boxes), 2);
    EXPECT_EQ(window->GetSize().width, grown.width / 2);
    EXPECT_LE(budget->GetCharged(ESkinCost::kBytes), CSkinBudget::kMaxBytes);
}

TEST_F(SkinWindowCharges, ASkinWhoseWindowDoesNotFitIsRefusedOnceAndItsTeardownFollowsNothing)
{
    mFolder.Write("dot.bmp", ::Vireo::Testing::MakeBitmapFile({2, 2}, Graphics::CColor{}));
    const std::string skins[] = {
        "<SKIN width='7000' height='7000' background_image='dot.bmp' stretch='true'/>",
        "<SKIN width='4000' height='3000'/>",
        // Sized by its content, and by a window of its own.
        "<SKIN><ROW><REPEAT count='20'><TEXT value='x' width='100' height='8000'/></REPEAT></ROW></SKIN>",
        "<SKIN light_mode='false'><ROW><REPEAT count='20'><TEXT value='x' width='100' height='8000'/></REPEAT>"
        "</ROW></SKIN>",
    };
    for (const std::string& skin : skins) {
        EXPECT_FALSE(Load(skin)) << skin;
        ASSERT_EQ(mReports.size(), 1u) << GetReport();
        EXPECT_EQ(CountMemoryRefusals(mReports), 1) << mReports[0].text;
        // What the teardown changes reaches no budget: nothing is told after the report.
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        Unload();
        ::Vireo::Testing::PumpMessages();
        EXPECT_TRUE(answerer.GetBoxes().empty()) << skin;
        EXPECT_TRUE(mWindow.GetSkinBudget() == nullptr) << skin;
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
