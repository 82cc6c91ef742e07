// The development host: registers a plug-in DLL in this Wine prefix, creates it through COM and plays audio through
// it in the system's filter graph.

#include "Tools/DXHost/Editor/EditorWindow.h"
#include "Tools/DXHost/Graph/PluginGraph.h"
#include "Tools/DXHost/Wave/WaveFile.h"

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace Tools::DXHost {
namespace {

constexpr const char* kUsage =
    "usage: DXHost tone STEREO.dll OUTDIR\n"
    "       DXHost render STEREO.dll MONO.dll IN.wav OUT.wav [--preset FILE] [--set \"NAME=VALUE\"]...\n"
    "       DXHost editor DLL [--screenshot FILE.png]\n"
    "Paths of this machine (/...) or of Windows.\n";

/// The file as Windows opens it: a path of this machine lies on drive Z.
std::string FilePath(const std::string& iPath)
{
    if (iPath.empty() || iPath[0] != '/')
        return iPath;
    std::string path = "Z:" + iPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct SSetting {
    std::string name;
    float value;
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
    const std::string value = Trim(iText.substr(equals + 1));
    char* end = nullptr;
    oSetting.value = std::strtof(value.c_str(), &end);
    return !oSetting.name.empty() && !value.empty() && end && *end == 0;
}

// What the editor says of a preset file that it cannot load.
constexpr const char* kInvalidPreset = "Could not load preset file. Invalid preset file.";

/// Whether two paths name one file, whatever their spelling, their drive and the links on the way: the files
/// themselves are compared, by their volume and their index on it. False when either is missing.
bool IsSameFile(const std::string& iOne, const std::string& iOther)
{
    const auto identify = [](const std::string& iPath, BY_HANDLE_FILE_INFORMATION& oInfo) {
        const HANDLE file =
            CreateFileA(iPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
std::string ShownPath(std::string iMessage, const std::string& iOpened, const std::string& iGiven)
{
    if (const auto at = iMessage.find(iOpened); at != std::string::npos)
        iMessage.replace(at, iOpened.size(), iGiven);
    return iMessage;
}

int Fail(const std::string& iLine)
{
    std::fprintf(stderr, "%s\n", iLine.c_str());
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
        // The plug-in would clamp the value quietly, and the user would hear another setting than the one asked for.
        if (!(setting.value >= param->min && setting.value <= param->max)) {
            oError = "\"" + setting.name + "\" takes " + FormatNumber(param->min) + " to " + FormatNumber(param->max) +
                     (param->unit.empty() ? "" : " " + param->unit) + ", not " + FormatNumber(setting.value);
            return false;
        }
        if (!ioGraph.SetParam(param->index, setting.value)) {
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
        {bands.front().first, 6}, {bands[bands.size() / 2].first, -6}, {bands.back().first, 3}};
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
        std::printf("  %s = %+.1f dB", setting.name.c_str(), setting.value);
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

int Render(const std::string& iStereo, const std::string& iMono, const std::string& iIn, const std::string& iOut,
           const std::string& iPreset, const std::vector<SSetting>& iSettings)
{
    if (IsSameFile(FilePath(iIn), FilePath(iOut)))
        return Fail("the output " + iOut + " is the input " + iIn + " itself: name another file for the output");
    std::string error;
    std::string warning;
    const std::optional<SWave> input = ReadWaveFile(FilePath(iIn), error, warning);
    if (!input)
        return Fail(ShownPath(error, FilePath(iIn), iIn));
    if (!warning.empty())
        std::fprintf(stderr, "warning: %s\n", ShownPath(warning, FilePath(iIn), iIn).c_str());
    std::string preset;
    if (!iPreset.empty()) {
        std::ifstream file(FilePath(iPreset), std::ios::binary);
        if (!file)
            return Fail("cannot open " + iPreset);
        std::ostringstream text;
        text << file.rdbuf();
        preset = text.str();
    }
    CPluginGraph graph;
    if (!OpenPlugin(graph, input->format.channels == 1 ? iMono : iStereo, error))
        return Fail(error);
    // An empty file holds no preset either: the user would hear the plug-in's defaults instead of what he chose.
    if (!iPreset.empty() && (preset.empty() || !graph.LoadState(preset, error)))
        return Fail(iPreset + ": " + kInvalidPreset);
    if (!ApplySettings(graph, iSettings, error))
        return Fail(error);
    if (!graph.Connect(*input, nullptr, 4096, error))
        return Fail(error);
    const bool longFile = input->GetFrames() > 30 * input->format.sampleRate;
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
    if (!played)
        return Fail(error);
    if (!WriteWaveFile(FilePath(iOut), graph.TakeOutput(), error))
        return Fail("cannot write " + iOut);
    return 0;
}

int Main(int iCount, char** iArguments)
{
    const std::vector<std::string> args(iArguments + 1, iArguments + iCount);
    if (args.size() == 3 && args[0] == "tone")
        return Tone(args[1], args[2]);
    if (args.size() >= 5 && args[0] == "render") {
        std::string preset;
        std::vector<SSetting> settings;
        for (std::size_t i = 5; i < args.size(); ++i) {
            if (args[i] == "--preset" && i + 1 < args.size()) {
                preset = args[++i];
            } else if (args[i] == "--set" && i + 1 < args.size()) {
                SSetting setting;
                if (!ParseSetting(args[++i], setting))
                    return Fail("--set needs \"NAME=VALUE\", not \"" + args[i] + "\"");
                settings.push_back(setting);
            } else {
                return Fail("unknown option " + args[i]);
            }
        }
        return Render(args[1], args[2], args[3], args[4], preset, settings);
    }
    if ((args.size() == 2 || (args.size() == 4 && args[2] == "--screenshot")) && args[0] == "editor") {
        std::string error;
        return RunEditor(args[1], args.size() == 4 ? FilePath(args[3]) : "", error) ? 0 : Fail(error);
    }
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace
}  // namespace Tools::DXHost

int main(int iCount, char** iArguments)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int result = Tools::DXHost::Main(iCount, iArguments);
    CoUninitialize();
    return result;
}
