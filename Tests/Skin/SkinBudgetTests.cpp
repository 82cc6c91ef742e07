#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"

#include <gtest/gtest.h>

#include <string>

// The work of a skin is one measure that its counted ones charge together.
namespace Vireo::SkinEngine {
namespace {

std::string Errors(const CoreUtilities::CMemMessageLog& iLog)
{
    std::string text;
    for (const auto& entry : iLog.GetEntries())
        text += std::string(entry.text.GetText()) + "\n";
    return text;
}

TEST(SkinBudget, CountsThatEachFitButWhoseWorkDoesNotAreRefusedAndTakeNothing)
{
    auto budget = std::make_shared<CSkinBudget>();
    CoreUtilities::CMemMessageLog log;
    CSkinBudgetAccount windows(budget);
    ASSERT_TRUE(windows.Charge(ESkinCost::kNativeWindows, 190, "TEXT_EDIT_BOX", log)) << Errors(log);
    const std::int64_t before = budget->GetCharged(ESkinCost::kWork);
    EXPECT_GT(before, 0);

    // Well within the widgets' own bound, not within the work that the windows left.
    EXPECT_FALSE(budget->Charge(ESkinCost::kWidgets, 1800, "TEXT", log));
    EXPECT_EQ(Errors(log), "TEXT: the skin asks for more than 1500 ms of work to build, show and close in all.\n");
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWidgets), 0);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), before);

    // Once the windows go, their work is free again.
    windows.RefundAll();
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), 0);
    EXPECT_TRUE(budget->Charge(ESkinCost::kWidgets, 1800, "TEXT", log));
    // Giving back more than was taken gives back no one else's work.
    budget->Refund(ESkinCost::kObjects, 5000);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), 1800 * CSkinBudget::kWidgetWork);
}

TEST(SkinBudget, TheFirst3DViewsLoadOfOpenGLStaysChargedWhenTheViewGoes)
{
    auto budget = std::make_shared<CSkinBudget>();
    CoreUtilities::CMemMessageLog log;
    {
        CSkinBudgetAccount view(budget);
        ASSERT_TRUE(view.Charge(ESkinCost::k3DViews, 1, "VIEW_3D", log));
        EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), CSkinBudget::kFirst3DViewWork + CSkinBudget::k3DViewWork);
    }
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), CSkinBudget::kFirst3DViewWork);
    // A view after it pays only its own.
    CSkinBudgetAccount next(budget);
    ASSERT_TRUE(next.Charge(ESkinCost::k3DViews, 1, "VIEW_3D", log));
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), CSkinBudget::kFirst3DViewWork + CSkinBudget::k3DViewWork);
    EXPECT_TRUE(log.GetEntries().empty()) << Errors(log);
}

TEST(SkinBudget, AFirst3DViewRefusedForItsWorkLeavesTheLoadOfOpenGLToTheViewThatIsBuilt)
{
    auto budget = std::make_shared<CSkinBudget>();
    CoreUtilities::CMemMessageLog log;
    CSkinBudgetAccount windows(budget);
    ASSERT_TRUE(windows.Charge(ESkinCost::kNativeWindows, 200, "TEXT_EDIT_BOX", log)) << Errors(log);
    const std::int64_t left = CSkinBudget::kMaxWork - budget->GetCharged(ESkinCost::kWork);
    ASSERT_LT(left, CSkinBudget::k3DViewWork + CSkinBudget::kFirst3DViewWork);
    ASSERT_GE(left, CSkinBudget::k3DViewWork);
    // A view alone would fit, the view and the load of OpenGL do not: nothing is taken, OpenGL is still to load.
    EXPECT_FALSE(budget->Charge(ESkinCost::k3DViews, 1, "VIEW_3D", log));
    EXPECT_EQ(budget->GetCharged(ESkinCost::k3DViews), 0);
    windows.Refund(ESkinCost::kNativeWindows, 100);
    const std::int64_t before = budget->GetCharged(ESkinCost::kWork);
    ASSERT_TRUE(budget->Charge(ESkinCost::k3DViews, 1, "VIEW_3D", log));
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork) - before, CSkinBudget::k3DViewWork + CSkinBudget::kFirst3DViewWork);
}

}  // namespace
}  // namespace Vireo::SkinEngine
