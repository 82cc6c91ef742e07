// The development host: registers a plug-in DLL in this Wine prefix, creates it through COM and plays audio through
// it in the system's filter graph.

#include "Tools/DXHost/Editor/EditorWindow.h"
#include "Tools/DXHost/Graph/PluginGraph.h"
#include "Tools/DXHost/Wave/WaveFile.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tools::DXHost {
namespace {

constexpr const char* kUsage =
    "usage: DXHost tone STEREO.dll OUTDIR\n"
    "       DXHost render STEREO.dll MONO.dll IN.wav OUT.wav [--preset FILE] [--set \"NAME=VALUE\"]...\n"
    "       DXHost editor DLL [--screenshot FILE.png]\n"
    "Paths of this machine (/...) or of Windows. The options of render may stand anywhere after it; --shown-as PATH\n"
    "NAME names PATH as NAME in its messages.\n";

/// The file as Windows opens it, from a name in UTF-8: a path of this machine lies on drive Z.
std::filesystem::path FilePath(const std::string& iPath)
{
    return ToWindowsPath(iPath);
}

std::string ToUtf8(const std::filesystem::path& iPath)
{
    const std::u8string text = iPath.u8string();
    return std::string(text.begin(), text.end());
}

/// Under Wine, a name that differs from a file's in case alone reaches that file, since Windows names are blind to
/// case: the file named must be the file used, so such a name is refused. Empty when the name reaches itself, or
/// when this is Windows.
std::string CheckExactName(const std::string& iGiven, const std::filesystem::path& iPath)
{
    using TUnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<TUnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (!unixName)
        return {};
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(iPath.c_str(), 32768, full, nullptr);
    if (length == 0 || length >= 32768)
        return {};
    char* name = unixName(full);
    if (!name)
        return {};
    const std::string found = name;
    HeapFree(GetProcessHeap(), 0, name);
    // A path of this machine is compared whole, once its "." and ".." are taken out as Wine takes them; a Windows
    // path by its file name.
    std::string wanted;
    if (iGiven.starts_with('/')) {
        std::vector<std::string> parts;
        std::size_t at = 0;
        while (at <= iGiven.size()) {
            const std::size_t end = std::min(iGiven.find('/', at), iGiven.size());
            const std::string part = iGiven.substr(at, end - at);
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            at = end + 1;
        }
        for (const std::string& part : parts)
            wanted += "/" + part;
    } else {
        wanted = ToUtf8(iPath.filename());
    }
    const std::string compared = iGiven.starts_with('/') ? found : found.substr(found.rfind('/') + 1);
    if (compared == wanted)
        return {};
    return iGiven + ": under Wine this name reaches " + found +
           ", another file, since Windows names are blind to case; the development host takes a file by its exact "
           "name (./run takes any)";
}

struct SSetting {
    std::string name;
    std::string value;
};

std::string Trim(std::string iText)
{
    const auto first = iText.find_first_not_of(' ');
    const auto last = iText.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : iText.substr(first, last - first + 1);
}

bool ParseSetting(const std::string& iText, SSetting& oSetting)
{
    const auto equals = iText.rfind('=');
    if (equals == std::string::npos)
        return false;
    oSetting.name = Trim(iText.substr(0, equals));
    oSetting.value = Trim(iText.substr(equals + 1));
    return !oSetting.name.empty() && !oSetting.value.empty();
}

/// A decimal number, written whole: "6", "-3.5", "+2", "1e1"; not "0xA", "6dB" or "".
std::optional<float> ParseNumber(const std::string& iText)
{
    const char* first = iText.data() + (iText.starts_with('+') ? 1 : 0);
    const char* last = iText.data() + iText.size();
    float value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

// What the editor says of a preset file that it cannot load.
constexpr const char* kInvalidPreset = "Could not load preset file. Invalid preset file.";

/// Whether two paths name one file, whatever their spelling, their drive and the links on the way: the files
/// themselves are compared, by their volume and their index on it. False when either is missing.
bool IsSameFile(const std::filesystem::path& iOne, const std::filesystem::path& iOther)
{
    const auto identify = [](const std::filesystem::path& iPath, BY_HANDLE_FILE_INFORMATION& oInfo) {
        const HANDLE file =
            CreateFileW(iPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(file, &oInfo);
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION one, other;
    return identify(iOne, one) && identify(iOther, other) && one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

/// A message about a file, naming it as the user did.
std::string ShownPath(std::string iMessage, const std::filesystem::path& iOpened, const std::string& iGiven)
{
    const std::string opened = ToUtf8(iOpened);
    for (auto at = iMessage.find(opened); at != std::string::npos; at = iMessage.find(opened, at + iGiven.size()))
        iMessage.replace(at, opened.size(), iGiven);
    return iMessage;
}

/// Paths that messages name otherwise, each with the name that the user gave it.
std::vector<std::pair<std::string, std::string>> gShownAs;

/// Writes a line on standard error.
void Say(std::string iLine)
{
    for (const auto& [path, name] : gShownAs)
        for (auto at = iLine.find(path); at != std::string::npos; at = iLine.find(path, at + name.size()))
            iLine.replace(at, path.size(), name);
    std::fprintf(stderr, "%s\n", iLine.c_str());
}

int Fail(const std::string& iLine)
{
    Say(iLine);
    return 1;
}

/// Registers and creates the plug-in of a DLL.
bool OpenPlugin(CPluginGraph& ioGraph, const std::string& iDll, std::string& oError)
{
    const std::wstring dll = ToWindowsPath(iDll);
    CLSID filter;
    return RegisterDll(dll, true, oError) && FindPluginClass(dll, filter, oError) &&
           ioGraph.CreatePlugin(filter, oError);
}

std::string FormatNumber(float iValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", iValue);
    return text;
}

bool ApplySettings(CPluginGraph& ioGraph, const std::vector<SSetting>& iSettings, std::string& oError)
{
    const std::vector<SParam> params = ioGraph.GetParams();
    for (const SSetting& setting : iSettings) {
        const auto param = std::find_if(params.begin(), params.end(),
                                        [&](const SParam& iParam) { return iParam.label == setting.name; });
        if (param == params.end() || param->label.starts_with("OUT:")) {
            oError = "unknown parameter \"" + setting.name + "\"; the parameters are:";
            for (const SParam& known : params)
                if (!known.label.starts_with("OUT:"))
                    oError += " \"" + known.label + "\"";
            return false;
        }
        const std::string range = FormatNumber(param->min) + " to " + FormatNumber(param->max) +
                                  (param->unit.empty() ? "" : " " + param->unit);
        const std::optional<float> value = ParseNumber(setting.value);
        if (!value) {
            oError = "\"" + setting.name + "\" takes a number from " + range + ", not \"" + setting.value +
                     "\" (./run --help says what each value means)";
            return false;
        }
        // The plug-in would clamp the value quietly, and the user would hear another setting than the one asked for.
        if (!(*value >= param->min && *value <= param->max)) {
            oError = "\"" + setting.name + "\" takes " + range + ", not " + setting.value;
            return false;
        }
        if (!ioGraph.SetParam(param->index, *value)) {
            oError = "the plug-in refused \"" + setting.name + "\"";
            return false;
        }
    }
    return true;
}

/// The frequency that a band's label names ("80 Hz", "1.5 kHz"), or 0.
double BandFrequency(const std::string& iLabel)
{
    char* end = nullptr;
    const double value = std::strtod(iLabel.c_str(), &end);
    if (end == iLabel.c_str())
        return 0;
    const std::string unit = Trim(end);
    return unit == "Hz" ? value : unit == "kHz" ? value * 1000 : 0;
}

double Rms(const std::vector<float>& iSamples, std::size_t iFrom, std::size_t iTo, int iChannels, int iChannel)
{
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t frame = iFrom; frame < iTo; ++frame, ++count) {
        const double sample = iSamples[frame * iChannels + iChannel];
        sum += sample * sample;
    }
    return count ? std::sqrt(sum / count) : 0;
}

int Tone(const std::string& iDll, const std::string& iFolder)
{
    std::string error;
    CPluginGraph graph;
    if (!OpenPlugin(graph, iDll, error))
        return Fail(error);
    std::vector<std::pair<std::string, double>> bands;
    for (const SParam& param : graph.GetParams())
        if (const double frequency = BandFrequency(param.label); frequency > 0)
            bands.emplace_back(param.label, frequency);
    const std::vector<SSetting> settings = {
        {bands.front().first, "6"}, {bands[bands.size() / 2].first, "-6"}, {bands.back().first, "3"}};
    if (!ApplySettings(graph, settings, error))
        return Fail(error);

    constexpr int kRate = 44100;
    constexpr int kSegment = kRate / 2;
    const SWaveFormat format{2, kRate, 32, true};
    std::vector<float> signal(bands.size() * kSegment * 2);
    for (std::size_t band = 0; band < bands.size(); ++band)
        for (int n = 0; n < kSegment; ++n) {
            const float value =
                0.25f * static_cast<float>(std::sin(2 * std::numbers::pi * bands[band].second * n / kRate));
            signal[(band * kSegment + n) * 2] = signal[(band * kSegment + n) * 2 + 1] = value;
        }
    const SWave input = FromFloats(format, signal);
    if (!graph.Connect(input, nullptr, 512, error) || !graph.Play(error))
        return Fail(error);
    const SWave output = graph.TakeOutput();
    const std::vector<float> result = ToFloats(output);
    if (result.size() != signal.size())
        return Fail("the plug-in returned " + std::to_string(result.size() / 2) + " frames of " +
                    std::to_string(signal.size() / 2));

    std::printf("The set:");
    for (const SSetting& setting : settings)
        std::printf("  %s = %+.1f dB", setting.name.c_str(), std::stof(setting.value));
    std::printf("\n\n%-10s %12s\n", "band", "gain (dB)");
    for (std::size_t band = 0; band < bands.size(); ++band) {
        // The middle of each tone, away from the kernel's transitions.
        const std::size_t from = band * kSegment + kSegment / 4;
        const std::size_t to = band * kSegment + 3 * kSegment / 4;
        const double gain = 20 * std::log10(Rms(result, from, to, 2, 0) / Rms(signal, from, to, 2, 0));
        std::printf("%-10s %+12.2f\n", bands[band].first.c_str(), gain);
    }
    const std::string inPath = iFolder + "/tones-in.wav";
    const std::string outPath = iFolder + "/tones-out.wav";
    if (!WriteWaveFile(FilePath(inPath), input, error) || !WriteWaveFile(FilePath(outPath), output, error))
        return Fail(error);
    std::printf("\nThe WAV files: %s and %s\n", inPath.c_str(), outPath.c_str());
    return 0;
}

struct SRenderFiles {
    std::string in, out, preset;  ///< as given, in UTF-8
};

int Render(const std::string& iStereo, const std::string& iMono, const SRenderFiles& iFiles,
           const std::vector<SSetting>& iSettings)
{
    const std::filesystem::path in = FilePath(iFiles.in);
    const std::filesystem::path out = FilePath(iFiles.out);
    if (IsSameFile(in, out))
        return Fail("the output " + iFiles.out + " is the input " + iFiles.in +
                    " itself: name another file for the output");
    for (const auto& [given, path] : {std::pair(iFiles.in, in), std::pair(iFiles.out, out)})
        if (const std::string refused = CheckExactName(given, path); !refused.empty())
            return Fail(refused);
    std::string error;
    std::string warning;
    CWaveReader reader;
    if (!reader.Open(in, error, warning))
        return Fail(ShownPath(error, in, iFiles.in));
    if (!warning.empty())
        Say("warning: " + ShownPath(warning, in, iFiles.in));
    std::string preset;
    if (!iFiles.preset.empty()) {
        const std::filesystem::path path = FilePath(iFiles.preset);
        std::ifstream file(path, std::ios::binary);
        if (!CheckExactName(iFiles.preset, path).empty() || !file)
            return Fail("cannot open " + iFiles.preset);
        std::ostringstream text;
        text << file.rdbuf();
        preset = text.str();
    }
    const SWaveFormat& format = reader.GetFormat();
    CPluginGraph graph;
    if (!OpenPlugin(graph, format.channels == 1 ? iMono : iStereo, error))
        return Fail(error);
    // An empty file holds no preset either: the user would hear the plug-in's defaults instead of what he chose.
    if (!iFiles.preset.empty() && (preset.empty() || !graph.LoadState(preset, error)))
        return Fail(iFiles.preset + ": " + kInvalidPreset);
    if (!ApplySettings(graph, iSettings, error))
        return Fail(error);
    // The plug-in delivers floats, which the host brings to the file's format itself, so that it can tell what
    // went beyond full scale.
    CRenderSource source(reader);
    const SWaveFormat floats{format.channels, format.sampleRate, 32, true};
    if (!graph.Connect(source, &floats, 4096, error))
        return Fail(error);

    // A bypassed plug-in lets the sound through at once, without the kernel's delay.
    const std::vector<SParam> params = graph.GetParams();
    const auto bypass =
        std::find_if(params.begin(), params.end(), [](const SParam& iParam) { return iParam.label == "Bypass"; });
    const bool bypassed = bypass != params.end() && graph.GetParam(bypass->index).value_or(0) >= 0.5f;
    CWaveWriter writer;
    CRenderSink sink(writer, format, bypassed ? 0 : GetPluginDelay(format.sampleRate), reader.GetFrames());
    const auto copyChunks = [&](bool iBefore) {
        for (const auto& [chunk, before] : reader.GetOtherChunks())
            if (before == iBefore && !writer.CopyChunk(reader, chunk, error))
                return false;
        return true;
    };
    if (!writer.Open(out, reader.GetFormatChunk(), error) || !copyChunks(true) || !writer.BeginSamples(error))
        return Fail(ShownPath(error, out, iFiles.out));
    std::string written;
    graph.SetOutputSink(
        [&](const std::uint8_t* iBytes, std::size_t iCount) { return sink.Take(iBytes, iCount, written); });

    const bool longFile = reader.GetFrames() > 30LL * format.sampleRate;
    int shown = -1;
    const auto progress = [&](double iDone) {
        const int percent = static_cast<int>(iDone * 100);
        if (longFile && percent / 5 != shown / 5) {
            shown = percent;
            std::fprintf(stderr, "\r%3d%%", percent);
        }
    };
    const bool played = graph.Play(error, progress);
    if (longFile)
        std::fprintf(stderr, "\n");
    if (!written.empty())
        return Fail(ShownPath(written, out, iFiles.out));
    if (!played)
        return Fail(ShownPath(error, in, iFiles.in));
    if (sink.GetWrittenFrames() != reader.GetFrames())
        return Fail("the plug-in returned " + std::to_string(sink.GetWrittenFrames()) + " frames of " +
                    std::to_string(reader.GetFrames()));
    if (!writer.EndSamples(error) || !copyChunks(false) || !writer.Finish(error))
        return Fail(ShownPath(error, out, iFiles.out));
    if (const std::string clipped = sink.DescribeClipping(); !clipped.empty())
        Say("warning: " + clipped);
    return 0;
}

int Main(const std::vector<std::string>& iArgs)
{
    const std::vector<std::string> args(iArgs.begin() + 1, iArgs.end());
    if (args.size() == 3 && args[0] == "tone")
        return Tone(args[1], args[2]);
    if (!args.empty() && args[0] == "render") {
        SRenderFiles files;
        std::vector<std::string> names;
        std::vector<SSetting> settings;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const bool valued = i + 1 < args.size();
            if (args[i] == "--preset" && valued) {
                files.preset = args[++i];
            } else if (args[i] == "--set" && valued) {
                SSetting setting;
                if (!ParseSetting(args[++i], setting))
                    return Fail("--set needs \"NAME=VALUE\", not \"" + args[i] + "\"");
                settings.push_back(setting);
            } else if (args[i] == "--shown-as" && i + 2 < args.size()) {
                gShownAs.emplace_back(args[i + 1], args[i + 2]);
                i += 2;
            } else if (args[i].starts_with("--")) {
                return Fail(valued || (args[i] != "--preset" && args[i] != "--set") ? "unknown option " + args[i]
                                                                                    : args[i] + " needs a value");
            } else {
                names.push_back(args[i]);
            }
        }
        if (names.size() != 4) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        files.in = names[2];
        files.out = names[3];
        return Render(names[0], names[1], files, settings);
    }
    if ((args.size() == 2 || (args.size() == 4 && args[2] == "--screenshot")) && args[0] == "editor") {
        std::string error;
        const std::filesystem::path picture = args.size() == 4 ? FilePath(args[3]) : std::filesystem::path();
        if (args.size() == 4)
            if (const std::string refused = CheckExactName(args[3], picture); !refused.empty())
                return Fail(refused);
        return RunEditor(args[1], picture, error) ? 0
                                                  : Fail(args.size() == 4 ? ShownPath(error, picture, args[3]) : error);
    }
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace
}  // namespace Tools::DXHost

int main()
{
    // The arguments as Windows has them, in UTF-16: the narrow ones pass through the code page, which maps a name
    // it cannot hold to another ("ā" to "a") or to "?".
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Tools::DXHost::ToUtf8(std::filesystem::path(wide[i])));
    LocalFree(wide);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int result = Tools::DXHost::Main(arguments);
    CoUninitialize();
    return result;
}
