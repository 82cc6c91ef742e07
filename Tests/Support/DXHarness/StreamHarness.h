#pragma once

#include "VireoExt/DXPlugin/Filter/DXPlug.h"

#include <chrono>
#include <memory>
#include <vector>

namespace VireoExt::DXPlugin::Testing {

/// A wave format of 8-bit or 16-bit PCM, or of floats.
WAVEFORMATEX MakeWaveFormat(int iChannels, int iBits, int iRate = 44100);

/// One filter object in this process between a source and a sink of our own, connected and running, so that blocks
/// go through IMemInputPin::Receive as a host's graph sends them.
class CStreamHarness {
public:
    CStreamHarness(std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter, const WAVEFORMATEX& iInput,
                   const WAVEFORMATEX& iOutput, int iFrames);
    ~CStreamHarness();

    /// Sends one block of the input format; the sink keeps the bytes that come out.
    HRESULT Push(const void* iBytes, int iFrames);
    const std::vector<std::uint8_t>& GetOutput() const;
    int GetDelivered() const;
    /// As a renderer that stopped on its own: it then refuses every block.
    void StopSink();
    /// Stops everything and takes the source away, leaving the filter's output connected.
    void RemoveSource();
    int GetEndsOfStream() const;
    /// The allocator that the filter's output takes its buffers from fails to commit, so that the filter cannot leave
    /// stopped; false lets it commit again.
    void RefuseOutputCommits(bool iRefuse);
    /// How often the filter's output asked for a buffer.
    int GetOutputBufferRequests() const;
    /// Pauses the sink alone, as a graph pauses its renderer before the filters upstream.
    void PauseSink();
    /// As a paused renderer: every block that arrives waits in Receive until the deliveries are released.
    void HoldDeliveries();
    /// False when no block was waiting in the sink within the time.
    bool WaitForAHeldDelivery(std::chrono::milliseconds iTimeout);
    void ReleaseDeliveries();
    CDXPlug& GetPlug() { return *mPlug; }
    IUnknown* GetPlugUnknown() { return mPlug->GetOwner(); }

private:
    struct SParts;
    std::unique_ptr<SParts> mParts;
    CDXPlug* mPlug = nullptr;
};

}  // namespace VireoExt::DXPlugin::Testing
