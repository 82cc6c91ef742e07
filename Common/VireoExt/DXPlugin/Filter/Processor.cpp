#include "VireoExt/DXPlugin/Filter/Processor.h"

#include "VireoExt/DXPlugin/Filter/MediaParamIndex.h"
#include "VireoExt/DXPlugin/Interfaces/FilterInterfaces.h"
#include "VireoExt/DXPlugin/Logic/PcmConversion.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace VireoExt::DXPlugin {

using DirectShow::TComPtr;
using Vireo::Audio::DSP::CAudioStream;
using Vireo::Audio::DSP::CAudioStreams;
using Vireo::Core::CAutoLock;

BYTE* SDXAudioBuffer::GetPointer()
{
    if (!sample)
        return nullptr;
    BYTE* data = nullptr;
    if (FAILED(sample->GetPointer(&data)) || !data)
        return nullptr;
    if (zero) {
        const TComPtr<ISampleZeroFlag> flag = DirectShow::QueryInterfaceOf<ISampleZeroFlag>(sample, kIIDSampleZeroFlag);
        if (!flag)
            std::memset(data, 0, static_cast<std::size_t>(sample->GetSize()));
        zero = FALSE;
    }
    return data + byteOffset;
}

void SDXAudioBuffer::SetZero(bool iZero)
{
    zero = iZero;
    if (const TComPtr<ISampleZeroFlag> flag = DirectShow::QueryInterfaceOf<ISampleZeroFlag>(sample, kIIDSampleZeroFlag))
        flag->SetZero(iZero);
}

bool IsSameWaveFormat(const WAVEFORMATEX& iA, const WAVEFORMATEX& iB)
{
    return iA.wFormatTag == iB.wFormatTag && iA.nChannels == iB.nChannels && iA.nSamplesPerSec == iB.nSamplesPerSec &&
           iA.nAvgBytesPerSec == iB.nAvgBytesPerSec && iA.nBlockAlign == iB.nBlockAlign &&
           iA.wBitsPerSample == iB.wBitsPerSample && iA.cbSize == iB.cbSize;
}

void ZeroNonFinite(std::span<float> ioSamples)
{
    // A float is a NaN or an infinity exactly when all its exponent bits are set.
    constexpr std::uint32_t kExponent = 0x7F800000;
    float* const data = ioSamples.data();
    const std::size_t count = ioSamples.size();
    const __m128i exponent = _mm_set1_epi32(static_cast<int>(kExponent));
    const auto at = [data](std::size_t iIndex) { return reinterpret_cast<__m128i*>(data + iIndex); };
    const auto nonFinite = [exponent](__m128i iBits) {
        return _mm_cmpeq_epi32(_mm_and_si128(iBits, exponent), exponent);
    };
    const auto mend = [&](std::size_t iIndex) {
        const __m128i bits = _mm_loadu_si128(at(iIndex));
        _mm_storeu_si128(at(iIndex), _mm_andnot_si128(nonFinite(bits), bits));
    };
    std::size_t i = 0;
    // Sixteen samples are looked at together, and mended only in the rare case that one of them needs it.
    for (; i + 16 <= count; i += 16) {
        const __m128i any =
            _mm_or_si128(_mm_or_si128(nonFinite(_mm_loadu_si128(at(i))), nonFinite(_mm_loadu_si128(at(i + 4)))),
                         _mm_or_si128(nonFinite(_mm_loadu_si128(at(i + 8))), nonFinite(_mm_loadu_si128(at(i + 12)))));
        if (_mm_movemask_epi8(any) != 0) [[unlikely]]
            for (std::size_t k = i; k < i + 16; k += 4)
                mend(k);
    }
    for (; i + 4 <= count; i += 4)
        mend(i);
    for (; i < count; ++i)
        if ((std::bit_cast<std::uint32_t>(data[i]) & kExponent) == kExponent)
            data[i] = 0;
}

HRESULT STDMETHODCALLTYPE CDXMIDIPort::SetOutputPort(IMfxEventSink* iSink)
{
    CAutoLock lock(mSinkLock);
    mMIDISink = TComPtr<IMfxEventSink>(iSink);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXMIDIPort::GetOutputPort(IMfxEventSink** oSink)
{
    if (!oSink)
        return E_POINTER;
    CAutoLock lock(mSinkLock);
    *oSink = TComPtr<IMfxEventSink>(mMIDISink).Detach();
    return *oSink ? S_OK : S_FALSE;
}

namespace {

bool IsFloat(const WAVEFORMATEX& iFormat)
{
    return iFormat.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
}

}  // namespace

CDXPlugProcessor::CDXPlugProcessor(std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter,
                                   std::unique_ptr<Vireo::Audio::Plugin::IPluginGUI> iEditor,
                                   const Vireo::DataModel::Objects::IConstProductInfo* iProductInfo,
                                   double iRefreshRate)
    : CDXMIDIPort(GetFilterLock()),
      mCore(std::move(iFilter), std::move(iEditor), iProductInfo, iRefreshRate),
      mFilterInputs(mCore.GetFilter() ? mCore.GetFilter()->GetConstInputParamsInfo().GetCount() : 0),
      mFilterOutputs(mCore.GetFilter() ? mCore.GetFilter()->GetConstOutputParamsInfo().GetCount() : 0),
      mRamp(mFilterInputs),
      mVariations(mFilterInputs),
      mStates(mFilterInputs),
      mReadStates(CountInputMediaParams(mFilterInputs)),
      mReadGenerations(CountInputMediaParams(mFilterInputs)),
      mOutputValues(mFilterOutputs)
{
    if (auto* filter = mCore.GetFilter())
        mCurveFactories = std::make_unique<Vireo::Audio::Plugin::CConstMTCaptureCurveFactories>(
            filter->GetConstOutputCurvesInfo(), filter->GetOutputCurves(), &mCore.GetCurveLock());
}

CDXPlugProcessor::~CDXPlugProcessor()
{
    mInputScratch = {};
    mOutputScratch = {};
    mCurveFactories.reset();
}

int CDXPlugProcessor::GetChannelsCount() const
{
    const auto* filter = mCore.GetFilter();
    if (!filter)
        return 0;
    const auto& info = filter->GetProcessInfo();
    const int outputs = info.GetOutputsInfo().GetCount();
    return outputs ? outputs : info.GetInputsInfo().GetCount();
}

HRESULT CDXPlugProcessor::CheckInputFormat(const WAVEFORMATEX& iFormat) const
{
    return CheckOutputFormat(iFormat);
}

HRESULT CDXPlugProcessor::CheckOutputFormat(const WAVEFORMATEX& iFormat) const
{
    const int channels = GetChannelsCount();
    return channels == 0 || channels == iFormat.nChannels ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDXPlugProcessor::CheckTransform(const WAVEFORMATEX& iInput, const WAVEFORMATEX& iOutput) const
{
    return iInput.nChannels == iOutput.nChannels ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDXPlugProcessor::SuggestOutputFormat(WAVEFORMATEX& ioFormat) const
{
    if (const int channels = GetChannelsCount()) {
        ioFormat.nChannels = static_cast<WORD>(channels);
        ioFormat.nBlockAlign = static_cast<WORD>(channels * ioFormat.wBitsPerSample / 8);
        ioFormat.nAvgBytesPerSec = ioFormat.nBlockAlign * ioFormat.nSamplesPerSec;
    }
    return S_OK;
}

float* CDXPlugProcessor::Scratch(std::vector<float>& ioBuffer, std::size_t iCount)
{
    // It only grows, so that steady streaming allocates nothing.
    if (ioBuffer.size() < iCount)
        ioBuffer.resize(iCount);
    return ioBuffer.data();
}

bool CDXPlugProcessor::ReadChangedStates(const CMediaParams& iParams)
{
    // Each generation before what it covers, so that a change made meanwhile is read again at the next block.
    const std::uint32_t anyGeneration = iParams.GetGeneration();
    if (mHaveReadStates && anyGeneration == mReadGeneration && !iParams.HasSegments())
        return false;
    mReadGeneration = anyGeneration;
    bool moved = false;
    for (int i = 0; i < std::ssize(mReadStates); ++i) {
        const std::uint32_t generation = iParams.GetGeneration(i);
        if (mHaveReadStates && generation == mReadGenerations[i] && !iParams.HoldsSegments(i))
            continue;
        mReadGenerations[i] = generation;
        mReadStates[i] = iParams.GetState(i);
        moved = true;
    }
    mHaveReadStates = true;
    return moved;
}

void CDXPlugProcessor::BuildParamsVariations(int iFrames, bool iInBlock)
{
    const bool wasResting = std::exchange(mResting, false);
    CMediaParams* params = GetMediaParams();
    if (!params || params->GetCount() < CountInputMediaParams(mFilterInputs)) {
        mVariations.SetVariationsCount(0);
        return;
    }
    bool moved = false;
    const auto read = [&] { moved = ReadChangedStates(*params); };
    bool whole = true;
    if (!iInBlock || !mHaveStates) {
        // Outside a block, or before the first: the values as they are.
        read();
    } else {
        whole = mCore.GetParamsApplication().ReadWhole(read);
    }
    if (whole && iInBlock && wasResting && !moved) {
        // Building again would give the same variations: they stand.
        mResting = true;
        return;
    }
    mVariations.SetVariationsCount(0);
    ++mBuilds;
    if (!whole) {
        // Half a preset must not sound: the parameters stand still for this block, where the last part took them.
        mRamp.StandWhereThePartEnded(mStates);
        mRamp.Build(mStates, iFrames, mVariations);
        return;
    }
    mBypassed = IsBypassOn(mReadStates[kBypassMediaParam].value);
    std::copy(mReadStates.begin() + MediaParamOfInput(0), mReadStates.end(), mStates.begin());
    mHaveStates = true;
    mRamp.Build(mStates, iFrames, mVariations);
    mResting = iInBlock && mRamp.IsAtRest();
}

void CDXPlugProcessor::SyncParamsValues()
{
    CMediaParams* params = GetMediaParams();
    if (!params)
        return;
    mResting = false;
    for (int i = 0; i < mFilterInputs; ++i)
        mVariations.At(0).SetValueAt(i, params->GetCurrentValue(MediaParamOfInput(i)));
}

/// One part of a block as the filter sees it: the stream's bytes, and the floats that stand for them.
struct CDXPlugProcessor::SPart {
    /// Null without an input.
    BYTE* inData;
    BYTE* outData;
    int frames;
    int inChannels;
    int outChannels;
    std::size_t inCount;
    std::size_t outCount;
    /// Null without an input.
    float* inFloat = nullptr;
    float* outFloat = nullptr;
    /// The input's bytes may be copied to the output as they stand: an input in the output's format, in another record.
    bool mayCopy;

    std::size_t GetInputBytes(const WAVEFORMATEX& iFormat) const
    {
        return static_cast<std::size_t>(iFormat.nBlockAlign) * frames;
    }
};

HRESULT CDXPlugProcessor::Process(std::int64_t iPosition, SDXAudioBuffer* iInput, SDXAudioBuffer* iOutput)
{
    auto* filter = mCore.GetFilter();
    if (!iOutput || !filter)
        return S_FALSE;
    if (!mStreaming) {
        CAutoLock lock(mProcessorLock);
        mStreaming = true;
    }
    BYTE* inData = iInput ? iInput->GetPointer() : nullptr;
    BYTE* outData = iOutput->GetPointer();
    if (!outData)
        return S_FALSE;
    const int frames = iOutput->frames;
    BuildParamsVariations(frames, true);
    const int inChannels = std::min<int>(mInputFormat.nChannels, 2);
    const int outChannels = std::min<int>(mOutputFormat.nChannels, 2);
    SPart part{inData,
               outData,
               frames,
               inChannels,
               outChannels,
               static_cast<std::size_t>(inChannels) * frames,
               static_cast<std::size_t>(outChannels) * frames};
    // Input bytes stand for output bytes only in the same format: float into 16-bit would overrun.
    part.mayCopy = inData && IsSameWaveFormat(mInputFormat, mOutputFormat) && iInput != iOutput;
    PrepareFloats(part);
    const bool silent = CountSilence(part, *filter);
    const HRESULT result = RunFilterOrBypass(part, iPosition, silent, *filter);
    FinishOutput(part, *filter);
    return result;
}

void CDXPlugProcessor::PrepareFloats(SPart& ioPart)
{
    const bool sameFormat = IsSameWaveFormat(mInputFormat, mOutputFormat);
    if (ioPart.inData) {
        if (IsFloat(mInputFormat)) {
            ioPart.inFloat = reinterpret_cast<float*>(ioPart.inData);
        } else {
            ioPart.inFloat = Scratch(mInputScratch, std::max(ioPart.inCount, sameFormat ? ioPart.outCount : 0));
            ConvertPCMToFloat(mInputFormat.wBitsPerSample, ioPart.inData, {ioPart.inFloat, ioPart.inCount});
        }
    }
    // In the same PCM format one scratch buffer serves the input and the output: the input is converted into it, the
    // filter writes its output over it, and that is converted back, into the input's own sample when Receive works in
    // place. It was sized above for the larger count, so taking it for the output does not move it; the input's view
    // is taken from it again all the same.
    if (IsFloat(mOutputFormat))
        ioPart.outFloat = reinterpret_cast<float*>(ioPart.outData);
    else if (sameFormat)
        ioPart.outFloat = Scratch(mInputScratch, std::max(ioPart.inCount, ioPart.outCount));
    else
        ioPart.outFloat = Scratch(mOutputScratch, ioPart.outCount);
    if (sameFormat && !IsFloat(mInputFormat) && ioPart.inData)
        ioPart.inFloat = mInputScratch.data();
}

bool CDXPlugProcessor::CountSilence(const SPart& iPart, Vireo::Audio::DSP::IFilter& iFilter)
{
    // Silence counts once it has lasted a whole kernel: a short block at a zero crossing is no silence, and clearing
    // the history there would mute a host that sends tiny blocks.
    const bool silentBlock = !iPart.inData || IsSilent({iPart.inFloat, iPart.inCount});
    mSilentFrames = silentBlock ? std::min(mSilentFrames + iPart.frames, 1LL << 40) : 0;
    return !iPart.inData || (silentBlock && mSilentFrames > 2LL * iFilter.GetLatency());
}

HRESULT CDXPlugProcessor::RunFilterOrBypass(const SPart& iPart, std::int64_t iPosition, bool iSilent,
                                            Vireo::Audio::DSP::IFilter& ioFilter)
{
    const bool haveInput = iPart.inData != nullptr;
    for (int c = 0; c < iPart.inChannels && haveInput; ++c)
        mInputStreams[c] = CAudioStream(iPart.inFloat, c, static_cast<int>(iPart.inCount), iPart.inChannels, iPosition);
    for (int c = 0; c < iPart.outChannels; ++c)
        mOutputStreams[c] =
            CAudioStream(iPart.outFloat, c, static_cast<int>(iPart.outCount), iPart.outChannels, iPosition);
    CAudioStreams inputs(std::span(mInputStreams.data(), haveInput ? iPart.inChannels : 0));
    CAudioStreams outputs(std::span(mOutputStreams.data(), iPart.outChannels));

    auto& bypass = mCore.GetBypassManager();
    if (mBypassed != bypass.IsBypassed())
        bypass.SetBypassed(mBypassed);
    const int frames = iPart.frames;
    const bool filterHasInputs = ioFilter.GetProcessInfo().GetInputsInfo().GetCount() > 0;
    if ((haveInput && !iSilent) || !filterHasInputs) {
        bypass.Process(ioFilter, inputs, outputs, frames, &mVariations);
        return haveInput ? S_OK : S_FALSE;
    }
    if (bypass.ProcessSilentInput(ioFilter, outputs, frames, &mVariations))
        return S_OK;
    if (!haveInput)
        return S_FALSE;
    // The filter gives nothing more for a silent input: the input goes out as it came.
    if (iPart.mayCopy && IsFloat(mOutputFormat))
        std::memcpy(iPart.outData, iPart.inData, iPart.GetInputBytes(mInputFormat));
    return S_OK;
}

void CDXPlugProcessor::FinishOutput(const SPart& iPart, Vireo::Audio::DSP::IFilter& iFilter)
{
    // A host's NaN or infinity would stay in the filter's output for a kernel's length, and in any host beyond it.
    ZeroNonFinite({iPart.outFloat, iPart.outCount});
    if (!IsFloat(mOutputFormat))
        ConvertFloatToPCM(mOutputFormat.wBitsPerSample, {iPart.outFloat, iPart.outCount}, iPart.outData);
    mCore.AdvanceOutputSync(iPart.frames);
    // A filter without outputs passes its input through.
    if (iPart.mayCopy && iFilter.GetProcessInfo().GetOutputsInfo().GetCount() == 0)
        std::memcpy(iPart.outData, iPart.inData, iPart.GetInputBytes(mInputFormat));
}

HRESULT CDXPlugProcessor::StartStreaming()
{
    // The editor's thread may apply parameters meanwhile; it takes the same lock.
    CAutoLock lock(mProcessorLock);
    mCore.SetSampleRate(false, mInputFormat.nSamplesPerSec);
    SyncParamsValues();
    if (auto* filter = mCore.GetFilter())
        filter->SetInputParamsValues(mVariations.At(0));
    if (CMediaParams* params = GetMediaParams()) {
        const auto& automation = mCore.GetMIDIController().GetConstAutomationSettings();
        for (int j = 0; j < mFilterOutputs && j < automation.GetCount(); ++j) {
            if (!automation[j].IsEnabled())
                continue;
            DWORD index = static_cast<DWORD>(MediaParamOfOutput(mFilterInputs, j));
            params->ParamsBeginCapture(&index, 1);
        }
    }
    ApplyParamsWhenIdle();
    mRamp.ClearRamp();
    mResting = false;
    return S_OK;
}

void CDXPlugProcessor::EndEveryCapture()
{
    if (CMediaParams* params = GetMediaParams())
        for (int i = 0; i < params->GetCount(); ++i) {
            DWORD index = static_cast<DWORD>(i);
            params->ParamsEndCapture(&index, 1);
        }
}

HRESULT CDXPlugProcessor::FreeConversionBuffers()
{
    mInputScratch = {};
    mOutputScratch = {};
    return S_OK;
}

void CDXPlugProcessor::ClearStreaming()
{
    CAutoLock lock(mProcessorLock);
    mStreaming = false;
    mSilentFrames = 0;
}

void CDXPlugProcessor::ApplyParamsWhenIdle()
{
    CAutoLock lock(mProcessorLock);
    if (mStreaming)
        return;
    BuildParamsVariations(0, false);
    if (auto* filter = mCore.GetFilter()) {
        if (mVariations.GetVariationsCount() != 0)
            filter->SetInputParamsValues(mVariations.At(0));
        PublishOutputs(false);
    }
}

void CDXPlugProcessor::UpdateHostOutputParams()
{
    // A block delivered across a stop or a pause publishes nothing: from then on the outputs are the idle
    // application's, which may be publishing them on another thread.
    if (!mStreaming)
        return;
    auto& sync = mCore.GetOutputDataSync();
    if (!sync.IsRefreshDue())
        return;
    sync.ResetCounter();
    PublishOutputs(true);
}

void CDXPlugProcessor::PublishOutputs(bool iToHost)
{
    auto* filter = mCore.GetFilter();
    if (!filter)
        return;
    // The values are copied under the curve lock and handed to the media parameters after it, so that none of their
    // listeners runs inside it. The curves' own change events are raised inside it.
    Vireo::Audio::Plugin::RefreshOutputs(*filter, mCurveFactories.get(), mCore.GetCurveLock(),
                                         [this](const Vireo::Audio::DSP::IConstParamsValues& iValues) {
                                             for (int j = 0; j < mFilterOutputs; ++j)
                                                 mOutputValues.SetValueAt(j, iValues.GetValueAt(j));
                                         });
    CMediaParams* params = GetMediaParams();
    if (!params)
        return;
    const auto& automation = mCore.GetMIDIController().GetConstAutomationSettings();
    for (int j = 0; j < mFilterOutputs; ++j) {
        float value = mOutputValues.GetValueAt(j);
        DWORD index = static_cast<DWORD>(MediaParamOfOutput(mFilterInputs, j));
        if (iToHost && j < automation.GetCount() && automation[j].IsEnabled())
            params->ParamsChanged(&index, 1, &value);
        else
            params->SetParam(index, value);
        if (iToHost)
            SendMIDIControlChanges(j, static_cast<int>(index), value);
    }
}

}  // namespace VireoExt::DXPlugin
