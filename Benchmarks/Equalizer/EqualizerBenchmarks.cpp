// The stereo equalizer on every vector unit, beside the plain loop whose samples it reproduces. On a busy machine run
// it with --benchmark_repetitions=9 --benchmark_enable_random_interleaving and compare the "best" rows.

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/PlainFir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace PluginsFilters;
using namespace Vireo::Audio::DSP;
using namespace Vireo::Testing;
using Algorithm::EVectorUnit;

constexpr int kChannels = 2;

// The value travels as the third benchmark argument, so result rows show it as ramp 0, 1 or 2.
// Equalizer sets the shape parameter to 1 for kSymRamp and to 0 otherwise, while PlainLoop only
// tells steady from moving.
enum EMovement { kSteady, kNotchRamp, kSymRamp };

// Reads the arguments by position, so the order here must match the one in AddCases.
struct SCase {
    explicit SCase(const benchmark::State& iState)
        : sampleRate(static_cast<double>(iState.range(0))),
          frames(static_cast<int>(iState.range(1))),
          movement(static_cast<EMovement>(iState.range(2)))
    {}

    double sampleRate;
    int frames;
    EMovement movement;
};

void ReportTimePerFrame(benchmark::State& ioState, int iFrames)
{
    using benchmark::Counter;
    // The rate counts the frames of all iterations, and inverting it gives seconds per frame: 1000
    // blocks of 512 frames in 0.0512 s read as 100 ns.
    ioState.counters["per_frame"] = Counter(iFrames, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

/// Only the filtering: unlike the equalizer's, this time does not include the design of a ramp's end kernel.
void PlainLoop(benchmark::State& ioState)
{
    const SCase test(ioState);
    const int taps = 2 * ChooseBinsCount(test.sampleRate);
    // Empty when steady; otherwise one step for each tap of the kernel.
    const std::vector<float> step = MakeNoise(test.movement == kSteady ? 0 : taps, 2, 1e-6f);
    const std::vector<float> input = MakeNoise(test.frames * kChannels);
    CPlainFir fir(kChannels, MakeNoise(taps, 3));

    std::vector<float> samples;
    for (auto _ : ioState) {
        // A fresh copy gives every iteration the same input; its cost is part of the measured
        // time.
        samples = input;
        fir.Process(samples, 1, step);
    }
    ReportTimePerFrame(ioState, test.frames);
}

void Equalizer(benchmark::State& ioState, EVectorUnit iUnit)
{
    // Relies on EVectorUnit being ordered from narrow to wide. The return keeps an equalizer for
    // an absent unit from being built and run.
    if (iUnit > Algorithm::GetWidestVectorUnit()) {
        ioState.SkipWithError("This machine does not have the vector unit.");
        return;
    }

    const SCase test(ioState);
    CParamsVariations variations(kParamsCount);
    variations.SetVariation(0, CParamsValues(MakeNoise(kParamsCount, 2, 12)));
    variations.At(0).SetValueAt(kShapeParam, test.movement == kSymRamp);
    // A slope per frame, so a block moves the band by 0.75 whatever its length: over 64 frames, 64
    // * 0.75 / 64.
    variations.At(1).SetValueAt(kFirstBandParam + 4, 0.75f / static_cast<float>(test.frames));
    variations.SetVariationsCount(test.movement == kSteady ? 0 : 2);

    CTesselEQStereo equalizer(iUnit);
    equalizer.Initialize(test.sampleRate, nullptr, true);
    equalizer.SetInputParamsValues(variations.At(0));

    std::vector<float> input = MakeNoise(test.frames * kChannels);
    std::vector<float> output(input.size());
    const CAudioStreams inputs = MakeStreams(input, kChannels);
    CAudioStreams outputs = MakeStreams(output, kChannels);
    // As under automation, each block starts where the last one ended, and the band sweeps to and fro.
    const float length = static_cast<float>(test.frames);
    CParamsValues& start = variations.At(0);
    CParamsValues& slope = variations.At(1);
    for (auto _ : ioState) {
        equalizer.Process(inputs, outputs, test.frames, &variations);
        const float end = start.GetValueAt(kFirstBandParam + 4) + slope.GetValueAt(kFirstBandParam + 4) * length;
        start.SetValueAt(kFirstBandParam + 4, end);
        // Turns round after the block that passes 12 on either side: from 11.5 a block ends at
        // 12.25, and the next one ends at 11.5 again.
        if (std::abs(end) > 12)
            slope.SetValueAt(kFirstBandParam + 4, -slope.GetValueAt(kFirstBandParam + 4));
    }
    ReportTimePerFrame(ioState, test.frames);
}

void AddCases(benchmark::internal::Benchmark* ioBenchmark)
{
    // The two products add up rather than replace each other: six cases at 44100, then three
    // steady ones at higher rates. "best" takes the minimum over the repetitions, since other load
    // on the machine can only add time.
    ioBenchmark->ArgNames({"rate", "frames", "ramp"})
        ->ArgsProduct({{44100}, {512, 64}, {kSteady, kNotchRamp, kSymRamp}})
        ->ArgsProduct({{96000, 192000, 384000}, {512}, {kSteady}})
        ->ComputeStatistics("best", [](const std::vector<double>& iTimes) { return std::ranges::min(iTimes); });
}

/// What a moving band costs a block beside the sum: one design, the inverse transform and the gain curve.
void DesignKernel(benchmark::State& ioState)
{
    CKernelDesigner designer;
    const int bins = ChooseBinsCount(static_cast<double>(ioState.range(0)));
    designer.SetBinsCount(bins);
    std::vector<float> kernel(2 * bins);
    DesignValues values;
    std::ranges::copy(MakeNoise(kParamsCount, 4), values.begin());
    for (float& value : values)
        value = value + 1.5f;
    // Set after the shift above, which would otherwise turn a shape of 1 into 2.5.
    values[kShapeParam] = static_cast<float>(ioState.range(1));
    for (auto _ : ioState) {
        // A band moves, as in a ramp.
        values[kFirstBandParam + 4] = values[kFirstBandParam + 4] == 1 ? 2 : 1;
        designer.DesignKernel(kernel, values);
        benchmark::DoNotOptimize(kernel.data());
    }
}

void Transform(benchmark::State& ioState)
{
    Algorithm::TFFT<double> transform;
    transform.SetCount(static_cast<int>(ioState.range(0)));
    const std::vector<double> input(transform.GetCount(), 0.25);
    std::vector<double> data(input.size());
    for (auto _ : ioState) {
        // The transform works in place and does not scale, so without a refill each pass would
        // start from the previous result, at another magnitude.
        std::ranges::copy(input, data.begin());
        transform.RealDFT(Algorithm::EFFTDirection::kInverse, data);
        benchmark::DoNotOptimize(data.data());
    }
}

BENCHMARK(DesignKernel)->ArgNames({"rate", "shape"})->ArgsProduct({{44100, 96000}, {0, 1}});
BENCHMARK(Transform)->ArgName("points")->Arg(256)->Arg(512);
BENCHMARK(PlainLoop)->Apply(AddCases);
// The captured unit becomes iUnit. Sharing AddCases with PlainLoop gives each row a counterpart
// with the same arguments.
BENCHMARK_CAPTURE(Equalizer, SSE2, EVectorUnit::kSSE2)->Apply(AddCases);
BENCHMARK_CAPTURE(Equalizer, AVX, EVectorUnit::kAVX)->Apply(AddCases);
BENCHMARK_CAPTURE(Equalizer, AVX512, EVectorUnit::kAVX512)->Apply(AddCases);

}  // namespace
