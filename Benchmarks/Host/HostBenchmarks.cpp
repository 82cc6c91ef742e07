// A stereo float block through the filter object's IMemInputPin::Receive, as a host's graph sends it, beside the plain
// FIR loop that filters the same block. On a busy machine run it with --benchmark_repetitions=9
// --benchmark_enable_random_interleaving and compare the "best" rows.

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/DXHarness/StreamHarness.h"
#include "Tests/Support/PlainFir.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <algorithm>

namespace {

using namespace VireoExt::DXPlugin;
using namespace Vireo::Testing;
using Vireo::Audio::DSP::Algorithm::EVectorUnit;

constexpr int kChannels = 2;

void ReportTimePerFrame(benchmark::State& ioState, int iFrames)
{
    using benchmark::Counter;
    ioState.counters["per_frame"] = Counter(iFrames, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void PlainLoop(benchmark::State& ioState)
{
    const int frames = static_cast<int>(ioState.range(0));
    const int taps = 2 * PluginsFilters::ChooseBinsCount(44100);
    const std::vector<float> input = MakeNoise(frames * kChannels);
    CPlainFir fir(kChannels, MakeNoise(taps, 3));
    std::vector<float> samples;
    for (auto _ : ioState) {
        samples = input;
        fir.Process(samples, 1);
    }
    ReportTimePerFrame(ioState, frames);
}

/// How a band moves: not at all, set to a new gain before every block, or by the host's automation envelope, which
/// the blocks follow. Moving, every block glides between two kernels.
enum EMoving { kStill, kSet, kEnveloped };

void Receive(benchmark::State& ioState, EVectorUnit iUnit)
{
    if (iUnit > Vireo::Audio::DSP::Algorithm::GetWidestVectorUnit()) {
        ioState.SkipWithError("This machine does not have the vector unit.");
        return;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int frames = static_cast<int>(ioState.range(0));
    const auto moving = static_cast<EMoving>(ioState.range(1));
    const WAVEFORMATEX format = Testing::MakeWaveFormat(kChannels, 32);
    Testing::CStreamHarness harness(std::make_unique<PluginsFilters::CTesselEQStereo>(iUnit), format, format, frames);
    CMediaParams* params = harness.GetPlug().GetMediaParams();
    if (moving == kEnveloped) {
        SEnvelopeSegment sweep{0, 3600 * 10'000'000LL, -12, 12, kCurveLinear, 0};
        params->AddEnvelope(5, 1, &sweep);
    }
    const std::vector<float> input = MakeNoise(frames * kChannels);
    float gain = 0;
    for (auto _ : ioState) {
        if (moving == kSet) {
            gain = gain == 0 ? 3.0f : 0.0f;
            params->SetParam(5, gain);
        }
        harness.Push(input.data(), frames);
    }
    ReportTimePerFrame(ioState, frames);
}

void AddCases(benchmark::internal::Benchmark* ioBenchmark)
{
    ioBenchmark->ArgNames({"frames", "moving"})
        ->ArgsProduct({{512, 64}, {kStill, kSet, kEnveloped}})
        ->ComputeStatistics("best", [](const std::vector<double>& iTimes) { return std::ranges::min(iTimes); });
}

BENCHMARK(PlainLoop)
    ->ArgNames({"frames"})
    ->Args({512})
    ->Args({64})
    ->ComputeStatistics("best", [](const std::vector<double>& iTimes) { return std::ranges::min(iTimes); });
BENCHMARK_CAPTURE(Receive, SSE2, EVectorUnit::kSSE2)->Apply(AddCases);
BENCHMARK_CAPTURE(Receive, AVX, EVectorUnit::kAVX)->Apply(AddCases);
BENCHMARK_CAPTURE(Receive, AVX512, EVectorUnit::kAVX512)->Apply(AddCases);

}  // namespace
