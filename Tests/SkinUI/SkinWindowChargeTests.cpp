#include "Tests/SkinUI/SkinFixture.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"

#include <algorithm>
#include <string>

// The window that a skin shows in holds an image of its pixels, charged at the size that its layout gives it.
namespace Vireo::SkinEngine::Testing {
namespace {

using SkinWindowCharges = CSkinFixture;

/// The window that holds the skin's widgets.
const GUI::CLightWidgetAdapter* FindSkinWindow(CGUISkinWindow& ioWindow)
{
    for (GUI::IWidget* widget : ioWindow.GetSkinData().GetWidgets()) {
        if (const auto* const adapter = dynamic_cast<const GUI::CLightWidgetAdapter*>(widget))
            return adapter;
    }
    return nullptr;
}

std::int64_t Pixels(const Core::C2DSize& iSize)
{
    return std::int64_t{iSize.width} * iSize.height;
}

TEST_F(SkinWindowCharges, AWindowThatItsLayoutGrowsOnceTheSkinShowsIsChargedAgainAndAGrowthBeyondTheBudgetIsRefused)
{
    // The skin takes the size of its row, which grows with its collection.
    ASSERT_TRUE(Load("<SKIN><ROW><COLLECTION id='c' count='1' max_count='100'>"
                     "<TEXT value='x' width='100' height='8000'/></COLLECTION></ROW></SKIN>"))
        << GetReport();
    const GUI::CLightWidgetAdapter* const window = FindSkinWindow(mWindow);
    ASSERT_NE(window, nullptr);
    ICollection& collection = *mWindow.GetModel().GetObjects().FindObject("c")->Find<ICollection>();
    const std::shared_ptr<const CSkinBudget> budget = mWindow.GetSkinBudget();
    const Core::C2DSize before = window->GetSize();
    const std::int64_t charged = budget->GetCharged(ESkinCost::kBytes);
    EXPECT_GE(charged, 4 * Pixels(before));

    collection.SetCount(10);
    const Core::C2DSize grown = window->GetSize();
    ASSERT_GT(Pixels(grown), Pixels(before));
    EXPECT_GE(budget->GetCharged(ESkinCost::kBytes) - charged, 4 * (Pixels(grown) - Pixels(before)));

    // 8000 pixels high and 100 wide an item: some 80 items take the whole budget as the window's image alone.
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    collection.SetCount(100);
    // The box waits for the layout that refused the growth, and shows from the editor's messages.
    ::Vireo::Testing::PumpMessages();
    // The items that do not fit are taken away, and the window, which grew with the rest, says so too.
    const auto& boxes = answerer.GetBoxes();
    EXPECT_TRUE(std::ranges::any_of(boxes, [](const auto& iBox) {
        return iBox.text.find("SKIN: the skin asks for more than 256 MB of memory in all.") != std::string::npos;
    })) << boxes.size();
    EXPECT_LE(budget->GetCharged(ESkinCost::kBytes), CSkinBudget::kMaxBytes);
    // As any widget whose growth does not fit, the window hides, and paints nothing at its new size, until it fits.
    EXPECT_FALSE(window->IsVisible());
    const std::size_t told = boxes.size();
    // Shrinking back, it is laid out again at sizes that still do not fit before it fits: told once is enough.
    collection.SetCount(10);
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(boxes.size(), told);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_LE(budget->GetCharged(ESkinCost::kBytes), CSkinBudget::kMaxBytes);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
