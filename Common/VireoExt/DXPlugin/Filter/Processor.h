#pragma once

#include "Vireo/Audio/DSP/AudioStream.h"
#include "Vireo/Audio/DSP/ParamsVariations.h"
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"
#include "Vireo/Audio/Plugin/Curves/CaptureCurveFactories.h"
#include "Vireo/System/CriticalSection.h"
#include "VireoExt/DXPlugin/Com/MediaParams.h"
#include "VireoExt/DXPlugin/DirectShow/Unknown.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"
#include "VireoExt/DXPlugin/Logic/ParamsRamp.h"

#include <mmreg.h>
#include <strmif.h>
#include <vfwmsgs.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace VireoExt::DXPlugin {

/// One block of a media sample, as the pins and the processor exchange it.
struct SDXAudioBuffer {
    int frames = 0;
    int byteOffset = 0;
    IMediaSample* sample = nullptr;
    /// The data are silence that may not be written out yet.
    BOOL zero = FALSE;

    /// The block's data; a zero-flagged sample without the host's flag interface is zero-filled first. Null without
    /// data. Streaming thread; takes no lock.
    BYTE* GetPointer();
    /// Also on the sample, when it has the host's flag interface. Streaming thread; takes no lock.
    void SetZero(bool iZero);
};

/// All seven fields equal. Any thread; takes no lock.
bool IsSameWaveFormat(const WAVEFORMATEX& iA, const WAVEFORMATEX& iB);

/// Replaces every NaN and infinity by zero and leaves every other sample's bits as they are. It looks at sixteen
/// samples at a time and writes all sixteen back when any of them is such a value; the fewer than sixteen at the end it
/// writes back four at a time whatever they hold, and the last one to three only where one must change. Any thread;
/// takes no lock.
void ZeroNonFinite(std::span<float> ioSamples);

/// The lock of the whole filter object, which the base filter and both pins share as their mFilterLock. The filter's
/// first base, so that it exists before they are given it.
class CDXFilterLock : public DirectShow::CCritSec {
public:
    /// Any thread; takes no lock.
    DirectShow::CCritSec& GetFilterLock() { return *this; }

protected:
    CDXFilterLock() = default;
    ~CDXFilterLock() = default;
};

/// The soft synth's MIDI port, where the host sets the sink that the outputs' control changes go to. Its unknown is
/// the filter object's, which answers its three calls.
class CDXMIDIPort : public IMfxInputPort {
public:
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE SetOutputPort(IMfxEventSink* iSink) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE GetOutputPort(IMfxEventSink** oSink) override;

protected:
    /// The lock outlives the port.
    explicit CDXMIDIPort(DirectShow::CCritSec& ioFilterLock) : mSinkLock(ioFilterLock) {}
    virtual ~CDXMIDIPort() = default;

    /// Also set by the soft synth's host connection. Filter lock held.
    DirectShow::TComPtr<IMfxEventSink> mMIDISink;

private:
    /// The filter lock.
    DirectShow::CCritSec& mSinkLock;
};

/// The audio half of the filter: owns the plug-in core, converts PCM, turns the media parameters into variations, runs
/// the bypass manager and the filter, and publishes the outputs.
class CDXPlugProcessor : public CDXFilterLock, public CDXMIDIPort, public IMediaParamsOwner {
public:
    /// Any thread; takes no lock.
    CDXPlugProcessor(std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                     std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                     const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo, double iRefreshRate);
    /// Any thread; takes what the core's destructor takes.
    ~CDXPlugProcessor() override;

    /// The filter's channel count, when it has one. Any thread; takes no lock.
    HRESULT CheckInputFormat(const WAVEFORMATEX& iFormat) const;
    /// The filter's channel count, when it has one. Any thread; takes no lock.
    HRESULT CheckOutputFormat(const WAVEFORMATEX& iFormat) const;
    /// Equal channel counts. Any thread; takes no lock.
    HRESULT CheckTransform(const WAVEFORMATEX& iInput, const WAVEFORMATEX& iOutput) const;
    /// Writes the filter's channel count into the format. Any thread; takes no lock.
    HRESULT SuggestOutputFormat(WAVEFORMATEX& ioFormat) const;
    /// One part of a block: S_OK with output, S_FALSE without. A null input renders what the filter gives alone.
    /// Streaming thread; filter lock held; takes the processor lock in the first part after ClearStreaming, then the
    /// envelope locks.
    HRESULT Process(std::int64_t iPosition, SDXAudioBuffer* iInput, SDXAudioBuffer* iOutput);
    /// Leaving stopped: the stream's rate to the core, the current values to the filter, automation outputs captured.
    /// Any thread; filter lock held; takes the processor lock, and under it the envelope locks, the callback lock and
    /// what ApplyParamsWhenIdle takes.
    HRESULT StartStreaming();
    /// Entering stopped: ends the capture of every media parameter, those that StartStreaming began for the automation
    /// outputs and those that a MIDI controller leaves open, so that their envelopes drive them again. Any thread;
    /// filter lock held; takes the envelope locks and the callback lock.
    void EndEveryCapture();
    /// Entering stopped, after the captures: the conversion buffers freed. Any thread; filter lock held.
    HRESULT FreeConversionBuffers();
    /// The filter is no longer streaming, until its next block. Any thread; filter lock held; takes the processor
    /// lock.
    void ClearStreaming();
    /// Publishes the outputs when they are due: to the host's automation, to MIDI and to the editor's curves. Nothing
    /// after a stop or a pause that came since the block. Streaming thread; filter lock held; takes the curve lock,
    /// then the envelope locks, the callback lock and the processor lock.
    void UpdateHostOutputParams();
    /// While the filter is not streaming, applies the parameters at once and publishes the outputs. Any thread; takes
    /// the processor lock, and under it the envelope locks, the curve lock and the callback lock.
    void ApplyParamsWhenIdle() override;
    /// Streaming thread; filter lock held.
    virtual void SendMIDIControlChanges(int iOutput, int iMediaIndex, float iValue) = 0;

    /// The formats change only while the pins connect, which a streaming filter does not. Any thread; takes no lock.
    const WAVEFORMATEX& GetInputFormat() const { return mInputFormat; }
    /// As the input format. Any thread; takes no lock.
    const WAVEFORMATEX& GetOutputFormat() const { return mOutputFormat; }
    /// Any thread; filter lock held.
    void SetFormat(bool iInput, const WAVEFORMATEX& iFormat) { (iInput ? mInputFormat : mOutputFormat) = iFormat; }
    /// Null until the filter has made them; they live as long as the filter. Any thread; takes no lock.
    CMediaParams* GetMediaParams() const { return mMediaParams.Get(); }

    /// Any thread; takes no lock.
    Vireo::Audio::Plugin::CAudioPluginInternals& GetCore() { return mCore; }
    /// How often the variations were built from the parameters' states. For tests and profiles. Any thread; takes no
    /// lock.
    unsigned GetVariationsBuildCount() const { return mBuilds; }
    /// Any thread; takes no lock.
    Vireo::Audio::Plugin::CConstMTCaptureCurveFactories& GetCurveFactories() { return *mCurveFactories; }

protected:
    WAVEFORMATEX mInputFormat{};
    WAVEFORMATEX mOutputFormat{};
    DirectShow::TComPtr<CMediaParams> mMediaParams;

private:
    struct SPart;

    int GetChannelsCount() const;
    /// The part's samples as floats: the stream's own where it is float, else converted into a scratch buffer.
    void PrepareFloats(SPart& ioPart);
    /// Whether the part takes the silent road: no input, or an input silent for longer than twice the latency.
    bool CountSilence(const SPart& iPart, Vireo::Audio::DSP::IFilter& iFilter);
    /// The filter through the bypass manager, or its tail alone for a silent part; S_FALSE when nothing came out.
    HRESULT RunFilterOrBypass(const SPart& iPart, std::int64_t iPosition, bool iSilent,
                              Vireo::Audio::DSP::IFilter& ioFilter);
    /// Bad samples zeroed, the floats back into the stream's format, the output clock moved on.
    void FinishOutput(const SPart& iPart, Vireo::Audio::DSP::IFilter& iFilter);
    /// In a block, a set of parameters being applied as a whole is not read: the block holds where the last one ended.
    void BuildParamsVariations(int iFrames, bool iInBlock);
    /// Reads the states of "Bypass" and the filter's inputs that may have changed since they were last read; true
    /// when it read any.
    bool ReadChangedStates(const CMediaParams& iParams);
    void SyncParamsValues();
    float* Scratch(std::vector<float>& ioBuffer, std::size_t iCount);
    void PublishOutputs(bool iToHost);

    Vireo::System::CCriticalSection mProcessorLock;
    /// Written with the filter lock and the processor lock held, so that either lock keeps it steady: the outputs of
    /// a block are published under the filter lock only while it is set, an idle application runs under the
    /// processor lock only while it is clear, and so the two never write the outputs at once.
    bool mStreaming = false;
    Vireo::Audio::Plugin::CAudioPluginInternals mCore;
    int mFilterInputs;
    int mFilterOutputs;
    CParamsRamp mRamp;
    Vireo::Audio::DSP::CParamsVariations mVariations;
    /// What the variations were last built from, one per filter input.
    std::vector<SParamState> mStates;
    bool mHaveStates = false;
    /// The last state read of each media parameter up to the filter's last input, and its generation then.
    std::vector<SParamState> mReadStates;
    std::vector<std::uint32_t> mReadGenerations;
    std::uint32_t mReadGeneration = 0;
    bool mHaveReadStates = false;
    /// The variations were built in a block, and building them again from unchanged states would give the same: a
    /// glide ended and settled, no value moved.
    bool mResting = false;
    unsigned mBuilds = 0;
    bool mBypassed = false;
    /// How long the input has been silent, up to this block.
    long long mSilentFrames = 0;
    Vireo::Audio::DSP::CParamsValues mOutputValues;
    std::array<Vireo::Audio::DSP::CAudioStream, 2> mInputStreams;
    std::array<Vireo::Audio::DSP::CAudioStream, 2> mOutputStreams;
    std::vector<float> mInputScratch;
    std::vector<float> mOutputScratch;
    std::unique_ptr<Vireo::Audio::Plugin::CConstMTCaptureCurveFactories> mCurveFactories;
};

}  // namespace VireoExt::DXPlugin
