#pragma once

// Each file that includes this is compiled for another instruction set. Hence the unnamed namespace, and no other
// include, not even a standard one: of an inline function that several files share, the linker keeps any one copy, and
// the copy with AVX instructions would crash a machine without them.
#include "Vireo/Audio/DSP/Algorithm/Fir/Loops.h"

namespace Vireo::Audio::DSP::Algorithm::Fir {
namespace {

/// Those of the unit that the including file is compiled for.
#if defined(__AVX512F__)
constexpr unsigned kRegisterBytes = 64;
#elif defined(__AVX__)
constexpr unsigned kRegisterBytes = 32;
#else
constexpr unsigned kRegisterBytes = 16;
#endif

/// One sum is a chain of additions, each waiting for the last, so a tile of several vectors is summed side by side.
/// 32-bit code has only eight registers for them and their operands.
constexpr int kTileVectors = sizeof(void*) == 8 ? 8 : 4;
/// A ramp's tiles also hold the weights and steps of the taps that they work on side by side. With sixteen registers,
/// four vectors of four taps ran a quarter faster than eight vectors of one. With eight, four vectors of one tap fit
/// SSE2 best; AVX needs more registers for its stairs, and there two vectors of two taps ran 5 % faster in stereo and
/// 20 % in mono than four of one, which spill.
constexpr bool kSixteenRegisters = sizeof(void*) == 8;
constexpr bool kNarrowRampTiles = !kSixteenRegisters && kRegisterBytes == 32;

/// The shape of a ramp's tiles: so many vectors of outputs, over so many taps at once.
struct SRampTiles {
    int vectors;
    int taps;
};
constexpr SRampTiles kRampTiles = {kNarrowRampTiles ? 2 : 4, kSixteenRegisters ? 4 : kNarrowRampTiles ? 2 : 1};

/// The FIR sums over vectors of consecutive interleaved samples: each lane is one output of one channel. The tests
/// choose the ramp's tiles themselves, to run those of another unit.
template <class TVector, int kChannels, SRampTiles kTiles = kRampTiles>
class TVectorLoops {
public:
    static void Sum(SChunk iChunk, float* oSums)
    {
        ForEachTile(iChunk.frames, [&]<int kVectors>(int iFirstFrame) {
            const int first = iFirstFrame * kChannels;
            if constexpr (kVectors == 1)
                SumVector(iChunk, iChunk.samples + first, oSums + first);
            else
                SumPairs<kVectors / 2>(iChunk, iChunk.samples + first, oSums + first);
        });
    }

    template <int kLead>
    static void SumRamp(SChunk iChunk, const float* iKernelStep, float* oSums)
    {
        ForEachTile<kTiles.vectors>(iChunk.frames, [&]<int kVectors>(int iFirstFrame) {
            const int first = iFirstFrame * kChannels;
            SumRampTile<kVectors, kLead>(iChunk, iKernelStep, iChunk.samples + first, oSums + first);
            const int frames = Min(kVectors * kFrames, iChunk.frames - iFirstFrame);
            StepKernel(iChunk, iKernelStep, (frames + kLead) / 2);
        });
    }

    static void Scale(const float* iSums, float iGain, float* oOutput, int iCount)
    {
        int i = 0;
        for (; i + kLanes <= iCount; i += kLanes)
            Store(Load(iSums + i) * iGain, oOutput + i);
        for (; i < iCount; ++i)
            oOutput[i] = iSums[i] * iGain;
    }

private:
    static constexpr int kLanes = sizeof(TVector) / sizeof(float);
    /// In one vector.
    static constexpr int kFrames = kLanes / kChannels;
    static_assert(kLanes <= kMaxLanes && kFrames % 2 == 0);

    static int Min(int iLeft, int iRight) { return iLeft < iRight ? iLeft : iRight; }

    static TVector Load(const float* iSource)
    {
        TVector vector;
        __builtin_memcpy(&vector, iSource, sizeof vector);
        return vector;
    }

    static void Store(TVector iVector, float* oDestination)
    {
        __builtin_memcpy(oDestination, &iVector, sizeof iVector);
    }

    /// Keeps a vector in a register; left alone, the compiler would load it again for its second use. A vector twice
    /// as wide as the unit's registers, which only the tests build, is kept in two.
    static void Pin(TVector& ioVector)
    {
        if constexpr (sizeof(TVector) <= kRegisterBytes) {
            asm("" : "+v"(ioVector));
        } else {
            static_assert(sizeof(TVector) == 2 * kRegisterBytes);
            using THalf [[gnu::vector_size(sizeof(TVector) / 2)]] = float;
            THalf halves[2];
            __builtin_memcpy(halves, &ioVector, sizeof halves);
            asm("" : "+v"(halves[0]), "+v"(halves[1]));
            __builtin_memcpy(&ioVector, halves, sizeof halves);
        }
    }

    /// Covers the frames with full tiles, then the rest with ever smaller ones. The last vector may overhang.
    template <int kVectors = kTileVectors, class TTile>
    static void ForEachTile(int iFrames, const TTile& iTile, int iFirstFrame = 0)
    {
        for (; iFrames - iFirstFrame > (kVectors - 1) * kFrames; iFirstFrame += kVectors * kFrames)
            iTile.template operator()<kVectors>(iFirstFrame);
        if constexpr (kVectors > 1)
            ForEachTile<kVectors / 2>(iFrames, iTile, iFirstFrame);
    }

    /// The whole idea. SumPairs does the same for several vectors, with fewer loads.
    static void SumVector(SChunk iChunk, const float* iSamples, float* oSums)
    {
        TVector sum = {};
        for (int tap = iChunk.taps - 1; tap >= 0; --tap, iSamples += kChannels)
            sum += Load(iSamples) * iChunk.kernel[tap];
        Store(sum, oSums);
    }

    /// Unaligned loads cost more than the arithmetic. But the samples that a vector of outputs needs for one tap are
    /// those that the vector before it needs kFrames taps later: with that head start, one load serves both.
    template <int kPairs>
    static void SumPairs(SChunk iChunk, const float* iSamples, float* oSums)
    {
        TVector leaders[kPairs] = {};
        TVector followers[kPairs] = {};
        const auto load = [&](int iPair) { return Load(iSamples + 2 * iPair * kLanes); };
        const int headStart = Min(kFrames, iChunk.taps);
        const float* const followersStart = iSamples + kLanes;

        int tap = iChunk.taps - 1;
        for (; tap >= iChunk.taps - headStart; --tap, iSamples += kChannels) {
#pragma GCC unroll 8
            for (int pair = 0; pair < kPairs; ++pair)
                leaders[pair] += load(pair) * iChunk.kernel[tap];
        }
#pragma GCC unroll 4
        for (iSamples = followersStart; tap >= 0; --tap, iSamples += kChannels) {
#pragma GCC unroll 8
            for (int pair = 0; pair < kPairs; ++pair) {
                TVector samples = load(pair);
                Pin(samples);
                leaders[pair] += samples * iChunk.kernel[tap];
                followers[pair] += samples * iChunk.kernel[tap + kFrames];
            }
        }
        for (tap = headStart - 1; tap >= 0; --tap, iSamples += kChannels) {
#pragma GCC unroll 8
            for (int pair = 0; pair < kPairs; ++pair)
                followers[pair] += load(pair) * iChunk.kernel[tap];
        }

#pragma GCC unroll 8
        for (int pair = 0; pair < kPairs; ++pair) {
            Store(leaders[pair], oSums + 2 * pair * kLanes);
            Store(followers[pair], oSums + (2 * pair + 1) * kLanes);
        }
    }

    /// In a ramp, a tap's weight differs from lane to lane. Every step rounds, so n steps are not n times one step:
    /// each lane takes its own steps one by one, and arrives at the very weight that the plain loop has for its frame.
    /// Those steps make a chain of additions through the vectors of a tile, for every tap; the chains of a few taps are
    /// run side by side, as the sums are.
    template <int kVectors, int kLead>
    static void SumRampTile(SChunk iChunk, const float* iKernelStep, const float* iSamples, float* oSums)
    {
        // Stair n is 1 in the lanes that are more than n steps ahead of lane 0, and 0 in the others.
        constexpr int kStairs = (kFrames - 1 + kLead) / 2;
        TVector stairs[kFrames / 2] = {};
        for (int stair = 0; stair < kStairs; ++stair) {
            for (int lane = 0; lane < kLanes; ++lane)
                stairs[stair][lane] = (lane / kChannels + kLead) / 2 > stair;
        }

        TVector sums[kVectors] = {};
        int tap = iChunk.taps - 1;
        for (; tap >= kTiles.taps - 1; tap -= kTiles.taps, iSamples += kTiles.taps * kChannels)
            AddRampTaps<kVectors, kTiles.taps, kStairs>(iChunk, iKernelStep, tap, stairs, iSamples, sums);
        for (; tap >= 0; --tap, iSamples += kChannels)
            AddRampTaps<kVectors, 1, kStairs>(iChunk, iKernelStep, tap, stairs, iSamples, sums);

#pragma GCC unroll 8
        for (int vector = 0; vector < kVectors; ++vector)
            Store(sums[vector], oSums + vector * kLanes);
    }

    /// Adds taps iTap, iTap - 1 and so on, kTaps of them, to the sums of a tile.
    template <int kVectors, int kTaps, int kStairs>
    static void AddRampTaps(SChunk iChunk, const float* iKernelStep, int iTap, const TVector* iStairs,
                            const float* iSamples, TVector* ioSums)
    {
        TVector weights[kTaps];
        float steps[kTaps];
#pragma GCC unroll 8
        for (int i = 0; i < kTaps; ++i) {
            steps[i] = iKernelStep[iTap - i];
            // Subtracting zero copies a number into all lanes.
            weights[i] = iChunk.kernel[iTap - i] - TVector{};
#pragma GCC unroll 8
            for (int stair = 0; stair < kStairs; ++stair)
                weights[i] += iStairs[stair] * steps[i];
        }
#pragma GCC unroll 8
        for (int vector = 0; vector < kVectors; ++vector) {
#pragma GCC unroll 8
            for (int i = 0; i < kTaps; ++i) {
                ioSums[vector] += Load(iSamples + i * kChannels + vector * kLanes) * weights[i];
#pragma GCC unroll 8
                for (int step = 0; step < kFrames / 2; ++step)
                    weights[i] += steps[i];
            }
        }
    }

    static void StepKernel(SChunk ioChunk, const float* iKernelStep, int iSteps)
    {
        for (int tap = 0; tap < ioChunk.taps; tap += kLanes) {
            const TVector step = Load(iKernelStep + tap);
            TVector weights = Load(ioChunk.kernel + tap);
#pragma GCC unroll 8
            for (int i = 0; i < iSteps; ++i)
                weights += step;
            Store(weights, ioChunk.kernel + tap);
        }
    }
};

template <class TVector, SRampTiles kTiles = kRampTiles>
constexpr SLoops MakeLoops()
{
    using Mono = TVectorLoops<TVector, 1, kTiles>;
    using Stereo = TVectorLoops<TVector, 2, kTiles>;
    return {
        .sum = [](SChunk iChunk, float* oSums) { (iChunk.channels == 1 ? Mono::Sum : Stereo::Sum)(iChunk, oSums); },
        .sumRamp =
            [](SChunk iChunk, SRamp iRamp, float* oSums) {
                constexpr decltype(&Mono::template SumRamp<0>) kByChannelsAndLead[2][2] = {
                    {Mono::template SumRamp<0>, Mono::template SumRamp<1>},
                    {Stereo::template SumRamp<0>, Stereo::template SumRamp<1>},
                };
                kByChannelsAndLead[iChunk.channels - 1][iRamp.lead](iChunk, iRamp.kernelStep, oSums);
            },
        // The channels do not matter to a plain product.
        .scale = Mono::Scale,
    };
}

}  // namespace
}  // namespace Vireo::Audio::DSP::Algorithm::Fir
