#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/MemoryRise.h"
#include "Tests/Support/TempFolder.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// What 3D views take of the process's memory as a skin shows them, against what the skin is charged for them.
namespace Vireo::SkinEngine::Testing {
namespace {

constexpr char kChildVariable[] = "VIREO_VIEW_COSTS_CHILD";

/// Runs this test alone in a process of its own, which has loaded no OpenGL yet; what it printed.
std::string RunInNewProcess(DWORD& oCode)
{
    const ::Vireo::Testing::CTempFolder folder;
    const std::string said = folder.GetPath("said.txt").GetText();
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE output =
        CreateFileA(said.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
    std::string command =
        std::string("\"") + program + "\" --gtest_filter=" + test->test_suite_name() + "." + test->name();
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    SetEnvironmentVariableA(kChildVariable, "1");
    const bool started =
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    CloseHandle(output);
    oCode = 99;
    if (started) {
        if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &oCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::ifstream file(said, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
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
