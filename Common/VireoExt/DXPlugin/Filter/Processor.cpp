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

BYTE* CDXAudioBuffer::GetPointer()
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

void CDXAudioBuffer::SetZero(bool iZero)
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

HRESULT STDMETHODCALLTYPE CDXi::SetOutputPort(IMfxEventSink* iSink)
{
    CAutoLock lock(*this);
    mMIDISink = TComPtr<IMfxEventSink>(iSink);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXi::GetOutputPort(IMfxEventSink** oSink)
{
    if (!oSink)
        return E_POINTER;
    CAutoLock lock(*this);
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
    : mCore(std::move(iFilter), std::move(iEditor), iProductInfo, iRefreshRate),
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
            filter->GetConstOutputCurvesInfo(), filter->GetOutputCurves(), &mCore.GetLock());
}

CDXPlugProcessor::~CDXPlugProcessor()
{
    mInputScratch = {};
    mOutputScratch = {};
    mCurveFactories.reset();
}

int CDXPlugProcessor::GetChannelsCount() const
{
    auto* filter = const_cast<CDXPlugProcessor*>(this)->mCore.GetFilter();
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
        // Half a preset must not sound: the previous values stand still for this block.
        for (SParamState& state : mStates) {
            state.slope = 0;
            state.curvature = 0;
        }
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

HRESULT CDXPlugProcessor::Process(std::int64_t iPosition, CDXAudioBuffer* iInput, CDXAudioBuffer* iOutput)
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

    const WAVEFORMATEX& inFormat = mInputFormat;
    const WAVEFORMATEX& outFormat = mOutputFormat;
    const int inChannels = std::min<int>(inFormat.nChannels, 2);
    const int outChannels = std::min<int>(outFormat.nChannels, 2);
    const std::size_t inCount = static_cast<std::size_t>(inChannels) * frames;
    const std::size_t outCount = static_cast<std::size_t>(outChannels) * frames;
    const bool sameFormat = IsSameWaveFormat(inFormat, outFormat);

    float* inFloat = nullptr;
    if (inData) {
        if (IsFloat(inFormat)) {
            inFloat = reinterpret_cast<float*>(inData);
        } else {
            inFloat = Scratch(mInputScratch, std::max(inCount, sameFormat ? outCount : 0));
            ConvertPCMToFloat(inFormat.wBitsPerSample, inData, {inFloat, inCount});
        }
    }
    float* outFloat;
    if (IsFloat(outFormat))
        outFloat = reinterpret_cast<float*>(outData);
    else if (sameFormat)
        outFloat = Scratch(mInputScratch, std::max(inCount, outCount));
    else
        outFloat = Scratch(mOutputScratch, outCount);
    if (sameFormat && !IsFloat(inFormat) && inData)
        inFloat = mInputScratch.data();

    // Silence counts once it has lasted a whole kernel: a short block at a zero crossing is no silence, and clearing
    // the history there would mute a host that sends tiny blocks.
    const bool silentBlock = !inData || IsSilent({inFloat, inCount});
    mSilentFrames = silentBlock ? std::min(mSilentFrames + frames, 1LL << 40) : 0;
    const bool silent = !inData || (silentBlock && mSilentFrames > 2LL * filter->GetLatency());
    for (int c = 0; c < inChannels && inData; ++c)
        mInputStreams[c] = CAudioStream(inFloat, c, static_cast<int>(inCount), inChannels, iPosition);
    for (int c = 0; c < outChannels; ++c)
        mOutputStreams[c] = CAudioStream(outFloat, c, static_cast<int>(outCount), outChannels, iPosition);
    CAudioStreams inputs(std::span(mInputStreams.data(), inData ? inChannels : 0));
    CAudioStreams outputs(std::span(mOutputStreams.data(), outChannels));

    auto& bypass = mCore.GetBypassManager();
    if (mBypassed != bypass.IsBypassed())
        bypass.SetBypassed(mBypassed);

    const auto& processInfo = filter->GetProcessInfo();
    const bool filterHasInputs = processInfo.GetInputsInfo().GetCount() > 0;
    const std::size_t inBytes = static_cast<std::size_t>(inFormat.nBlockAlign) * frames;
    // Input bytes stand for output bytes only in the same format: float into 16-bit would overrun.
    const bool mayCopy = inData && sameFormat && iInput != iOutput;
    HRESULT result;
    if ((inData && !silent) || !filterHasInputs) {
        bypass.Process(*filter, inputs, outputs, frames, &mVariations);
        result = inData ? S_OK : S_FALSE;
    } else if (bypass.ProcessSilentInput(*filter, outputs, frames, &mVariations)) {
        result = S_OK;
    } else if (inData) {
        if (mayCopy && IsFloat(outFormat))
            std::memcpy(outData, inData, inBytes);
        result = S_OK;
    } else {
        result = S_FALSE;
    }
    // A host's NaN or infinity would stay in the filter's output for a kernel's length, and in any host beyond it.
    ZeroNonFinite({outFloat, outCount});
    if (!IsFloat(outFormat))
        ConvertFloatToPCM(outFormat.wBitsPerSample, {outFloat, outCount}, outData);
    mCore.AdvanceOutputSync(frames);
    if (processInfo.GetOutputsInfo().GetCount() == 0 && mayCopy)
        std::memcpy(outData, inData, inBytes);
    return result;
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

HRESULT CDXPlugProcessor::FreeConversionBuffers()
{
    if (CMediaParams* params = GetMediaParams())
        for (int i = 0; i < params->GetCount(); ++i) {
            DWORD index = static_cast<DWORD>(i);
            params->ParamsEndCapture(&index, 1);
        }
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
    // The values are copied under the curve lock and handed on after it, so that no listener runs inside it.
    Vireo::Audio::Plugin::RefreshOutputs(*filter, mCurveFactories.get(), mCore.GetLock(),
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
