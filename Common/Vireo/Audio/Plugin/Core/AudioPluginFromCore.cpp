/*
 * Drives a filter through the plug-in core from one list of parameters: the core's inputs,
 * "Bypass" first, then its outputs. While blocks run, Process compares the filter's inputs with
 * those of the block before and hands the filter any difference as a ramp. Until the first block,
 * and again after Suspend, a parameter listener passes changes straight to the filter. The flag
 * mStarted chooses between the two paths, and mLock guards the switch.
 */
#include "Vireo/Audio/Plugin/Core/AudioPluginFromCore.h"

namespace Vireo::Audio::Plugin {

namespace {

constexpr float kBypassThreshold = 0.5f;

// The core's inputs are "Bypass", then the filter's inputs in their order.
constexpr int kBypassInput = 0;
constexpr int kFirstFilterInput = 1;

constexpr int ToCoreInput(int iFilterInput)
{
    return kFirstFilterInput + iFilterInput;
}

}  // namespace

// The order fixes the indices used elsewhere: with 5 inputs, "Bypass" is 0, the filter's inputs
// are 1 to 4 and the first output is 5.
CAudioPluginFromCore::CAudioProcessor::CParams::CParams(const DSP::IConstParamsInfo& iInputs,
                                                        const DSP::IConstParamsInfo& iOutputs)
{
    for (const auto& info : iInputs)
        Emplace(info);
    for (const auto& info : iOutputs)
        Emplace(info);
}

CAudioPluginFromCore::CAudioProcessor::CAudioProcessor(CAudioPluginInternalsBase& ioCore)
    : mCore(ioCore),
      mFilter(*ioCore.GetFilter()),
      mInputsCount(ioCore.GetInputParamsInfo().GetCount()),
      mFilterInputsCount(mInputsCount - kFirstFilterInput),
      mParams(ioCore.GetInputParamsInfo(), ioCore.GetOutputParamsInfo()),
      mInputParams(mParams, 0, mInputsCount),
      mOutputParams(mParams, mInputsCount, mParams.GetCount() - mInputsCount),
      mCurrent(mFilterInputsCount),
      mPrevious(mFilterInputsCount),
      mCurves(mFilter.GetConstOutputCurvesInfo(), mFilter.GetOutputCurves(), &ioCore.GetCurveLock())
{
    // Only the filter's inputs get a listener. RefreshOutputs can therefore set the outputs from
    // within ApplyParamsWhenIdle without calling it again.
    for (int input = 0; input < mFilterInputsCount; ++input)
        mParamListeners +=
            mParams[ToCoreInput(input)].GetValueChangedEventProvider().Connect([this] { ApplyParamsWhenIdle(); });
    mCore.ConnectGUI(&mInputParams, &mOutputParams, &mCurves);
}

CAudioPluginFromCore::CAudioProcessor::~CAudioProcessor()
{
    // The listeners go first, so no later change calls into a processor being destroyed; the core
    // then drops its pointers to the adapters and curves while these members still exist.
    mParamListeners.Disconnect();
    mCore.DisconnectGUI();
}

const DSP::IProcessInfo& CAudioPluginFromCore::CAudioProcessor::GetProcessInfo() const
{
    return mFilter.GetProcessInfo();
}

const DSP::CParamsValues& CAudioPluginFromCore::CAudioProcessor::ReadFilterValues()
{
    for (int input = 0; input < mFilterInputsCount; ++input)
        mCurrent.SetValueAt(input, mParams[ToCoreInput(input)].GetValue());
    return mCurrent;
}

void CAudioPluginFromCore::CAudioProcessor::SetSampleRate(double iSampleRate)
{
    mSampleRate = iSampleRate;
    mCore.SetSampleRate(true, iSampleRate);
    for (int index = 0; index < mParams.GetCount(); ++index)
        mParams[index].SetValue(mParams[index].GetInfo().GetDefault());
    // The defaults become the previous values too, so the next block does not ramp from the
    // settings before the reset.
    mPrevious.Assign(ReadFilterValues());
    RefreshOutputs();
}

void CAudioPluginFromCore::CAudioProcessor::Reset()
{
    mCore.SetSampleRate(false, mSampleRate);
    RefreshOutputs();
}

void CAudioPluginFromCore::CAudioProcessor::Suspend()
{
    // The flag is cleared only after the filter is suspended; until then, parameter changes are
    // not applied directly.
    mFilter.Suspend();
    const Core::CAutoLock lock(mLock);
    mStarted = false;
}

void CAudioPluginFromCore::CAudioProcessor::Process(const DSP::IConstAudioStreams& iInputs,
                                                    DSP::IAudioStreams& oOutputs, int iFrames)
{
    // Taking the lock makes the first block wait for a direct application already under way; later
    // blocks skip it.
    if (!mStarted) {
        const Core::CAutoLock lock(mLock);
        mStarted = true;
    }

    // A block that meets a preset or stored state being applied keeps its previous values, bypass included.
    bool bypassed = mBypassed;
    // A failed reading may have left mCurrent half updated, which is why the previous values are
    // copied back over it; the block then counts as unchanged.
    if (mCore.GetParamsApplication().ReadWhole([&] {
            ReadFilterValues();
            bypassed = mParams[kBypassInput].GetValue() > kBypassThreshold;
        }))
        mBypassed = bypassed;
    else
        mCurrent.Assign(mPrevious);
    const DSP::CParamsValues& values = mCurrent;
    const bool unchanged = mFilterInputsCount == 0 || mPrevious.Equals(values);
    if (unchanged) {
        // The block after a ramp says where it ended.
        mVariations.SetVariationsCount(mRamping ? 1 : 0);
        if (mRamping)
            mVariations.At(0).Assign(values);
        mRamping = false;
    } else {
        mRamping = true;
        mVariations.SetVariationsCount(2);
        mVariations.At(0).Assign(mPrevious);
        DSP::CDynamicParamsValues& steps = mVariations.At(1);
        steps.SetCount(mFilterInputsCount);
        // The first variation holds the start values, the second the step per frame: from 2 to 8
        // over 64 frames the step is 6 / 64 = 0.09375. With no frames the steps are 0, and the
        // next unchanged block still delivers the target values, because mRamping is set.
        const float perFrame = iFrames > 0 ? 1.0f / static_cast<float>(iFrames) : 0.0f;
        for (int index = 0; index < mFilterInputsCount; ++index)
            steps.SetValueAt(index, (values.GetValueAt(index) - mPrevious.GetValueAt(index)) * perFrame);
        mPrevious.Assign(values);
    }

    DSP::CFilterBypassManager& bypass = mCore.GetBypassManager();
    bypass.SetBypassed(mBypassed);
    bypass.Process(mFilter, iInputs, oOutputs, iFrames, &mVariations);

    mCore.AdvanceOutputSync(iFrames);
    DSP::IOutputDataSync& sync = mCore.GetOutputDataSync();
    if (sync.IsRefreshDue()) {
        sync.ResetCounter();
        RefreshOutputs();
    }
}

void CAudioPluginFromCore::CAudioProcessor::RefreshOutputs()
{
    Plugin::RefreshOutputs(mFilter, &mCurves, mCore.GetCurveLock(), [this](const DSP::IConstParamsValues& iValues) {
        for (int index = 0; index < mOutputParams.GetCount(); ++index)
            mParams[mInputsCount + index].SetValue(iValues.GetValueAt(index));
    });
}

void CAudioPluginFromCore::CAudioProcessor::ApplyParamsWhenIdle()
{
    // The first check spares running blocks the lock; the second is needed because streaming may
    // have started while this thread waited for it.
    if (mStarted)
        return;
    const Core::CAutoLock lock(mLock);
    if (mStarted)
        return;
    // While streaming, changes reach the filter as the ramps of the next block instead.
    DSP::CParamsValues values(mFilterInputsCount);
    // Read into a local set, since mCurrent belongs to Process, which writes it without the lock.
    for (int input = 0; input < mFilterInputsCount; ++input)
        values.SetValueAt(input, mParams[ToCoreInput(input)].GetValue());
    mFilter.SetInputParamsValues(values);
    RefreshOutputs();
}

CAudioPluginFromCore::CAudioPluginFromCore(std::unique_ptr<DSP::IFilter> iFilter, const Core::CCharString& iConfigKey,
                                           const CAudioPluginConfigHolder::Factory& iConfig,
                                           std::unique_ptr<Core::IDestroy> iExtraObject)
    : mConfig(iConfigKey, iConfig),
      mCore(std::move(iFilter), nullptr, nullptr, mConfig.Get(), CAudioPluginGlobalSettings::kDefaultOutputRefreshRate),
      mProcessor(mCore),
      mExtraObject(std::move(iExtraObject))
{}

CAudioPluginFromCore::~CAudioPluginFromCore()
{
    // Destroyed while the processor, the core and the configuration still exist.
    mExtraObject.reset();
}

}  // namespace Vireo::Audio::Plugin
