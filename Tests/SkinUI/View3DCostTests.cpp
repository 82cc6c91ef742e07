#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/MemoryRise.h"
#include "Tests/Support/RunAgain.h"

#include <windows.h>

#include <cstdlib>
#include <string>

// What 3D views take of the process's memory as a skin shows them, against what the skin is charged for them.
namespace Vireo::SkinEngine::Testing {
namespace {

constexpr char kChildVariable[] = "VIREO_VIEW_COSTS_CHILD";

/// Runs this test alone in a process of its own, which has loaded no OpenGL yet; what it printed.
std::string RunInNewProcess(DWORD& oCode)
{
    const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
    const ::Vireo::Testing::SRunAgain run = ::Vireo::Testing::RunThisProgramAgain(
        std::string(test->test_suite_name()) + "." + test->name(), kChildVariable, "1", std::chrono::minutes(2));
    oCode = run.code;
    return run.output;
}

class View3DCosts : public CSkinFixture {
protected:
    /// Shows the skin and paints it whole, 3D views included; what the memory rose by meanwhile, at its highest.
    std::int64_t ShowAndPaint(const std::string& iSkin)
    {
        const ::Vireo::Testing::CMemoryRise rise;
        EXPECT_TRUE(Load(iSkin)) << GetReport();
        RedrawWindow(mHost.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::Vireo::Testing::PumpMessages();
        return rise.GetBytes();
    }
    std::int64_t GetChargedBytes() const { return mWindow.GetSkinBudget()->GetCharged(ESkinCost::kBytes); }
};

// The first view loads the system's OpenGL, some 70 to 80 MB whatever its size, once for the process; each view after
// it takes its context and its pixels.
TEST_F(View3DCosts, ViewsAreChargedAtLeastWhatTheyTakeTheFirstOneWithTheSystemsOpenGL)
{
    if (!std::getenv(kChildVariable)) {
        DWORD code = 0;
        const std::string said = RunInNewProcess(code);
        EXPECT_EQ(code, 0u) << said;
        EXPECT_NE(said.find("[  PASSED  ] 1 test."), std::string::npos) << said;
        return;
    }
    const std::int64_t first =
        ShowAndPaint("<SKIN width='300' height='100'><VIEW_3D width='300' height='100'/></SKIN>");
    // Without the library's load seen, the measure would prove nothing.
    EXPECT_GT(first, std::int64_t{40} << 20);
    EXPECT_GE(GetChargedBytes(), first);
    Unload();

    const std::int64_t more = ShowAndPaint("<SKIN width='1600' height='400'><ROW><VIEW_3D width='800' height='400'/>"
                                           "<VIEW_3D width='800' height='400'/></ROW></SKIN>");
    EXPECT_GT(more, std::int64_t{8} << 20);
    EXPECT_GE(GetChargedBytes() - kOpenGLBytes, more);
    Unload();
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
