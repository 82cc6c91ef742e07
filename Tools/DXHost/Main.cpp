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
    "       DXHost editor DLL [--screenshot FILE.png] [--preset FILE] [--set \"NAME=VALUE\"]...\n"
    "Paths of this machine (/...) or of Windows; an OUT.wav of - is the standard output, written as a stream whose\n"
    "header comes first. The options may stand anywhere after the command; --shown-as PATH NAME names PATH as NAME\n"
    "in its messages.\n";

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
    if (opened.empty())
        return iMessage;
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

/// The text of a preset file, or nothing with one line in oError: the host's check of a preset's name. Render tells
/// before it of a name that names no regular file, which under Wine would read otherwise: a folder as a file that
/// does not open, a FIFO or a device as an empty preset, and "none/../x" as x.
std::optional<std::string> ReadPreset(const std::string& iGiven, std::string& oError)
{
    const std::filesystem::path path = FilePath(iGiven);
    std::ifstream file(path, std::ios::binary);
    if (!CheckExactName(iGiven, path).empty() || !file) {
        oError = "cannot open " + iGiven;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The text of an element between two positions of a document, or nothing.
std::optional<std::string> ElementText(const std::string& iXml, const std::string& iName, std::size_t iFrom,
                                       std::size_t iTo)
{
    const std::size_t open = iXml.find("<" + iName + ">", iFrom);
    if (open == std::string::npos || open >= iTo)
        return std::nullopt;
    const std::size_t begin = open + iName.size() + 2;
    const std::size_t close = iXml.find("</" + iName + ">", begin);
    if (close == std::string::npos || close > iTo)
        return std::nullopt;
    return iXml.substr(begin, close - begin);
}

/// Says on standard error which of a preset's values the plug-in took otherwise than written, as a hand-edited file
/// may give a band 100 dB or "nan": the plug-in brings them into range quietly, and the user would hear another
/// setting than the one he wrote. The preset holds the bypass and then the input parameters, in the order of the
/// host's table.
void WarnOfChangedValues(const CPluginGraph& iGraph, const std::string& iXml, const std::string& iGiven)
{
    const std::vector<SParam> params = iGraph.GetParams();
    const std::size_t from = iXml.find("<inputParams>");
    const std::size_t to = from == std::string::npos ? from : iXml.find("</inputParams>", from);
    std::vector<std::pair<std::size_t, std::string>> written;
    if (const std::optional<std::string> bypass = ElementText(iXml, "bypass", 0, std::string::npos))
        written.emplace_back(0, *bypass);
    for (std::size_t i = 0; from != std::string::npos && to != std::string::npos && i + 1 < params.size(); ++i)
        if (const std::optional<std::string> value = ElementText(iXml, "param" + std::to_string(i), from, to))
            written.emplace_back(i + 1, *value);
    for (const auto& [index, text] : written) {
        const SParam& param = params[index];
        if (param.label.starts_with("OUT:"))
            continue;
        const std::optional<float> value = ParseNumber(Trim(text));
        const std::optional<float> taken = iGraph.GetParam(param.index);
        if (!taken || (value && *value == *taken))
            continue;
        const std::string unit = param.unit.empty() ? "" : " " + param.unit;
        const std::string range = FormatNumber(param.min) + " to " + FormatNumber(param.max) + unit;
        Say("warning: " + iGiven + ": \"" + param.label + "\" is " +
            (value && !std::isnan(*value) ? Trim(text) + ", beyond " + range
                                          : "\"" + Trim(text) + "\", not a number from " + range) +
            "; it plays at " + FormatNumber(*taken) + unit);
    }
}

/// The plug-in set up as asked: the preset first, then each --set. False with one line in oError.
bool SetUpPlugin(CPluginGraph& ioGraph, const std::string& iPresetGiven, const std::optional<std::string>& iPreset,
                 const std::vector<SSetting>& iSettings, std::string& oError)
{
    // An empty file holds no preset either: the user would hear the plug-in's defaults instead of what he chose.
    if (iPreset && (iPreset->empty() || !ioGraph.LoadState(*iPreset, oError))) {
        oError = iPresetGiven + ": " + kInvalidPreset;
        return false;
    }
    if (iPreset)
        WarnOfChangedValues(ioGraph, *iPreset, iPresetGiven);
    return ApplySettings(ioGraph, iSettings, oError);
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
    std::string in, out;                             ///< as given, in UTF-8; an out of "-" is the standard output
    std::optional<std::string> preset;               ///< as given, even empty, which names no file
    std::string streamName = "the standard output";  ///< how messages name it
};

constexpr const char* kStandardOutput = "-";

int Render(const std::string& iStereo, const std::string& iMono, const SRenderFiles& iFiles,
           const std::vector<SSetting>& iSettings)
{
    const bool stream = iFiles.out == kStandardOutput;
    const std::filesystem::path in = FilePath(iFiles.in);
    const std::filesystem::path out = stream ? std::filesystem::path() : FilePath(iFiles.out);
    // Under render the names are those of the render's own folder, which never lead to one file: the script compares
    // the user's names before the host starts, and this check is for the host run alone.
    if (!stream && IsSameFile(in, out))
        return Fail("the output " + iFiles.out + " is the input " + iFiles.in +
                    " itself: name another file for the output");
    for (const auto& [given, path] : {std::pair(iFiles.in, in), std::pair(iFiles.out, out)})
        if (const std::string refused = path.empty() ? "" : CheckExactName(given, path); !refused.empty())
            return Fail(refused);
    std::string error;
    std::string warning;
    CWaveReader reader;
    if (!reader.Open(in, error, warning))
        return Fail(ShownPath(error, in, iFiles.in));
    if (!warning.empty())
        Say("warning: " + ShownPath(warning, in, iFiles.in));
    std::optional<std::string> preset;
    if (iFiles.preset && !(preset = ReadPreset(*iFiles.preset, error)))
        return Fail(error);
    const SWaveFormat& format = reader.GetFormat();
    CPluginGraph graph;
    if (!OpenPlugin(graph, format.channels == 1 ? iMono : iStereo, error) ||
        !SetUpPlugin(graph, iFiles.preset.value_or(""), preset, iSettings, error))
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
    bool opened = false;
    if (stream) {
        std::vector<std::uint64_t> others;
        for (const auto& [chunk, before] : reader.GetOtherChunks())
            others.push_back(chunk.size);
        const std::uint64_t data = static_cast<std::uint64_t>(reader.GetFrames()) * format.GetBlockAlign();
        opened = writer.OpenStandardOutput(iFiles.streamName,
                                           CWaveWriter::GetFileSize(reader.GetFormatChunk().size(), others, data),
                                           static_cast<std::uint32_t>(data), reader.GetFormatChunk(), error);
    } else {
        opened = writer.Open(out, reader.GetFormatChunk(), error);
    }
    if (!opened || !copyChunks(true) || !writer.BeginSamples(error))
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
    if (source.HasFailed())
        return Fail("cannot read " + iFiles.in +
                    ": it became shorter while it was rendered; another program may have changed it");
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

/// The arguments of render and of the editor, which share their options.
struct SCommandLine {
    std::vector<std::string> names;
    SRenderFiles files;
    std::vector<SSetting> settings;
    std::optional<std::string> screenshot;
};

/// False with one line in oError when an option is unknown or lacks its value.
bool ParseCommandLine(const std::vector<std::string>& iArgs, bool iEditor, SCommandLine& oLine, std::string& oError)
{
    for (std::size_t i = 1; i < iArgs.size(); ++i) {
        const std::string& arg = iArgs[i];
        const bool valued = i + 1 < iArgs.size();
        if (arg == "--preset" && valued) {
            oLine.files.preset = iArgs[++i];
        } else if (arg == "--screenshot" && valued && iEditor) {
            oLine.screenshot = iArgs[++i];
        } else if (arg == "--set" && valued) {
            SSetting setting;
            if (!ParseSetting(iArgs[++i], setting)) {
                oError = "--set needs \"NAME=VALUE\", not \"" + iArgs[i] + "\"";
                return false;
            }
            oLine.settings.push_back(setting);
        } else if (arg == "--shown-as" && i + 2 < iArgs.size()) {
            if (iArgs[i + 1] == kStandardOutput)
                oLine.files.streamName = iArgs[i + 2];
            else
                gShownAs.emplace_back(iArgs[i + 1], iArgs[i + 2]);
            i += 2;
        } else if (arg.starts_with("--")) {
            const bool known = arg == "--preset" || arg == "--set" || (iEditor && arg == "--screenshot");
            oError = known ? arg + " needs a value" : "unknown option " + arg;
            return false;
        } else {
            oLine.names.push_back(arg);
        }
    }
    return true;
}

int Main(const std::vector<std::string>& iArgs)
{
    const std::vector<std::string> args(iArgs.begin() + 1, iArgs.end());
    if (args.size() == 3 && args[0] == "tone")
        return Tone(args[1], args[2]);
    const bool editor = !args.empty() && args[0] == "editor";
    if (args.empty() || (args[0] != "render" && !editor)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    SCommandLine line;
    std::string error;
    if (!ParseCommandLine(args, editor, line, error))
        return Fail(error);
    if (line.names.size() != (editor ? 1u : 4u)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!editor) {
        line.files.in = line.names[2];
        line.files.out = line.names[3];
        return Render(line.names[0], line.names[1], line.files, line.settings);
    }
    const std::filesystem::path picture = line.screenshot ? FilePath(*line.screenshot) : std::filesystem::path();
    if (line.screenshot)
        if (const std::string refused = CheckExactName(*line.screenshot, picture); !refused.empty())
            return Fail(refused);
    std::optional<std::string> preset;
    if (line.files.preset && !(preset = ReadPreset(*line.files.preset, error)))
        return Fail(error);
    const auto setUp = [&](CPluginGraph& ioGraph, std::string& oError) {
        return SetUpPlugin(ioGraph, line.files.preset.value_or(""), preset, line.settings, oError);
    };
    return RunEditor(line.names[0], picture, error, setUp)
               ? 0
               : Fail(line.screenshot ? ShownPath(error, picture, *line.screenshot) : error);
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
