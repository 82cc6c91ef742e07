/*
 * Drives a plugin built around a small meter filter through its audio processor, the way a host
 * would. Parameter changes made between blocks reach the filter as variations: a start value with
 * a slope for one block, then a held value, then nothing. Output parameters and curves are
 * refreshed at a fixed rate counted in samples. The last tests run blocks on one thread while
 * states are applied or skins are created on another.
 */
#include "Vireo/Audio/Plugin/Core/AudioPluginFromCore.h"

#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/ManualInvoker.h"
#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Audio/Plugin/Model/PluginDataModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Testing::CMeterTestFilter;
namespace DSP = Vireo::Audio::DSP;

namespace {

// The values are indices into the processor's parameters, with the inputs first and the outputs
// kPeak and kBlocks after them. The variations leave out the bypass, so there Gain is 0 and Offset
// is 1.
enum EParam { kBypass, kGain, kOffset, kPeak, kBlocks };

class AudioProcessor : public testing::Test {
protected:
    AudioProcessor()
    {
        // The plugin takes ownership of the filter, so the pointer for looking inside it has to be
        // taken before the move.
        auto filter = std::make_unique<CMeterTestFilter>();
        mFilter = filter.get();
        mPlugin = std::make_unique<CAudioPluginFromCore>(std::move(filter), mFolder.GetPath(), [this] {
            auto config = std::make_unique<TAudioPluginConfig<CAudioPluginFilePathsBase>>(mFolder.GetPath("data"));
            config->GetFilePaths().SetFolders(mFolder.GetPath("data"), mFolder.GetPath("user"));
            return config;
        });
        Processor().SetSampleRate(44100);
    }

    DSP::IAudioProcessor& Processor() { return mPlugin->GetAudioProcessor(); }
    DataModel::IParam& Param(int iIndex) { return Processor().GetParams()[iIndex]; }
    // The variations are not part of the IAudioProcessor interface, so the cast names the concrete
    // processor that the fixture's plugin uses.
    const DSP::IParamsVariations& Variations()
    {
        return static_cast<CAudioPluginFromCore::CAudioProcessor&>(Processor()).GetVariations();
    }

    // Processes one stereo block in place, with the same streams as input and output, and keeps
    // the first channel of the last frame.
    void Run(int iFrames, float iInput = 0.5f)
    {
        // At least one frame is allocated, so that reading the last output is valid for an empty
        // block too, where it is simply the input value.
        std::vector<float> samples(2 * std::max(iFrames, 1), iInput);
        auto streams = Testing::MakeStreams(std::span(samples).first(2 * iFrames), 2);
        Processor().Process(streams, streams, iFrames);
        mLastOutput = samples[2 * std::max(iFrames - 1, 0)];
    }

    // Declared before the plugin, so the folder is removed after the plugin that has its paths
    // there is destroyed.
    Testing::CTempFolder mFolder;
    CMeterTestFilter* mFilter = nullptr;
    std::unique_ptr<CAudioPluginFromCore> mPlugin;
    float mLastOutput = 0;
};

TEST_F(AudioProcessor, HasInputsThenOutputs)
{
    ASSERT_EQ(Processor().GetConstParams().GetCount(), 5);
    EXPECT_STREQ(Param(kBypass).GetInfo().GetName(), "Bypass");
    EXPECT_STREQ(Param(kGain).GetInfo().GetName(), "Gain");
    EXPECT_STREQ(Param(kBlocks).GetInfo().GetName(), "Blocks");
    EXPECT_STREQ(mPlugin->GetProductInfo().GetName(), "Meter");
    EXPECT_EQ(Processor().GetProcessInfo().GetInputsInfo().GetCount(), 2);

    Testing::CEventCounter changed(Param(kGain).GetValueChangedEventProvider());
    // Both 5 and 3 are limited to 2, so the second call changes nothing and raises no event.
    Param(kGain).SetValue(5);
    Param(kGain).SetValue(3);
    EXPECT_EQ(Param(kGain).GetValue(), 2);
    EXPECT_EQ(changed.GetCount(), 1);
}

TEST_F(AudioProcessor, AChangeRampsAcrossTheNextBlockAndIsThenHeld)
{
    Run(64);
    EXPECT_EQ(Variations().GetVariationsCount(), 0);
    Param(kGain).SetValue(2);
    Run(64);
    ASSERT_EQ(Variations().GetVariationsCount(), 2);
    // The first variation holds the values at the start of the block, the second the change per
    // sample: from 1 to 2 in 64 samples is 1/64.
    EXPECT_EQ(Variations().GetVariation(0)->GetValueAt(0), 1);
    EXPECT_FLOAT_EQ(Variations().GetVariation(1)->GetValueAt(0), 1.f / 64);
    EXPECT_FLOAT_EQ(mFilter->GetLastGainStep(), 1.f / 64);
    Run(64);
    // The block after a ramp gets one variation with the value reached. From then on there is
    // nothing to tell the filter.
    ASSERT_EQ(Variations().GetVariationsCount(), 1);
    EXPECT_EQ(Variations().GetVariation(0)->GetValueAt(0), 2);
    EXPECT_EQ(mLastOutput, 1.f);
    Run(64);
    EXPECT_EQ(Variations().GetVariationsCount(), 0);
}

TEST_F(AudioProcessor, AnEmptyBlockStoresTheChangeWithoutASlope)
{
    Param(kOffset).SetValue(0.5f);
    Run(0);
    ASSERT_EQ(Variations().GetVariationsCount(), 2);
    // The slope would be 0.5 divided by 0 samples, so it is given as 0 and the following block
    // starts at the new value.
    EXPECT_EQ(Variations().GetVariation(1)->GetValueAt(1), 0);
    Run(16);
    ASSERT_EQ(Variations().GetVariationsCount(), 1);
    EXPECT_EQ(Variations().GetVariation(0)->GetValueAt(1), 0.5f);
}

TEST_F(AudioProcessor, BypassIsOnAboveOneHalf)
{
    DSP::CFilterBypassManager& bypass = mPlugin->GetCore().GetBypassManager();
    Param(kOffset).SetValue(0.25f);
    Param(kBypass).SetValue(0.5f);
    // The first block ramps the offset and the second holds it, which makes the output exactly 0.5
    // + 0.25.
    Run(32);
    Run(32);
    EXPECT_FALSE(bypass.IsBypassed());
    EXPECT_EQ(mLastOutput, 0.75f);
    Param(kBypass).SetValue(0.51f);
    // Bypass has started after 32 samples, but the crossfade is still running. It is over after
    // another 441, which is 10 ms at 44100, and the input then comes out unchanged.
    Run(32);
    EXPECT_TRUE(bypass.IsBypassed());
    EXPECT_TRUE(bypass.IsFading());
    Run(441);
    EXPECT_FALSE(bypass.IsFading());
    EXPECT_EQ(mLastOutput, 0.5f);
}

TEST_F(AudioProcessor, SettingTheSampleRatePutsEveryParameterBack)
{
    Param(kGain).SetValue(0.25f);
    Param(kBypass).SetValue(1);
    Processor().SetSampleRate(48000);
    EXPECT_EQ(Param(kGain).GetValue(), 1);
    EXPECT_EQ(Param(kBypass).GetValue(), 0);
    // The filter's starting values were put back as well, so the first block has no ramp from the
    // old gain.
    Run(8);
    EXPECT_EQ(Variations().GetVariationsCount(), 0);
}

TEST_F(AudioProcessor, OutputsRefreshOncePerPeriod)
{
    // Refreshes made while the plugin was being set up are not counted.
    const int before = mFilter->GetRefreshCount();
    Testing::CEventCounter blocks(Param(kBlocks).GetValueChangedEventProvider());
    // 2205 samples at 20 per second: due at the first block, then at every fifth of 441.
    for (int block = 0; block < 11; ++block)
        Run(441, 0.25f);
    // The refreshes fall in blocks 1, 6 and 11, so the counter read last is 11.
    EXPECT_EQ(mFilter->GetRefreshCount() - before, 3);
    EXPECT_EQ(blocks.GetCount(), 3);
    EXPECT_EQ(Param(kBlocks).GetValue(), 11);
    EXPECT_EQ(Param(kPeak).GetValue(), 0.25f);
}

TEST_F(AudioProcessor, CurvesFollowTheFilterWhenDue)
{
    const auto& curves = *mPlugin->GetCore().GetConnections().GetOutputCurves();
    ASSERT_EQ(curves.GetCount(), 1);
    Testing::CEventCounter changed(curves[0].GetCurveChangedEventProvider());
    // The first block is due for a refresh, but the curve has not changed since it was handed out,
    // so no event comes from it. The new gain is announced once, by the refresh in the sixth
    // block.
    Run(441);
    Param(kGain).SetValue(1.5f);
    for (int block = 0; block < 5; ++block)
        Run(441);
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(curves[0].CreateCurve()->Evaluate(0), 1.5f);
}

TEST_F(AudioProcessor, WhileIdleChangesReachTheFilterAtOnce)
{
    Param(kGain).SetValue(0.75f);
    EXPECT_EQ(mFilter->GetGain(), 0.75f);
    Run(16);
    Param(kGain).SetValue(0.5f);
    // Once blocks are running, a change waits for the next block, so the filter still has the old
    // gain. Suspending makes the processor idle again.
    EXPECT_EQ(mFilter->GetGain(), 0.75f);
    Processor().Suspend();
    Param(kGain).SetValue(0.25f);
    EXPECT_EQ(mFilter->GetGain(), 0.25f);
}

TEST_F(AudioProcessor, TheStateGoesThroughTheCore)
{
    Param(kGain).SetValue(0.5f);
    Serialization::CXmlDataObject state("Preset");
    ASSERT_TRUE(mPlugin->Serialize(state));
    Param(kGain).SetValue(2);
    EXPECT_TRUE(mPlugin->DeSerialize(state));
    EXPECT_EQ(Param(kGain).GetValue(), 0.5f);
}

TEST_F(AudioProcessor, ABlockSeesAStateBeingAppliedWholeOrNotAtAll)
{
    // Two states with Gain and Offset equal, applied in turn on another thread while blocks run.
    Serialization::CXmlDataObject states[] = {Serialization::CXmlDataObject("Preset"),
                                              Serialization::CXmlDataObject("Preset")};
    // Gain and offset are both 0.25 in the first state and both 0.75 in the second, so a mixture
    // of the two differs by 0.5.
    for (int k = 0; k < 2; ++k) {
        Param(kGain).SetValue(0.25f + 0.5f * k);
        Param(kOffset).SetValue(0.25f + 0.5f * k);
        ASSERT_TRUE(mPlugin->Serialize(states[k]));
    }
    // Running a block first ends the idle state, in which changes would go straight to the filter
    // from the applying thread.
    Run(64);
    std::atomic<bool> stop = false;
    std::thread applying([&] {
        for (int n = 0; !stop; ++n)
            mPlugin->DeSerialize(states[n % 2]);
    });
    // The gain less 64 steps of its slope is the gain at the start of the block, which is compared
    // with the offset.
    int mixed = 0;
    for (int n = 0; n < 3000; ++n) {
        Run(64);
        // A block starts from where the previous one ended, so a mixed read shows in the block after it.
        if (std::abs(mFilter->GetGain() - mFilter->GetLastGainStep() * 64 - mFilter->GetOffset()) > 1e-3f)
            ++mixed;
    }
    stop = true;
    applying.join();
    EXPECT_EQ(mixed, 0) << "blocks ran with one state's gain and the other's offset";
}

TEST_F(AudioProcessor, SkinsComeAndGoWhileTheAudioRuns)
{
    std::atomic<bool> stop = false;
    std::thread audio([&] {
        while (!stop)
            Run(64);
    });
    for (int round = 0; round < 20; ++round) {
        // The timers and the invoker are declared before the skin that uses them, so they outlive
        // it when the round ends.
        Testing::CManualTimers timers;
        Testing::CManualInvoker invoker;
        SkinEngine::CSkinModel skin(&timers, &invoker, nullptr);
        PublishPluginDataModel(mPlugin->GetCore().GetConnections(), skin, nullptr, {});
        Param(kGain).SetValue(round % 2 ? 0.5f : 1.5f);
        // Advancing the timers by hand lets the timed work of the skin happen while blocks are
        // being processed.
        timers.Advance(200);
    }
    stop = true;
    audio.join();
    // A block count above 0 shows that audio was processed and its outputs were published.
    EXPECT_GT(Param(kBlocks).GetValue(), 0);
}

}  // namespace
