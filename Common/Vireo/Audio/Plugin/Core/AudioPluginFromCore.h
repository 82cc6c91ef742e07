#pragma once

#include "Vireo/Audio/DSP/AudioProcessor.h"
#include "Vireo/Audio/DSP/ParamsVariations.h"
#include "Vireo/Audio/Plugin/Config/PluginConfig.h"
#include "Vireo/Audio/Plugin/Core/MTCaptureParam.h"
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"
#include "Vireo/Audio/Plugin/Curves/CaptureCurveFactories.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

/// A plug-in as a host binding without a processor of its own drives it. Every function: Any thread; takes no lock.
class IAudioPlugin : public Serialization::ISerializable {
public:
    virtual const DataModel::Objects::IConstProductInfo& GetProductInfo() const = 0;
    virtual DSP::IAudioProcessor& GetAudioProcessor() = 0;
    /// Whatever its maker handed in; may be null.
    virtual Core::IDestroy* GetExtraObject() = 0;
};

/// A plug-in core with its own audio processor, on a configuration shared by key. Parameter changes become ramps
/// across the next block; "Bypass" above 0.5 fades the filter out; outputs and curves refresh at the output rate.
///
/// No product builds one: the DirectX binding brings its own processor. It stays with the framework for a binding
/// without one, and serves the tests and the fuzzers, which drive a whole plug-in through it without a host.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else. Serialize and DeSerialize take
/// what the core's take.
class CAudioPluginFromCore : public IAudioPlugin {
public:
    /// The configuration is made by the factory for the first plug-in of its key. Any thread; takes the
    /// configuration's process-wide lock.
    CAudioPluginFromCore(std::unique_ptr<DSP::IFilter> iFilter, const Core::CCharString& iConfigKey,
                         const CAudioPluginConfigHolder::Factory& iConfig,
                         std::unique_ptr<Core::IDestroy> iExtraObject = nullptr);
    ~CAudioPluginFromCore() override;

    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override { return mCore.GetProductInfo(); }
    DSP::IAudioProcessor& GetAudioProcessor() override { return mProcessor; }
    Core::IDestroy* GetExtraObject() override { return mExtraObject.get(); }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override { return mCore.Serialize(ioStream); }
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override { return mCore.DeSerialize(ioStream); }

    CAudioPluginInternalsBase& GetCore() { return mCore; }

    /// Its parameters may be set on any thread while it processes: a change reaches the filter as the ramp of the
    /// next block, or at once through its own lock while no block has run since the last Suspend. Every function: Any
    /// thread; takes no lock, where its own comment says nothing else.
    class CAudioProcessor : public DSP::IAudioProcessor {
    public:
        /// Waits for the model thread to load the models.
        explicit CAudioProcessor(CAudioPluginInternalsBase& ioCore);
        /// Lets go of the parameters and of the core's editor and model files.
        ~CAudioProcessor() override;

        const DSP::IProcessInfo& GetProcessInfo() const override;
        /// Any thread, never during Process; takes its own lock and the curve lock.
        void SetSampleRate(double iSampleRate) override;
        /// Any thread, never during Process; takes the curve lock.
        void Reset() override;
        /// Streaming thread; takes its own lock on the first block after a Suspend, and the curve lock when the outputs
        /// are due.
        void Process(const DSP::IConstAudioStreams& iInputs, DSP::IAudioStreams& oOutputs, int iFrames) override;
        /// Any thread, never during Process; takes its own lock.
        void Suspend() override;
        const Containers::TIConstVector<DataModel::IParam>& GetConstParams() const override { return mParams; }
        Containers::TIVector<DataModel::IParam>& GetParams() override { return mParams; }

        /// What the last block handed to the filter. Streaming thread, between blocks; takes no lock.
        const DSP::IParamsVariations& GetVariations() const { return mVariations; }

    private:
        class CParams : public CoreUtilities::TCollection<CMTCaptureParam, DataModel::IParam> {
        public:
            CParams(const DSP::IConstParamsInfo& iInputs, const DSP::IConstParamsInfo& iOutputs);
        };

        /// The filter's share of the parameters, without "Bypass".
        const DSP::CParamsValues& ReadFilterValues();
        void RefreshOutputs();
        void ApplyParamsWhenIdle();

        CAudioPluginInternalsBase& mCore;
        DSP::IFilter& mFilter;
        System::CCriticalSection mLock;
        std::atomic<bool> mStarted = false;
        const int mInputsCount;
        const int mFilterInputsCount;
        CParams mParams;
        Containers::TVectorAdapter<DataModel::IParam, DataModel::IParam> mInputParams;
        Containers::TVectorAdapter<DataModel::IParam, DataModel::IConstParam> mOutputParams;
        DSP::CParamsValues mCurrent;
        DSP::CParamsValues mPrevious;
        double mSampleRate = 0;
        DSP::CDynamicParamsVariations mVariations;
        bool mRamping = false;
        bool mBypassed = false;
        CConstMTCaptureCurveFactories mCurves;
        Core::CConnections mParamListeners;
    };

private:
    CAudioPluginConfigHolder mConfig;
    CAudioPluginInternalsBase mCore;
    CAudioProcessor mProcessor;
    std::unique_ptr<Core::IDestroy> mExtraObject;
};

}  // namespace Vireo::Audio::Plugin
