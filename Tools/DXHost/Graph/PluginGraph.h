#pragma once

#include "Tools/DXHost/Wave/RenderStream.h"
#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tools::DXHost {

/// Registers a DLL as regsvr32 does; one line in oError when it fails.
bool RegisterDll(const std::wstring& iPath, bool iRegister, std::string& oError);
/// The DirectX plug-in that a registered DLL serves, found as a host finds it: under "DXPlugins".
bool FindPluginClass(const std::wstring& iPath, CLSID& oFilter, std::string& oError);
/// A Windows path for a path in UTF-8, of this machine (on drive Z) or of Windows.
std::wstring ToWindowsPath(const std::string& iPath);

/// A parameter as the plug-in describes it to hosts.
struct SParam {
    int index;
    std::string label;
    std::string unit;
    float min, max, neutral;
};

/// The system's filter graph with a memory source, the plug-in, a sample grabber and the null renderer.
class CPluginGraph {
public:
    CPluginGraph();
    ~CPluginGraph();
    CPluginGraph(const CPluginGraph&) = delete;
    CPluginGraph& operator=(const CPluginGraph&) = delete;

    /// Creates the plug-in through COM; false with a line in oError.
    bool CreatePlugin(const CLSID& iFilter, std::string& oError);
    std::vector<SParam> GetParams() const;
    bool SetParam(int iIndex, float iValue);
    /// The parameter's value now, or nothing when the plug-in does not say.
    std::optional<float> GetParam(int iIndex) const;
    /// Loads a state (a preset's XML) through the plug-in's stream persistence.
    bool LoadState(const std::string& iXml, std::string& oError);

    /// Connects the graph for the input; the output takes the input's format unless one is given. Connecting again
    /// replaces the graph and keeps the plug-in with its state.
    bool Connect(const SWave& iInput, const SWaveFormat* iOutput, int iBlockFrames, std::string& oError);
    /// The same for frames from elsewhere, which outlive the graph's use of them.
    bool Connect(IFrameSource& ioInput, const SWaveFormat* iOutput, int iBlockFrames, std::string& oError);
    /// Hands what the plug-in delivers to a sink on the streaming thread instead of keeping it; a sink that returns
    /// false ends the play.
    void SetOutputSink(std::function<bool(const std::uint8_t*, std::size_t)> iSink);
    /// Runs to the end of the stream; the progress callback sees the fraction done.
    bool Play(std::string& oError, const std::function<void(double)>& iProgress = {});
    /// What the plug-in delivered, when no sink took it.
    SWave TakeOutput();
    /// Pause, seek, run and stop, as a host's transport does; false when any of them does not return in time.
    bool ExerciseTransport(int iRounds, std::string& oError);

    IUnknown* GetPlugin() const { return mPlugin.Get(); }

private:
    struct SImpl;
    SImpl* mImpl;
    VireoExt::DXPlugin::DirectShow::TComPtr<IUnknown> mPlugin;
};

}  // namespace Tools::DXHost
