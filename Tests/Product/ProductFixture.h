#pragma once

#include "Tests/Support/Paths.h"
#include "Tools/DXHost/Graph/PluginGraph.h"
#include "VireoExt/DXPlugin/Interfaces/MediaParamsInterfaces.h"

#include <gtest/gtest.h>

#include <objidl.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace Tools::DXHost::Testing {

struct SProductDll {
    const char* file;
    CLSID filter;
    const char* description;
    int channels;
};

inline const SProductDll kStereo = {"TesselEqStereo.dll",
                                    {0xedc8296e, 0xed88, 0x4f37, {0x95, 0xf7, 0xbf, 0x2f, 0x5f, 0x6a, 0x96, 0x15}},
                                    "Tarnwell Tessel EQ (Stereo)",
                                    2};
inline const SProductDll kMono = {"TesselEqMono.dll",
                                  {0x08a76305, 0x7a61, 0x4a79, {0x93, 0xda, 0x27, 0x4b, 0xba, 0x58, 0x95, 0x12}},
                                  "Tarnwell Tessel EQ (Mono)",
                                  1};

inline std::wstring DllPath(const SProductDll& iDll)
{
    return ToWindowsPath(Vireo::Testing::BuildPath(std::string("dist/") + iDll.file));
}

/// Writes the user's preferences of a DLL before any instance reads them: they are read once in a process.
void WriteGlobalPreferences(const SProductDll& iDll, const std::string& iXml);

/// COM on this thread, and both DLLs registered as a host's installer registers them.
class ProductTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (const SProductDll* dll : {&kStereo, &kMono}) {
            std::string error;
            ASSERT_TRUE(RegisterDll(DllPath(*dll), true, error)) << error;
        }
    }
};

/// A sine at 44100 Hz in any format, in whole periods of 1 kHz when the frequency is 1000.
inline SWave MakeSine(const SWaveFormat& iFormat, double iFrequency, float iAmplitude, int iFrames)
{
    std::vector<float> samples(static_cast<std::size_t>(iFrames) * iFormat.channels);
    for (int n = 0; n < iFrames; ++n)
        for (int c = 0; c < iFormat.channels; ++c)
            samples[n * iFormat.channels + c] =
                iAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * iFrequency * n / iFormat.sampleRate));
    return FromFloats(iFormat, samples);
}

/// The amplitude and phase of one frequency over [iFrom, iTo) of a channel.
inline std::pair<double, double> Measure(const std::vector<float>& iSamples, int iChannels, int iChannel,
                                         double iFrequency, int iRate, int iFrom, int iTo)
{
    double re = 0, im = 0;
    for (int n = iFrom; n < iTo; ++n) {
        const double angle = 2 * std::numbers::pi * iFrequency * n / iRate;
        re += iSamples[static_cast<std::size_t>(n) * iChannels + iChannel] * std::cos(angle);
        im += iSamples[static_cast<std::size_t>(n) * iChannels + iChannel] * std::sin(angle);
    }
    const double count = iTo - iFrom;
    return {2 * std::hypot(re, im) / count, std::atan2(im, re)};
}

/// Sends a mouse message as the system delivers it: to the window that captured the mouse, or else to the deepest
/// visible window under the point, which is in the client area of the given window.
inline void SendMouse(HWND iWindow, UINT iMessage, POINT iPoint, WPARAM iButtons)
{
    POINT screen = iPoint;
    ClientToScreen(iWindow, &screen);
    HWND target = GetCapture();
    if (!target) {
        target = iWindow;
        for (;;) {
            POINT local = screen;
            ScreenToClient(target, &local);
            const HWND child = ChildWindowFromPointEx(target, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (!child || child == target)
                break;
            target = child;
        }
    }
    POINT local = screen;
    ScreenToClient(target, &local);
    SendMessageA(target, iMessage, iButtons, MAKELPARAM(local.x, local.y));
}

inline int FindParam(const CPluginGraph& iGraph, const std::string& iLabel)
{
    for (const SParam& param : iGraph.GetParams())
        if (param.label == iLabel)
            return param.index;
    return -1;
}

/// The plug-in's state as a host saves it into its project; the result of Save goes to oResult.
inline std::vector<std::uint8_t> SaveStateBytes(IUnknown* iPlugin, HRESULT& oResult)
{
    VireoExt::DXPlugin::DirectShow::TComPtr<IPersistStream> persist =
        VireoExt::DXPlugin::DirectShow::QueryInterfaceOf<IPersistStream>(iPlugin, IID_IPersistStream);
    VireoExt::DXPlugin::DirectShow::TComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
    oResult = persist->Save(stream.Get(), TRUE);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

}  // namespace Tools::DXHost::Testing
