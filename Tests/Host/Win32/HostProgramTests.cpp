// The development host as its user meets it: the program run with its arguments, on the DLLs that it plays.

#include "Tests/Support/Paths.h"
#include "Tools/DXHost/Wave/WaveFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace Tools::DXHost {
namespace {

namespace fs = std::filesystem;

/// The build's file, named as Windows names it.
std::string BuildFile(const std::string& iRelativePath)
{
    std::string path = Vireo::Testing::BuildPath(iRelativePath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Binary, so line ends and the bytes of pictures stay as they are. A file that is not there gives
// an empty string, which PictureSize turns into a size of 0 by 0.
std::string ReadFile(const fs::path& iPath)
{
    std::ifstream file(iPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct SRun {
    // Stays so if the host does not start, and matches neither the 0 nor the 1 that the tests
    // expect.
    DWORD code = ~0u;
    std::string said;  ///< standard output and standard error, lines ending in "\n"
};

std::wstring Widen(const std::string& iText)
{
    // Goes by way of char8_t, as a path made from plain char would be read in the process's code
    // page and could lose letters such as "ā".
    return fs::path(std::u8string(iText.begin(), iText.end())).wstring();
}

std::string Utf8(const fs::path& iPath)
{
    const std::u8string text = iPath.u8string();
    return std::string(text.begin(), text.end());
}

/// Runs the host until it ends, with arguments in UTF-8, and calls iWhileRunning with its process once it has
/// started. Its output goes to a file of its own, rather than to a pipe that the processes that Wine starts for it
/// would hold open, and that they still hold after it has ended.
SRun RunHost(const fs::path& iFolder, const std::vector<std::string>& iArguments,
             const std::function<void(HANDLE)>& iWhileRunning = {})
{
    // Counts over the whole test program, so that runs in one folder get logs of their own;
    // CREATE_NEW fails on a name already there.
    static int runs = 0;
    const fs::path log = iFolder / ("said-" + std::to_string(++runs) + ".txt");
    // The handle must be inheritable, and CreateProcessW told to pass handles on, for the host to
    // write into the log. Sharing lets the log be read while other processes may still hold it
    // open.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE output = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(output, INVALID_HANDLE_VALUE) << log;
    const std::wstring host = Widen(BuildFile("bin/DXHost.exe"));
    std::wstring line = L"\"" + host + L"\"";
    // Quotes hold spaces together and let an empty argument through as "". Nothing is escaped, so
    // an argument must not hold a quote or end in a backslash.
    for (const std::string& argument : iArguments)
        line += L" \"" + Widen(argument) + L"\"";
    STARTUPINFOW startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    SRun run;
    if (CreateProcessW(host.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        // The host is already running here, and the callback races it. The callback may end the
        // process itself, in which case the wait below returns at once.
        if (iWhileRunning)
            iWhileRunning(process.hProcess);
        // Two minutes, after which a host that hangs is ended and waited for, so that it no longer
        // writes when its log is read.
        if (WaitForSingleObject(process.hProcess, 120'000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the host did not end: " << Utf8(line);
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        GetExitCodeProcess(process.hProcess, &run.code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << Utf8(host);
    }
    CloseHandle(output);
    run.said = ReadFile(log);
    std::erase(run.said, '\r');
    return run;
}

/// The path of a file on this machine, outside Windows.
std::string UnixPath(const fs::path& iPath)
{
    using TUnixName = char*(CDECL*)(const wchar_t*);
    // Looked up at run time, as this function is Wine's own addition to kernel32. On Windows the
    // lookup gives null and the path comes out empty, which MakeSymbolicLink takes as failure.
    const auto unixName = reinterpret_cast<TUnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    char* name = unixName ? unixName(iPath.c_str()) : nullptr;
    const std::string path = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

/// Runs a program of this machine, which Wine starts without a handle to wait on, and waits until a path exists, or
/// no longer does: false if that takes more than some seconds.
bool RunHere(const std::string& iProgram, const std::string& iArguments, const fs::path& iPath, bool iExists)
{
    std::string line = iProgram + " " + iArguments;
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    // Z: is the drive by which Wine shows the root of this machine's files; the command line keeps
    // the path without it.
    if (!CreateProcessA(("Z:" + iProgram).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // The path itself is the signal: 200 looks, 50 ms apart, make about 10 seconds. A path already
    // in the wanted state ends the wait at once, so the caller must start from the other state.
    for (int wait = 0; wait < 200 && fs::exists(iPath) != iExists; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(iPath) == iExists;
}

/// A symbolic link of this machine, which Windows programs see through as Wine shows it to them.
bool MakeSymbolicLink(const fs::path& iLink, const std::string& iTarget)
{
    const std::string link = UnixPath(iLink);
    return !link.empty() && RunHere("/bin/ln", "-s \"" + iTarget + "\" \"" + link + "\"", iLink, true);
}

/// A folder of the test's own, and a one-second stereo tone in it, in.wav.
class HostProgram : public testing::Test {
protected:
    static constexpr int kFrames = 44100;

    HostProgram()
        : mFolder(fs::temp_directory_path() /
                  ("host-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        fs::create_directories(mFolder);
        std::vector<float> samples(2 * kFrames);
        // Both channels carry the same ramp of 100 steps from 0 to 0.2475, 441 times a second, low
        // enough to stay clear of full scale unless a test raises the gain.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.25f * static_cast<float>((i / 2) % 100) / 100;
        std::string error;
        EXPECT_TRUE(WriteWaveFile(Path("in.wav"), FromFloats({2, 44100, 16, false}, samples), error)) << error;
        mInput = ReadFile(Path("in.wav"));
    }
    // Under Wine, deleting a symbolic link deletes the file that it names, and the link stays: the folder goes as
    // this machine removes it.
    ~HostProgram() override { RunHere("/bin/rm", "-rf \"" + UnixPath(mFolder) + "\"", mFolder, false); }

    /// A file of the folder, in UTF-8.
    std::string Path(const std::string& iName) const { return Utf8(mFolder / Widen(iName)); }

    SRun Render(const std::string& iIn, const std::string& iOut, std::vector<std::string> iOptions = {},
                const std::function<void(HANDLE)>& iWhileRunning = {})
    {
        std::vector<std::string> arguments = {"render", BuildFile("dist/TesselEqStereo.dll"),
                                              BuildFile("dist/TesselEqMono.dll"), iIn, iOut};
        arguments.insert(arguments.end(), iOptions.begin(), iOptions.end());
        return RunHost(mFolder, arguments, iWhileRunning);
    }

    /// The frames of a WAV file that the host wrote, or -1.
    int FramesOf(const std::string& iName)
    {
        std::string error, warning;
        const std::optional<SWave> wave = ReadWaveFile(mFolder / Widen(iName), error, warning);
        // A warning fails the test, so an output whose header claims more than the file holds is
        // caught here too.
        EXPECT_TRUE(warning.empty()) << warning;
        return wave ? wave->GetFrames() : -1;
    }

    /// A file of a tone, of frames that tell it from the others.
    void WriteTone(const std::string& iName, int iFrames, const SWaveFormat& iFormat = {2, 44100, 16, false})
    {
        // The samples are a constant 0.25, so the length is what identifies a file.
        std::string error;
        EXPECT_TRUE(WriteWaveFile(mFolder / Widen(iName),
                                  FromFloats(iFormat, std::vector<float>(iFormat.channels * iFrames, 0.25f)), error))
            << error;
    }
    std::string Read(const std::string& iName) const { return ReadFile(mFolder / Widen(iName)); }

    fs::path mFolder;
    std::string mInput;
};

TEST_F(HostProgram, RefusesToRenderOverItsInputHoweverItIsNamed)
{
    // A hard link is a second name of one file, so comparing paths cannot find it; the identity of
    // the file has to be compared.
    ASSERT_TRUE(CreateHardLinkW((mFolder / "hard.wav").c_str(), (mFolder / "in.wav").c_str(), nullptr));
    ASSERT_TRUE(MakeSymbolicLink(mFolder / "soft.wav", "in.wav"));
    // The last is the name of this machine, which the host finds on another drive.
    const std::string names[] = {Path("in.wav"),   Path("IN.WAV"),   Path("sub\\..\\.\\in.wav"),
                                 Path("hard.wav"), Path("soft.wav"), UnixPath(mFolder / "in.wav")};
    for (const std::string& name : names) {
        const SRun run = Render(Path("in.wav"), name);
        EXPECT_EQ(run.code, 1u) << name;
        EXPECT_NE(run.said.find("is the input"), std::string::npos) << run.said;
        // An output opened before the check could already have emptied the input, so its bytes are
        // compared after each refusal.
        EXPECT_TRUE(ReadFile(Path("in.wav")) == mInput) << "the input changed: " << name;
    }
    // Another output is written, from the input or from a link to it.
    EXPECT_EQ(Render(Path("in.wav"), Path("out.wav")).code, 0u);
    EXPECT_EQ(Render(Path("soft.wav"), Path("out.wav")).code, 0u);
    EXPECT_EQ(FramesOf("out.wav"), kFrames);
}

TEST_F(HostProgram, WritesThroughASymbolicLinkIntoTheFileThatItNames)
{
    std::ofstream(Path("kept.wav"), std::ios::binary) << "the user's file";
    ASSERT_TRUE(MakeSymbolicLink(mFolder / "link.wav", "kept.wav"));
    const SRun run = Render(Path("in.wav"), Path("link.wav"));
    ASSERT_EQ(run.code, 0u) << run.said;
    // Both checks are needed: the frames show that the target was written, the equivalence that
    // link.wav still leads there and did not become a file of its own.
    EXPECT_EQ(FramesOf("kept.wav"), kFrames);
    EXPECT_TRUE(fs::equivalent(Path("link.wav"), Path("kept.wav"))) << "the link was replaced";
}

TEST_F(HostProgram, AHostKilledWhileItWritesLeavesTheOldFileAndNoPartOfTheNewOne)
{
    // 8,000,000 stereo frames of 16 bits are 32 MB, about three minutes of sound, so the host has
    // much left to write when its partial file appears.
    WriteTone("long.wav", 8'000'000);
    std::ofstream(Path("out.wav"), std::ios::binary) << "the user's file";
    // Until it is done the host writes under the output's name with ".partial-" and more added;
    // seeing such a name means that writing has begun.
    const auto partial = [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(mFolder))
            if (entry.path().filename().wstring().starts_with(L"out.wav.partial-"))
                return true;
        return false;
    };
    bool begun = false;
    Render(Path("long.wav"), Path("out.wav"), {}, [&](HANDLE iProcess) {
        for (int wait = 0; wait < 10'000 && !begun; ++wait) {
            begun = partial();
            // The wait doubles as a pause of 2 ms between looks and stops the loop if the host
            // ends before it is seen writing.
            if (!begun && WaitForSingleObject(iProcess, 2) == WAIT_OBJECT_0)
                break;
        }
        // A terminated process runs no destructors, so the host has no chance to clean up; the
        // exit code of 1 is not looked at.
        TerminateProcess(iProcess, 1);
        WaitForSingleObject(iProcess, INFINITE);
    });
    ASSERT_TRUE(begun) << "the host ended before it began to write";
    // The system takes the file away once the killed program's handles are closed, which takes a moment.
    for (int wait = 0; wait < 100 && partial(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(partial()) << "a part of the new file is left";
    EXPECT_EQ(Read("out.wav"), "the user's file");
}

TEST_F(HostProgram, SaysHowMuchOfAShortFileItRendered)
{
    struct SCase {
        std::uintmax_t bytes;  // of the file, whose header is 44 bytes and whose frames are 4
        int frames;
        const char* said;
    };
    const SCase cases[] = {
        {44 + 4 * 1000, 1000, "1000 of 44100 frames (0.023 s of 1.000 s)"},
        {44 + 4 * 1000 + 3, 1000, "1000 of 44100 frames (0.023 s of 1.000 s)"},
        {44, 0, "0 of 44100 frames (0.000 s of 1.000 s)"},
    };
    for (const SCase& test : cases) {
        // The header still claims 44100 frames. In the second case 3 bytes are left of a frame of
        // 4 and are dropped, so 1000 frames stay, and 1000 / 44100 is 0.023 s.
        std::ofstream(Path("short.wav"), std::ios::binary) << mInput.substr(0, test.bytes);
        const SRun run = Render(Path("short.wav"), Path("out.wav"));
        EXPECT_EQ(run.code, 0u) << run.said;
        EXPECT_NE(run.said.find("warning: " + Path("short.wav")), std::string::npos) << run.said;
        EXPECT_NE(run.said.find(test.said), std::string::npos) << run.said;
        // The output is as long as what was there, not padded to the claim, and even with 0 frames
        // it is a valid file that reads without a warning.
        EXPECT_EQ(FramesOf("out.wav"), test.frames);
    }
    const SRun whole = Render(Path("in.wav"), Path("out.wav"));
    EXPECT_EQ(whole.code, 0u);
    EXPECT_EQ(whole.said, "");
}

TEST_F(HostProgram, RefusesADamagedOrEmptyPresetAsTheEditorDoes)
{
    const std::pair<const char*, const char*> presets[] = {{"empty.preset", ""},
                                                           {"damaged.preset", "<Preset><inputParams"}};
    for (const auto& [name, content] : presets) {
        std::ofstream(Path(name), std::ios::binary) << content;
        const SRun run = Render(Path("in.wav"), Path("out.wav"), {"--preset", Path(name)});
        EXPECT_EQ(run.code, 1u) << name;
        EXPECT_EQ(run.said, Path(name) + ": Could not load preset file. Invalid preset file.\n");
        EXPECT_FALSE(fs::exists(Path("out.wav"))) << name;
    }
    // An empty name names no file: the user would hear the plug-in's defaults instead of what he chose.
    const SRun unnamed = Render(Path("in.wav"), Path("out.wav"), {"--preset", ""});
    EXPECT_EQ(unnamed.code, 1u);
    EXPECT_EQ(unnamed.said, "cannot open \n");
    EXPECT_FALSE(fs::exists(Path("out.wav")));
    // A preset that is well formed but gives no parameters is accepted, in contrast to the two
    // above.
    std::ofstream(Path("named.preset"), std::ios::binary) << "<Preset><progName>Mine</progName></Preset>";
    const SRun run = Render(Path("in.wav"), Path("out.wav"), {"--preset", Path("named.preset")});
    EXPECT_EQ(run.code, 0u) << run.said;
    EXPECT_EQ(FramesOf("out.wav"), kFrames);
}

TEST_F(HostProgram, WarnsOfEachValueOfAPresetThatThePlugInPlaysOtherwiseThanWritten)
{
    // The preset's parameters after the bypass: Gain, the nine bands from 80 Hz, Shape; a number may stand between
    // spaces.
    const char* values[] = {"-3.5", "100", "nan", "-1e9", "7", " 0.125 ", "abc", "0", "0", "40", "2"};
    std::string params;
    // The index in the element's name picks the parameter: 0 is Gain, 1 is "80 Hz", 10 is "Shape".
    // Bypass has an element of its own and takes no index.
    for (std::size_t i = 0; i < std::size(values); ++i)
        params += "<param" + std::to_string(i) + ">" + values[i] + "</param" + std::to_string(i) + ">";
    std::ofstream(Path("edited.preset"), std::ios::binary)
        << "<Preset><version>2</version><progName>Edited</progName><bypass>0</bypass><inputParams><paramCount>11"
           "</paramCount>" +
               params + "</inputParams></Preset>";
    const SRun run = Render(Path("in.wav"), Path("out.wav"), {"--preset", Path("edited.preset")});
    EXPECT_EQ(run.code, 0u) << run.said;
    std::string warnings;
    // Gathers the lines that concern this preset, each with its line end. Others may stand
    // between, such as one about clipping, as two bands play at 40 dB.
    for (std::size_t at = 0; (at = run.said.find("warning: " + Path("edited.preset"), at)) != std::string::npos;)
        warnings += run.said.substr(at, run.said.find('\n', at) + 1 - at), at = run.said.find('\n', at);
    const std::string shown = "warning: " + Path("edited.preset") + ": ";
    // Six of the eleven values pass without a word, among them 40, which lies on the limit, and
    // 0.125 between spaces. A number out of range goes to the nearer limit, while what is no
    // number gives 0 dB.
    EXPECT_EQ(warnings, shown + "\"80 Hz\" is 100, beyond -40 to 40 dB; it plays at 40 dB\n" + shown +
                            "\"160 Hz\" is \"nan\", not a number from -40 to 40 dB; it plays at 0 dB\n" + shown +
                            "\"320 Hz\" is -1e9, beyond -40 to 40 dB; it plays at -40 dB\n" + shown +
                            "\"3 kHz\" is \"abc\", not a number from -40 to 40 dB; it plays at 0 dB\n" + shown +
                            "\"Shape\" is 2, beyond 0 to 1; it plays at 1\n");
}

TEST_F(HostProgram, NamesAnInputThatWasCutShortWhileItWasRendered)
{
    WriteTone("long.wav", 8'000'000);
    bool cut = false;
    const SRun run = Render(Path("long.wav"), Path("out.wav"), {}, [&](HANDLE iProcess) {
        // The input must be cut after the host has opened it. Cut sooner, it would be a file that
        // ends before its header says, which is rendered with a warning and an exit code of 0.
        for (int wait = 0; wait < 10'000; ++wait) {
            bool begun = false;
            for (const fs::directory_entry& entry : fs::directory_iterator(mFolder))
                begun |= entry.path().filename().wstring().starts_with(L"out.wav.partial-");
            if (begun || WaitForSingleObject(iProcess, 2) == WAIT_OBJECT_0)
                break;
        }
        std::error_code error;
        // The new length of 1 MiB leaves 262133 of the 8,000,000 frames. The form with an error
        // code does not throw, so RunHost goes on to wait for the host and close its handles.
        fs::resize_file(Path("long.wav"), 1 << 20, error);
        cut = !error;
    });
    ASSERT_TRUE(cut) << "the input could not be cut short";
    EXPECT_EQ(run.code, 1u);
    EXPECT_NE(run.said.find("cannot read " + Path("long.wav") +
                            ": it became shorter while it was rendered; another program may have changed it\n"),
              std::string::npos)
        << run.said;
    // Here no output may remain, unlike for a file that was short from the start.
    EXPECT_FALSE(fs::exists(Path("out.wav")));
}

TEST_F(HostProgram, TakesEachFileByItsExactNameOrRefusesIt)
{
    // The frame counts differ from file to file, so the length of the output tells which input was
    // read. ma.wav is the name that mā.wav can turn into when a code page lacks the letter, and
    // Mix.wav differs from names used below in case alone.
    WriteTone("Mix.wav", 100);
    WriteTone("ma.wav", 200);
    WriteTone("mā.wav", 300);
    WriteTone("♫.wav", 400);
    WriteTone("日本.wav", 500);
    const std::string mix = Read("Mix.wav"), ma = Read("ma.wav");
    struct SCase {
        std::string in, out;
        int frames;  // of the output; -1: refused
    };
    const SCase cases[] = {
        {Path("in.wav"), Path("mix.wav"), -1},
        {Path("in.wav"), UnixPath(mFolder) + "/mix.wav", -1},
        {Path("mIx.wav"), Path("out.wav"), -1},
        {Path("mā.wav"), Path("out.wav"), 300},
        {UnixPath(mFolder) + "/mā.wav", Path("out.wav"), 300},
        {Path("♫.wav"), Path("out.wav"), 400},
        {Path("日本.wav"), Path("ünï.wav"), 500},
        // Written over the file of that name, beside one that the code page would take it for.
        {Path("in.wav"), Path("mā.wav"), kFrames},
        {Path("in.wav"), Path("ł.wav"), kFrames},
    };
    for (const SCase& test : cases) {
        const SRun run = Render(test.in, test.out);
        // A name that would reach a file written in another case is refused on either side, as
        // input and as output.
        EXPECT_EQ(run.code, test.frames < 0 ? 1u : 0u) << test.in << " to " << test.out << ": " << run.said;
        if (test.frames < 0)
            EXPECT_NE(run.said.find("under Wine this name reaches"), std::string::npos) << run.said;
        else
            EXPECT_EQ(FramesOf(Utf8(fs::path(Widen(test.out)).filename())), test.frames) << test.out;
        // Checked after each run, refused or not: a wrongly resolved output could land in one of
        // these two.
        EXPECT_TRUE(Read("Mix.wav") == mix && Read("ma.wav") == ma) << "another file changed: " << test.out;
    }
    EXPECT_FALSE(fs::exists(mFolder / "l.wav"));
}

TEST_F(HostProgram, KeepsTheInputsFormatChunkAndItsOtherChunks)
{
    const auto number = [](std::uint32_t iValue, int iCount) {
        std::string bytes;
        for (int i = 0; i < iCount; ++i)
            bytes += static_cast<char>(iValue >> (8 * i));
        return bytes;
    };
    const auto chunk = [&](const char* iName, const std::string& iBody) {
        return iName + number(static_cast<std::uint32_t>(iBody.size()), 4) + iBody +
               std::string(iBody.size() & 1, '\0');
    };
    // Extensible 16-bit stereo PCM, tags before the samples and cue points after them; silence comes out as it went in.
    const std::string format = number(0xFFFE, 2) + number(2, 2) + number(44100, 4) + number(44100 * 4, 4) +
                               number(4, 2) + number(16, 2) + number(22, 2) + number(16, 2) + number(3, 4) +
                               std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
    const std::string chunks = chunk("fmt ", format) + chunk("LIST", "INFOINAM\x05\x00\x00\x00song\x00") +
                               chunk("data", std::string(4 * 1000, '\0')) + chunk("cue ", number(0, 4));
    std::ofstream(Path("tagged.wav"), std::ios::binary)
        << "RIFF" + number(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
    const SRun run = Render(Path("tagged.wav"), Path("out.wav"));
    ASSERT_EQ(run.code, 0u) << run.said;
    // Equality of the whole files takes in the RIFF size, the order of the chunks and the padding
    // as well as the samples.
    EXPECT_TRUE(Read("out.wav") == Read("tagged.wav")) << "the output's chunks differ from the input's";
}

TEST_F(HostProgram, AnImpulseComesOutWhereItWentInAndTheEndOfTheSoundIsKept)
{
    // An impulse near the start of a short file; before, it came out 128.5 frames late, after the file's end.
    constexpr int kImpulse = 10;
    // The delays are 128 and 256 frames at these rates, both more than the file's 100, so a host
    // that did not take the delay away would write a file without the impulse's peak.
    for (const int rate : {44100, 96000}) {
        std::vector<float> samples(2 * 100);
        samples[2 * kImpulse] = samples[2 * kImpulse + 1] = 0.5f;
        std::string error;
        ASSERT_TRUE(WriteWaveFile(Path("impulse.wav"), FromFloats({2, rate, 32, true}, samples), error));
        const SRun run = Render(Path("impulse.wav"), Path("out.wav"));
        ASSERT_EQ(run.code, 0u) << run.said;
        std::string warning;
        const std::optional<SWave> wave = ReadWaveFile(Path("out.wav"), error, warning);
        ASSERT_TRUE(wave) << error;
        ASSERT_EQ(wave->GetFrames(), 100);
        const std::vector<float> out = ToFloats(*wave);
        // Half a frame late: the two frames around the kernel's middle carry the impulse alike.
        int largest = 0;
        for (int frame = 0; frame < 100; ++frame)
            if (std::fabs(out[2 * frame]) > std::fabs(out[2 * largest]))
                largest = frame;
        EXPECT_TRUE(largest == kImpulse || largest == kImpulse + 1) << rate << ": " << largest;
        EXPECT_NEAR(out[2 * kImpulse], out[2 * (kImpulse + 1)], 0.01) << rate;
        // An ideal shift by half a frame gives both frames 2/pi of the impulse, 0.5 x 0.637 =
        // 0.318, so 0.25 leaves some room.
        EXPECT_GT(out[2 * kImpulse], 0.25f) << rate;
    }
}

TEST_F(HostProgram, ABypassedPlugInLetsTheSoundThroughWhereItWas)
{
    // Past the first blocks, in which the plug-in glides into its bypass.
    constexpr int kFrames = 4000, kImpulse = 3000;
    std::vector<float> samples(2 * kFrames);
    samples[2 * kImpulse] = samples[2 * kImpulse + 1] = 0.5f;
    // The last frame sounds too, so an output cut short by the delay would be found out.
    samples[2 * (kFrames - 1)] = samples[2 * (kFrames - 1) + 1] = -0.25f;
    std::string error;
    ASSERT_TRUE(WriteWaveFile(Path("impulse.wav"), FromFloats({2, 44100, 32, true}, samples), error));
    const SRun run = Render(Path("impulse.wav"), Path("out.wav"), {"--set", "Bypass=1"});
    ASSERT_EQ(run.code, 0u) << run.said;
    std::string warning;
    const std::optional<SWave> wave = ReadWaveFile(Path("out.wav"), error, warning);
    ASSERT_TRUE(wave) << error;
    ASSERT_EQ(wave->GetFrames(), kFrames);
    const std::vector<float> out = ToFloats(*wave);
    // Bypass must give back the very same values, so no tolerance is allowed. The assertion ends
    // the test at the first frame that differs, where an expectation could report 2000 of them.
    for (int frame = kFrames / 2; frame < kFrames; ++frame)
        ASSERT_EQ(out[2 * frame], samples[2 * frame]) << frame;
}

TEST_F(HostProgram, SaysWhatItTakesAndWarnsOfClipping)
{
    WriteTone("slow.wav", 100, {2, 343, 16, false});
    WriteTone("fast.wav", 100, {2, 1'536'001, 16, false});
    const std::string out = Path("out.wav");
    struct SCase {
        std::vector<std::string> arguments;
        DWORD code;
        std::string said;
    };
    // Gain=16 multiplies by about 6.3, which takes the ramp's top of 0.2475 to about 1.56. The
    // 30870 samples are 35 x 441 x 2: as many as 35 of the ramp's 100 steps fill in 441 periods
    // and two channels.
    const SCase cases[] = {
        {{Path("slow.wav"), out}, 1, "the plug-in takes sample rates from 344 to 1536000 Hz, not 343 Hz\n"},
        {{Path("fast.wav"), out}, 1, "the plug-in takes sample rates from 344 to 1536000 Hz, not 1536001 Hz\n"},
        {{Path("in.wav"), out, "--set", "Shape=Sym"},
         1,
         "\"Shape\" takes a number from 0 to 1, not \"Sym\" (./run --help says what each value means)\n"},
        {{Path("in.wav"), out, "--set", "Gain=0xA"},
         1,
         "\"Gain\" takes a number from -40 to 40 dB, not \"0xA\" (./run --help says what each value means)\n"},
        // The options stand anywhere.
        {{"--set", "Gain=+3", Path("in.wav"), "--set", "80 Hz=-2.5", out}, 0, ""},
        {{Path("in.wav"), out, "--set", "Gain=16"}, 0, "warning: 30870 of 88200 samples were clipped; the peak is"},
    };
    for (const SCase& test : cases) {
        // Built here rather than by Render, which puts the options last, so that they can stand
        // before and between the files.
        std::vector<std::string> arguments = {"render", BuildFile("dist/TesselEqStereo.dll"),
                                              BuildFile("dist/TesselEqMono.dll")};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        const SRun run = RunHost(mFolder, arguments);
        EXPECT_EQ(run.code, test.code) << run.said;
        // Compares as much as the case gives; for an empty text the exit code alone decides.
        EXPECT_EQ(run.said.substr(0, test.said.size()), test.said);
    }
    const SRun picture =
        RunHost(mFolder, {"editor", BuildFile("dist/TesselEqStereo.dll"), "--screenshot", "/proc/nope.png"});
    EXPECT_EQ(picture.code, 1u);
    EXPECT_NE(picture.said.find("cannot write /proc/nope.png: no such file or folder"), std::string::npos)
        << picture.said;
}

/// The size in a PNG file's header.
std::pair<int, int> PictureSize(const std::string& iBytes)
{
    // A PNG file starts with 8 bytes of signature and 8 of the header chunk's length and name,
    // then has the width at 16 and the height at 20, so 24 bytes are needed. An empty or absent
    // file gives 0 by 0.
    if (iBytes.size() < 24)
        return {0, 0};
    const auto at = [&](std::size_t iAt) {
        return static_cast<unsigned char>(iBytes[iAt]) << 24 | static_cast<unsigned char>(iBytes[iAt + 1]) << 16 |
               static_cast<unsigned char>(iBytes[iAt + 2]) << 8 | static_cast<unsigned char>(iBytes[iAt + 3]);
    };
    return {at(16), at(20)};
}

TEST_F(HostProgram, TakesTheEditorsPictureAfterAReportThatInformsOrWarns)
{
    // The user's choice of skin, which every new instance reads.
    char appData[MAX_PATH] = {};
    // The editor runs in another process, so the choice of skin reaches it through a file under
    // APPDATA, which the host inherits with the environment.
    ASSERT_GT(GetEnvironmentVariableA("APPDATA", appData, MAX_PATH), 0u);
    const fs::path preferences = fs::path(appData) / "Tarnwell Audio" / "TesselEqStereo";
    fs::create_directories(preferences);
    struct SCase {
        const char* skin;
        DWORD code;
        const char* said;
    };
    const SCase cases[] = {
        {R"(<SKIN width="200" height="80" show_info="true"><TEXT value="a" width="90" height="20"/></SKIN>)", 0,
         "Skin Parsing Info"},
        {R"(<SKIN width="200" height="80"><TEXT value="a" width="90" height="20" cursor="system::none"/></SKIN>)", 0,
         "Skin Parsing Warning"},
        {R"(<SKIN width="200" height="80"><PARAM_TEXT param_id="none" width="90" height="20"/></SKIN>)", 1,
         "Skin Parsing Error"},
    };
    for (const SCase& test : cases) {
        std::ofstream(Path("skin.xml"), std::ios::binary) << test.skin;
        std::ofstream(preferences / "global.pref", std::ios::binary)
            << "<GlobalSettings><version>2</version><skinFile>" + Path("skin.xml") + "</skinFile></GlobalSettings>";
        // Otherwise the picture of the case before could pass for that of a run that made none.
        fs::remove(Path("editor.png"));
        const SRun run =
            RunHost(mFolder, {"editor", BuildFile("dist/TesselEqStereo.dll"), "--screenshot", Path("editor.png")});
        EXPECT_EQ(run.code, test.code) << run.said;
        EXPECT_NE(run.said.find(test.said), std::string::npos) << run.said;
        // Information and warnings still let the skin be drawn at its 200 by 80, while after an
        // error there is no picture and the empty read gives 0 by 0.
        EXPECT_EQ(PictureSize(ReadFile(Path("editor.png"))), test.code == 0 ? std::pair(200, 80) : std::pair(0, 0))
            << test.said;
    }
    // Left in place, it would point later editors to a skin file in a folder that is gone.
    fs::remove(preferences / "global.pref");
}

TEST_F(HostProgram, TheEditorsPictureShowsTheValuesSetAsRenderTakesThem)
{
    // The factory skin, which shows each band's fader and value.
    char appData[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableA("APPDATA", appData, MAX_PATH), 0u);
    // The form with an error code does not throw. It makes no difference whether the file was
    // there, since its absence is what the factory skin needs.
    std::error_code ignored;
    fs::remove(fs::path(appData) / "Tarnwell Audio" / "TesselEqStereo" / "global.pref", ignored);
    const std::string dll = BuildFile("dist/TesselEqStereo.dll");
    const SRun plain = RunHost(mFolder, {"editor", dll, "--screenshot", Path("plain.png")});
    ASSERT_EQ(plain.code, 0u) << plain.said;
    // The options stand anywhere, as render's do.
    const SRun set = RunHost(mFolder, {"editor", "--set", "1.5 kHz=20", dll, "--screenshot", Path("set.png")});
    ASSERT_EQ(set.code, 0u) << set.said;
    // The same size with other bytes means that the skin is the same and what it shows has
    // changed; plain.png, taken without options, is the measure.
    EXPECT_EQ(PictureSize(ReadFile(Path("set.png"))), PictureSize(ReadFile(Path("plain.png"))));
    EXPECT_TRUE(ReadFile(Path("set.png")) != ReadFile(Path("plain.png"))) << "the band's fader stands where it stood";

    std::ofstream(Path("empty.preset"), std::ios::binary) << "";
    const std::pair<std::vector<std::string>, std::string> refusals[] = {
        {{"--set", "1.5 kHz=41"}, "\"1.5 kHz\" takes -40 to 40 dB, not 41\n"},
        {{"--set", "1.5 kHz"}, "--set needs \"NAME=VALUE\", not \"1.5 kHz\"\n"},
        {{"--preset", Path("empty.preset")},
         Path("empty.preset") + ": Could not load preset file. Invalid preset file.\n"},
        {{"--preset", Path("none.preset")}, "cannot open " + Path("none.preset") + "\n"},
    };
    // Each refusal has to end the run with its message alone and without a picture. 41 is one past
    // the limit of 40, and "1.5 kHz" by itself lacks a value.
    for (const auto& [options, said] : refusals) {
        std::vector<std::string> arguments = {"editor", dll, "--screenshot", Path("refused.png")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const SRun refused = RunHost(mFolder, arguments);
        EXPECT_EQ(refused.code, 1u) << said;
        EXPECT_EQ(refused.said, said);
        EXPECT_FALSE(fs::exists(Path("refused.png"))) << said;
    }
}

}  // namespace
}  // namespace Tools::DXHost
