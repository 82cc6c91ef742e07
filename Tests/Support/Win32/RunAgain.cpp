/*
 * Starts the running executable as a child whose standard output and errors both go to a file in a
 * temporary folder, waits for it, and returns its exit code and that file's text. If the child
 * cannot start, the result keeps its defaults of 99 and not ended.
 */
#include "Tests/Support/RunAgain.h"

#include "Tests/Support/TempFolder.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace Vireo::Testing {

SRunAgain RunThisProgramAgain(const std::string& iFilter, const char* iVariable, const char* iValue,
                              std::chrono::milliseconds iWait)
{
    const CTempFolder folder;
    const std::string said = folder.GetPath("said.txt").GetText();
    // TRUE makes the file's handle inheritable, without which the child could not write to it.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE output =
        CreateFileA(said.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = std::string("\"") + program + "\" --gtest_filter=" + iFilter;
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    // The child gets a copy of this process's environment when it is created, so the variable is
    // needed here only around that call.
    SetEnvironmentVariableA(iVariable, iValue);
    const bool started =
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(iVariable, nullptr);
    CloseHandle(output);
    SRunAgain run;
    if (started) {
        run.ended = WaitForSingleObject(process.hProcess, static_cast<DWORD>(iWait.count())) == WAIT_OBJECT_0;
        if (!run.ended)
            TerminateProcess(process.hProcess, 99);
        // TerminateProcess returns before the process is gone, so this waits for its real end
        // before the exit code and the output are read.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 99;
        GetExitCodeProcess(process.hProcess, &code);
        run.code = code;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::ifstream file(said, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(file), {});
    return run;
}

}  // namespace Vireo::Testing
