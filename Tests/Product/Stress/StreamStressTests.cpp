/*
 * Plays generated tones through the plug-in DLLs in a filter graph and checks what comes out. The
 * level tests compare a sine of a 64th of the sample rate before and after the plug-in, the burst
 * test compares sample by sample with a run of undamaged input, and the transport test drives the
 * graph's control interfaces before a normal run. A run goes CreatePlugin, Connect, Play,
 * TakeOutput, and Connect may be repeated on one instance. Random choices come from the fixture's
 * seeded generator, so adding or moving a draw changes the values that later draws in the same
 * test receive.
 */
#include "Tests/Product/Stress/StressFixture.h"

#include <control.h>
#include <strmif.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

/// The neutral kernel's length in samples: an input sample reaches this many output samples.
constexpr int kKernel = 258;

// The channels and the rate are overwritten before each run; the bits and the last flag, true for
// float samples, are used as they stand here.
const SWaveFormat kSampleFormats[] = {{2, 44100, 8, false}, {2, 44100, 16, false}, {2, 44100, 32, true}};

class StreamStress : public StressTest {};

/// The level of a tone of a 64th of the rate over whole periods of [iFrom, iTo), relative to its input's level.
double RelativeLevel(const std::vector<float>& iOutput, const std::vector<float>& iInput, const SWaveFormat& iFormat,
                     int iFrom, int iTo)
{
    // A period is 64 samples at any rate, so rounding the length down to a multiple of 64 keeps
    // partial periods out. For 8 kHz and blocks of 2 the range 556 to 4394 holds 3838 samples,
    // which is 59 periods or 3776 samples, and iTo becomes 4332.
    iTo = iFrom + (iTo - iFrom) / 64 * 64;
    const double frequency = iFormat.sampleRate / 64.0;
    // The last channel is measured, the right one of two or the single one of mono. Dividing by
    // the input's level cancels the tone's own amplitude.
    return Measure(iOutput, iFormat.channels, iFormat.channels - 1, frequency, iFormat.sampleRate, iFrom, iTo).first /
           Measure(iInput, iFormat.channels, iFormat.channels - 1, frequency, iFormat.sampleRate, iFrom, iTo).first;
}

TEST_F(StreamStress, EveryRateBlockSizeAndSampleFormatPlaysAtItsLevelInOneInstance)
{
    const int rates[] = {8000, 11025, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 384000};
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        // One instance for every run: the rate and the formats change between them.
        CPluginGraph graph;
        std::string error;
        ASSERT_TRUE(graph.CreatePlugin(dll->filter, error)) << error;
        for (const int rate : rates) {
            // The extremes 2 and 16384 are played at each rate, the two sizes between them are
            // drawn anew.
            const int blockSizes[] = {2, Uniform(3, 700), Uniform(701, 16383), 16384};
            for (const int block : blockSizes) {
                // This skip comes before the formats are drawn, so a 32-bit build gets other
                // random values from there on than a 64-bit one with the same seed.
                if (kEmulated && block == 2 && rate != 8000)
                    continue;
                // Input and output are drawn separately, so runs that convert, such as 8 bits in
                // and float out, occur too. Channels and rate have to agree on both sides.
                SWaveFormat in = kSampleFormats[Uniform(0, 2)];
                SWaveFormat out = kSampleFormats[Uniform(0, 2)];
                in.channels = out.channels = dll->channels;
                in.sampleRate = out.sampleRate = rate;
                // Each run fades in over a few milliseconds.
                const int settled = 2 * kKernel + rate / 200;
                // At least four blocks, but never fewer than 4096 frames after settling. At 384
                // kHz settled is 516 + 1920 = 2436, so a block of 700 plays 6532 frames instead of
                // 2800; the largest block, 16384, gives exactly the upper bound.
                const int frames = std::clamp(block * 4, settled + 4096, 65536);
                SCOPED_TRACE(std::string(dll->file) + ", " + std::to_string(rate) + " Hz, blocks of " +
                             std::to_string(block) + ", " + std::to_string(in.bits) + " bits in, " +
                             std::to_string(out.bits) + " bits out, seed " + std::to_string(kSeed));
                const SWave tone = MakeSine(in, rate / 64.0, 0.5f, frames);
                ASSERT_TRUE(graph.Connect(tone, &out, block, error)) << error;
                ASSERT_TRUE(graph.Play(error)) << error;
                const std::vector<float> output = ToFloats(graph.TakeOutput());
                ASSERT_EQ(output.size(), static_cast<std::size_t>(frames) * dll->channels);
                // The window leaves out the fade-in at the front and the last 258 frames, so
                // neither end of the stream enters the level.
                const double ratio = RelativeLevel(output, ToFloats(tone), in, settled, frames - kKernel);
                // The neutral response dips by 0.25 % at a 64th of 8 kHz; 8-bit samples lose up to 2 % more.
                EXPECT_NEAR(ratio, 1.0, in.bits == 8 || out.bits == 8 ? 0.025 : 0.003);
            }
        }
    }
}

TEST_F(StreamStress, NanInfiniteAndDenormalInputNeverReachTheOutputAndSoundRecoversWithinAKernel)
{
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // About 1.4e-42, still below the smallest normal float of about 1.2e-38.
    constexpr float kDenormal = std::numeric_limits<float>::denorm_min() * 1000;
    const struct {
        const char* what;
        std::vector<float> values;
    } bursts[] = {
        {"NaN", {kNan}},
        {"infinity", {kInfinity}},
        {"minus infinity", {-kInfinity}},
        {"both infinities", {kInfinity, -kInfinity}},
        {"NaN and infinities", {kNan, kInfinity, 0.5f, -kInfinity}},
        {"the largest floats", {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}},
        {"denormals", {kDenormal, -kDenormal}},
    };
    constexpr int kFrames = 16384;
    // Well past the fade-in, and early enough that more than 10000 frames follow the longest burst
    // and its kernel.
    constexpr int kStart = 5000;
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        const SWaveFormat format{dll->channels, 44100, 32, true};
        const std::vector<float> clean = ToFloats(MakeSine(format, 44100 / 64.0, 0.5f, kFrames));
        // Drawn once per DLL and shared by the reference and all burst runs, so that the blocks
        // are cut alike and a difference can come from the burst alone.
        const int block = Uniform(1, 1000);
        // Each call makes a new instance, so a burst cannot affect the run after it. The checks
        // inside are EXPECT because ASSERT returns without a value, which a lambda that returns
        // samples does not allow.
        const auto play = [&](const std::vector<float>& iInput) {
            CPluginGraph graph;
            std::string error;
            EXPECT_TRUE(graph.CreatePlugin(dll->filter, error)) << error;
            // An empty stream is connected first and replaced before Play, so the instance goes
            // through a second Connect.
            EXPECT_TRUE(graph.Connect(FromFloats(format, {}), nullptr, block, error)) << error;
            SWave wave{format, {}};
            wave.data.resize(iInput.size() * sizeof(float));
            // Samples are copied as bytes, here and from the output below, so that no conversion
            // touches a NaN or an infinity on the way.
            std::memcpy(wave.data.data(), iInput.data(), wave.data.size());
            EXPECT_TRUE(graph.Connect(wave, nullptr, block, error)) << error;
            EXPECT_TRUE(graph.Play(error)) << error;
            SWave output = graph.TakeOutput();
            std::vector<float> samples(output.data.size() / sizeof(float));
            std::memcpy(samples.data(), output.data.data(), output.data.size());
            return samples;
        };
        // The plug-in's own output is the reference, not its input, so its response and its
        // fade-in cancel out of the comparison.
        const std::vector<float> reference = play(clean);
        ASSERT_EQ(reference.size(), clean.size());
        for (const auto& burst : bursts) {
            // One length is shorter than the kernel of 258 samples, the other longer.
            for (const int length : {1, 300}) {
                SCOPED_TRACE(std::string(dll->file) + ", " + std::to_string(length) + " frames of " + burst.what +
                             ", blocks of " + std::to_string(block));
                std::vector<float> input = clean;
                // The values cycle over interleaved samples, not frames: in stereo "both
                // infinities" puts plus on the left and minus on the right, in mono they alternate
                // in time. One mono frame takes just the first value of the list.
                for (int n = 0; n < length * dll->channels; ++n)
                    input[kStart * dll->channels + n] = burst.values[n % burst.values.size()];
                const std::vector<float> output = play(input);
                ASSERT_EQ(output.size(), input.size());
                EXPECT_TRUE(AllFinite(output));
                const int end = kStart + length;
                for (std::size_t i = 0; i < output.size(); ++i) {
                    const int frame = static_cast<int>(i) / dll->channels;
                    // Frames inside the burst and one kernel after it may differ and need only be
                    // finite. For one frame at 5000 the comparison skips 5000 to 5258 and resumes
                    // at 5259; frames before the burst have to match as well.
                    if (frame >= kStart && frame < end + kKernel)
                        continue;
                    ASSERT_NEAR(output[i], reference[i], 1e-5) << "at frame " << frame;
                }
            }
        }
    }
}

/// Graph transport, seeking (which flushes) and flushes of the plug-in's input called directly, in random order.
TEST_F(StreamStress, StopPauseRunSeekAndFlushInAnyOrderReturnAndTheNextRunSoundsRight)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    const SWaveFormat format{2, 44100, 16, false};
    const SWave tone = MakeSine(format, 44100 / 64.0, 0.5f, 3 * 44100);
    ASSERT_TRUE(graph.Connect(tone, nullptr, Uniform(1, 4096), error)) << error;
    TComPtr<IBaseFilter> filter = QueryInterfaceOf<IBaseFilter>(graph.GetPlugin(), IID_IBaseFilter);
    FILTER_INFO info{};
    ASSERT_EQ(filter->QueryFilterInfo(&info), S_OK);
    ASSERT_TRUE(info.pGraph);
    TComPtr<IMediaControl> control = QueryInterfaceOf<IMediaControl>(info.pGraph, IID_IMediaControl);
    TComPtr<IMediaSeeking> seeking = QueryInterfaceOf<IMediaSeeking>(info.pGraph, IID_IMediaSeeking);
    // QueryFilterInfo adds a reference to the graph that the caller has to release. The two
    // interfaces queried above hold their own.
    info.pGraph->Release();
    ASSERT_TRUE(control && seeking);
    TComPtr<IPin> input;
    ASSERT_EQ(filter->FindPin(L"Input", input.Receive()), S_OK);

    const int steps = Rounds(120, 30);
    for (int step = 0; step < steps; ++step) {
        const int what = Uniform(0, 4);
        SCOPED_TRACE("step " + std::to_string(step) + ", action " + std::to_string(what));
        HRESULT result = S_OK;
        switch (what) {
        case 0:
            result = control->Run();
            break;
        case 1:
            result = control->Pause();
            break;
        case 2:
            result = control->Stop();
            break;
        case 3: {
            // In units of 100 ns, so the furthest position is 2.9 s, inside the tone of three
            // seconds.
            LONGLONG position = Uniform(0, 29) * 1'000'000LL;
            result =
                seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
            break;
        }
        default:
            // The two calls belong together, since a pin between them is flushing and refuses
            // samples. They come from the test's thread, without the source taking part.
            EXPECT_TRUE(SUCCEEDED(input->BeginFlush()));
            result = input->EndFlush();
            break;
        }
        // Run and Pause may return S_FALSE while the change is still under way, which counts as
        // success here; GetState then waits for its end.
        EXPECT_TRUE(SUCCEEDED(result)) << std::hex << result;
        OAFilterState state;
        // Waits up to five seconds. A transition that hangs returns neither of the two accepted
        // codes and ends the test; VFW_S_CANT_CUE is a paused graph that cannot deliver data.
        const HRESULT settled = control->GetState(5000, &state);
        ASSERT_TRUE(settled == S_OK || settled == VFW_S_CANT_CUE) << std::hex << settled;
        // About one step in four lets the stream run on for up to 20 ms; otherwise the next action
        // follows at once.
        if (Uniform(0, 3) == 0)
            Sleep(Uniform(0, 20));
    }
    ASSERT_EQ(control->Stop(), S_OK);
    // The same instance in a new graph, whose events say nothing of the runs before.
    input.Reset();
    // None of these references to the old graph and its parts may be held when Connect builds the
    // next one.
    seeking.Reset();
    control.Reset();
    filter.Reset();
    ASSERT_TRUE(graph.Connect(tone, nullptr, 512, error)) << error;
    ASSERT_TRUE(graph.Play(error)) << error;
    const std::vector<float> output = ToFloats(graph.TakeOutput());
    const std::vector<float> clean = ToFloats(tone);
    ASSERT_EQ(output.size(), clean.size());
    // Measuring from 1000 leaves out the settling, which ends at 516 + 220 = 736 frames at this
    // rate.
    EXPECT_NEAR(RelativeLevel(output, clean, format, 1000, 3 * 44100 - kKernel), 1.0, 0.002);
}

// A block whose samples all lie below 1e-10, here each zero crossing, must not count as silence and clear the
// filter's history while the sound goes on.
TEST_F(StreamStress, BlocksOfOneFramePlayAtTheirLevel)
{
    for (const int rate : {8000, 44100, 384000}) {
        CPluginGraph graph;
        std::string error;
        ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
        const SWaveFormat format{2, rate, 32, true};
        const SWave tone = MakeSine(format, rate / 64.0, 0.5f, 4096);
        ASSERT_TRUE(graph.Connect(tone, nullptr, 1, error)) << error;
        ASSERT_TRUE(graph.Play(error)) << error;
        const std::vector<float> output = ToFloats(graph.TakeOutput());
        ASSERT_EQ(output.size(), 2u * 4096);
        // Each run fades in over a few milliseconds.
        const int settled = 2 * kKernel + rate / 200;
        // At 384 kHz the window runs from 2436 to 3838, which still holds 21 whole periods.
        EXPECT_NEAR(RelativeLevel(output, ToFloats(tone), format, settled, 4096 - kKernel), 1.0, 0.003) << rate;
    }
}

}  // namespace
}  // namespace Tools::DXHost::Testing
