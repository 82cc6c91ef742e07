#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/DXHarness/StreamHarness.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace VireoExt::DXPlugin::Testing {
namespace {

using Vireo::Testing::MakeNoise;

TEST(Processor, ZeroNonFiniteMatchesAPlainLoopAtEveryPositionAndLength)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float nonFinite[] = {
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::signaling_NaN(),
        std::bit_cast<float>(0x7FFFFFFFu),
        kInfinity,
        -kInfinity,
    };
    // Finite samples whose bits must come through: the extremes, a subnormal and a negative zero.
    const float finite[] = {0.25f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -1.5e-38f,
                            1.0f};
    const auto oracle = [](std::vector<float> iSamples) {
        for (float& sample : iSamples)
            if (!std::isfinite(sample))
                sample = 0;
        return iSamples;
    };
    // Lengths around the groups of four and sixteen, each also from an address that is not a multiple of 16 bytes.
    const int lengths[] = {0, 1, 3, 4, 5, 15, 16, 17, 19, 31, 32, 33, 47, 64, 1031};
    for (const int length : lengths) {
        for (const int offset : {0, 1, 3}) {
            for (int position = 0; position < length; ++position) {
                for (const float value : nonFinite) {
                    // A NaN guards each end, to show that nothing beyond the span is read into the result or written.
                    std::vector<float> buffer(offset + length + 1, std::numeric_limits<float>::quiet_NaN());
                    for (int i = 0; i < length; ++i)
                        buffer[offset + i] = finite[i % std::size(finite)];
                    buffer[offset + position] = value;
                    // A second one in the same group of sixteen, so that a group is mended as a whole.
                    buffer[offset + (position ^ 5) % length] = -value;
                    const std::vector<float> expected =
                        oracle({buffer.begin() + offset, buffer.begin() + offset + length});

                    ZeroNonFinite({buffer.data() + offset, static_cast<std::size_t>(length)});
                    ASSERT_TRUE(Vireo::Testing::HaveSameBits({buffer.data() + offset, expected.size()}, expected))
                        << "length " << length << ", offset " << offset << ", position " << position << ", value "
                        << value;
                    for (int i = 0; i < offset; ++i)
                        ASSERT_TRUE(std::isnan(buffer[i]));
                    ASSERT_TRUE(std::isnan(buffer.back())) << "length " << length << ", offset " << offset;
                }
            }
        }
    }
}

/// The equalizer streaming float blocks of noise, 64 frames unless told otherwise, with their output kept block by
/// block.
class CEqualizerRoad {
public:
    explicit CEqualizerRoad(int iRate = 44100, int iFrames = kFrames,
                            std::unique_ptr<PluginsFilters::CTesselEQStereo> iEqualizer = nullptr)
        : mHarness(iEqualizer ? std::move(iEqualizer) : std::make_unique<PluginsFilters::CTesselEQStereo>(),
                   MakeWaveFormat(2, 32, iRate), MakeWaveFormat(2, 32, iRate), iFrames),
          mFrames(iFrames)
    {}

    CDXPlug& GetPlug() { return mHarness.GetPlug(); }

    CMediaParams& GetParams() { return *mHarness.GetPlug().GetMediaParams(); }
    /// While a scope of it lives, a state is being applied.
    Vireo::Audio::Plugin::CParamsApplication& GetApplication()
    {
        return mHarness.GetPlug().GetCore().GetParamsApplication();
    }

    /// What the blocks did beside filtering.
    struct SWork {
        unsigned envelopeReads;
        unsigned variationsBuilds;
    };

    SWork Push(int iBlocks)
    {
        const auto count = [&] {
            return SWork{GetParams().GetEnvelopeReads(), mHarness.GetPlug().GetVariationsBuildCount()};
        };
        const SWork before = count();
        for (int n = 0; n < iBlocks; ++n) {
            const std::vector<float> input = MakeNoise(2 * mFrames, static_cast<std::uint32_t>(mOutputs.size() + 1));
            EXPECT_EQ(mHarness.Push(input.data(), mFrames), S_OK);
            mOutputs.push_back(mHarness.GetOutput());
        }
        const SWork after = count();
        return {after.envelopeReads - before.envelopeReads, after.variationsBuilds - before.variationsBuilds};
    }

    const std::vector<std::vector<std::uint8_t>>& GetOutputs() const { return mOutputs; }

    static constexpr int kFrames = 64;

private:
    CStreamHarness mHarness;
    int mFrames;
    std::vector<std::vector<std::uint8_t>> mOutputs;
};

/// A linear segment over the given time, in reference units.
SEnvelopeSegment MakeSegment(RefTime iStart, RefTime iEnd, float iFrom, float iTo)
{
    return {iStart, iEnd, iFrom, iTo, kCurveLinear, 0};
}

constexpr RefTime kBlockTime = 10'000'000LL * CEqualizerRoad::kFrames / 44100;
/// Far beyond any block of these tests.
constexpr RefTime kLater = 10'000'000LL * 3600;

/// "Bypass" and the equalizer's eleven inputs.
constexpr unsigned kStates = 12;

struct SChange {
    const char* what;
    std::function<void(CMediaParams&)> make;
    /// The states that it changes.
    unsigned changed;
};

/// The changes from outside the audio road that may move what it reads.
const SChange kChanges[] = {
    {"a value set", [](CMediaParams& ioParams) { ioParams.SetParam(5, 6); }, 1},
    {"the same value set again", [](CMediaParams& ioParams) { ioParams.SetParam(5, 6); }, 1},
    {"a capture begun",
     [](CMediaParams& ioParams) {
         DWORD index = 5;
         ioParams.ParamsBeginCapture(&index, 1);
     },
     1},
    {"a value set while captured", [](CMediaParams& ioParams) { ioParams.SetParam(5, -3); }, 1},
    {"a capture ended",
     [](CMediaParams& ioParams) {
         DWORD index = 5;
         ioParams.ParamsEndCapture(&index, 1);
     },
     1},
    {"two values set",
     [](CMediaParams& ioParams) {
         ioParams.SetParam(2, 1);
         ioParams.SetParam(11, 1);
     },
     2},
    {"a flush of envelopes that hold nothing",
     [](CMediaParams& ioParams) { ioParams.FlushEnvelope(kAllParams, 0, kLater); }, kStates},
    {"a segment added and flushed again",
     [](CMediaParams& ioParams) {
         SEnvelopeSegment segment = MakeSegment(kLater, kLater + 1000, -6, 6);
         ioParams.AddEnvelope(7, 1, &segment);
         ioParams.FlushEnvelope(7, kLater - 1, kLater + 1000);
     },
     1},
    {"bypass on", [](CMediaParams& ioParams) { ioParams.SetParam(0, 1); }, 1},
    {"bypass off", [](CMediaParams& ioParams) { ioParams.SetParam(0, 0); }, 1},
};

TEST(Processor, AtRestTheRoadReadsNoEnvelopeAndAnyChangeReachesTheNextBlock)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CEqualizerRoad road;
    ASSERT_EQ(road.GetParams().GetCount(), static_cast<int>(kStates));
    const auto expectAtRest = [&](const std::string& iAfter) {
        const CEqualizerRoad::SWork work = road.Push(8);
        EXPECT_EQ(work.envelopeReads, 0u) << "at rest " << iAfter;
        EXPECT_EQ(work.variationsBuilds, 0u) << "at rest " << iAfter;
    };
    const auto expectRead = [&](unsigned iReads, const std::string& iAfter) {
        const CEqualizerRoad::SWork work = road.Push(1);
        EXPECT_EQ(work.envelopeReads, iReads) << "the block " << iAfter;
        EXPECT_EQ(work.variationsBuilds, 1u) << "the block " << iAfter;
    };
    road.Push(3);
    expectAtRest("from the start");
    for (const SChange& change : kChanges) {
        change.make(road.GetParams());
        expectRead(change.changed, std::string("after ") + change.what + " reads what it changed");
        // A glide takes one block, and the one after it tells the filter where it ended.
        road.Push(2);
        expectAtRest(std::string("again after ") + change.what);
    }

    // A segment, even one that no block has reached, has its envelope read at every block: its change points, its
    // value and its state.
    SEnvelopeSegment segment = MakeSegment(kLater, kLater + 1000, -6, 6);
    ASSERT_EQ(road.GetParams().AddEnvelope(3, 1, &segment), S_OK);
    for (int n = 0; n < 4; ++n)
        expectRead(3, "with a segment, " + std::to_string(n));
    ASSERT_EQ(road.GetParams().FlushEnvelope(kAllParams, 0, std::numeric_limits<RefTime>::max()), S_OK);
    expectRead(kStates, "after a flush of all");
    road.Push(2);
    expectAtRest("once the segments are gone");

    // An envelope flushed while it plays leaves its parameter still, even one that a gesture held through the flush.
    for (const bool held : {false, true}) {
        const std::string after = held ? "a flush under a gesture" : "a flush";
        const RefTime now = kBlockTime * static_cast<RefTime>(road.GetOutputs().size());
        SEnvelopeSegment rise = MakeSegment(now, now + kLater, -12, 12);
        ASSERT_EQ(road.GetParams().AddEnvelope(3, 1, &rise), S_OK);
        road.Push(3);
        DWORD index = 3;
        if (held)
            road.GetParams().ParamsBeginCapture(&index, 1);
        ASSERT_EQ(road.GetParams().FlushEnvelope(3, 0, std::numeric_limits<RefTime>::max()), S_OK);
        if (held)
            road.GetParams().ParamsEndCapture(&index, 1);
        road.Push(2);
        expectAtRest("after " + after);
    }
}

TEST(Processor, ARoadThatSkipsWhatDidNotChangeSoundsAsOneThatReadsEveryBlock)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Every parameter of the second road holds a segment beyond every block and every flush of the changes: it reads
    // every state at every block and never rests, and those segments move nothing.
    CEqualizerRoad skipping;
    CEqualizerRoad reading;
    SEnvelopeSegment unreached = MakeSegment(2 * kLater, 2 * kLater + 1000, 0, 0);
    ASSERT_EQ(reading.GetParams().AddEnvelope(kAllParams, 1, &unreached), S_OK);

    const auto both = [&](const std::function<void(CMediaParams&)>& iChange) {
        iChange(skipping.GetParams());
        iChange(reading.GetParams());
    };
    const auto push = [&](int iBlocks) {
        skipping.Push(iBlocks);
        EXPECT_GE(reading.Push(iBlocks).envelopeReads, iBlocks * kStates);
    };
    push(4);
    for (const SChange& change : kChanges) {
        both(change.make);
        push(5);
    }
    // An envelope that plays, then flushed halfway through its segment.
    const RefTime now =
        10'000'000LL * CEqualizerRoad::kFrames * static_cast<RefTime>(skipping.GetOutputs().size()) / 44100;
    both([&](CMediaParams& ioParams) {
        SEnvelopeSegment segment = MakeSegment(now + kBlockTime / 2, now + 6 * kBlockTime, -12, 12);
        ioParams.AddEnvelope(4, 1, &segment);
    });
    push(3);
    both([](CMediaParams& ioParams) { ioParams.FlushEnvelope(4, 0, kLater); });
    push(6);

    ASSERT_EQ(skipping.GetOutputs().size(), reading.GetOutputs().size());
    for (std::size_t block = 0; block < skipping.GetOutputs().size(); ++block)
        EXPECT_EQ(skipping.GetOutputs()[block], reading.GetOutputs()[block]) << "block " << block;
}

/// The equalizer, keeping the variations that each part of a block gives it.
class CRecordingEqualizer final : public PluginsFilters::CTesselEQStereo {
public:
    struct SPart {
        int frames;
        int orders;
        /// Each order's terms.
        std::vector<std::vector<float>> terms;

        /// Where the series stands at the end of the part, in single precision and in the order in which the
        /// equalizer evaluates it for the kernel that it ramps to.
        float GetEnd(int iParam) const
        {
            float value = 0;
            float weight = 1;
            for (int order = 0; order < orders; ++order) {
                value += terms[order][iParam] * weight;
                weight = weight * static_cast<float>(frames) / static_cast<float>(order + 1);
            }
            return value;
        }
    };

    explicit CRecordingEqualizer(std::vector<SPart>& oParts) : mParts(oParts) {}

    void Process(const Vireo::Audio::DSP::IConstAudioStreams& iInputs, Vireo::Audio::DSP::IAudioStreams& oOutputs,
                 int iFrames, const Vireo::Audio::DSP::IParamsVariations* iVariations) override
    {
        SPart part{iFrames, Vireo::Audio::DSP::CountOrders(iVariations), {}};
        for (int order = 0; order < part.orders; ++order) {
            const auto& terms = *iVariations->GetVariation(order);
            part.terms.emplace_back(terms.GetCount());
            for (int i = 0; i < terms.GetCount(); ++i)
                part.terms.back()[i] = terms.GetValueAt(i);
        }
        mParts.push_back(std::move(part));
        CTesselEQStereo::Process(iInputs, oOutputs, iFrames, iVariations);
    }

private:
    std::vector<SPart>& mParts;
};

TEST(Processor, ABlockThatMeetsAStateBeingAppliedStandsWhereTheLastPartEnded)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The gain and a band move in one block, at rates and in block sizes where a part's end is a rounding, then two
    // blocks meet a state being applied. The first of them carries, bit for bit, the values that the equalizer ramped
    // to, or a glide's target, where it settles; the second changes nothing. Both sound as an equalizer that stood at
    // those values all along, also when the filter paused and ran again between.
    constexpr int kMovingBlock = 4;
    constexpr int kMoved[] = {1, 4};
    const auto segment = [](std::uint32_t iCurve) {
        return [iCurve](CMediaParams& ioParams, RefTime iStart) {
            SEnvelopeSegment rise{iStart, iStart + 10'000'000, 2, 10, iCurve, 0};
            ioParams.AddEnvelope(1, 1, &rise);
            ioParams.AddEnvelope(4, 1, &rise);
        };
    };
    const struct {
        const char* what;
        std::function<void(CMediaParams&, RefTime)> move;
        /// Set values glide to their targets.
        std::optional<float> target;
    } cases[] = {
        {"a set value",
         [](CMediaParams& ioParams, RefTime) {
             ioParams.SetParam(1, 8.3f);
             ioParams.SetParam(4, 8.3f);
         },
         8.3f},
        {"a linear segment", segment(kCurveLinear), {}},
        {"a square segment", segment(kCurveSquare), {}},
        {"an inverse square segment", segment(kCurveInverseSquare), {}},
        {"a sine segment", segment(kCurveSine), {}},
    };
    for (const auto& test : cases) {
        for (const int rate : {32768, 44100, 48000}) {
            for (const int frames : {64, 63, 37}) {
                for (const bool pause : {false, true}) {
                    const std::string where = std::string(test.what) + " at " + std::to_string(rate) + " Hz in " +
                                              std::to_string(frames) + " frames" + (pause ? ", paused between" : "");
                    std::vector<CRecordingEqualizer::SPart> parts;
                    CEqualizerRoad moving(rate, frames, std::make_unique<CRecordingEqualizer>(parts));
                    moving.Push(kMovingBlock);
                    test.move(moving.GetParams(), SamplesToRefTime(std::int64_t{kMovingBlock} * frames, rate));
                    moving.Push(1);
                    if (pause) {
                        ASSERT_EQ(moving.GetPlug().Pause(), S_OK);
                        ASSERT_EQ(moving.GetPlug().Run(0), S_OK);
                    }
                    {
                        const Vireo::Audio::Plugin::CParamsApplication::CScope applying(moving.GetApplication());
                        moving.Push(2);
                    }
                    ASSERT_EQ(parts.size(), kMovingBlock + 3u) << where;
                    const CRecordingEqualizer::SPart& moved = parts[kMovingBlock];
                    const CRecordingEqualizer::SPart& frozen = parts[kMovingBlock + 1];
                    // After a part that moved the block says where it stands; after one that stood, as across a
                    // sine, it may say nothing.
                    ASSERT_LE(frozen.orders, 1) << where;
                    ASSERT_TRUE(frozen.orders == 1 || moved.orders <= 1) << where;
                    EXPECT_EQ(parts[kMovingBlock + 2].orders, 0) << where << ": the second block stays put";

                    CEqualizerRoad standing(rate, frames);
                    for (const int param : kMoved) {
                        // The media parameters count "Bypass" first.
                        const int input = param - 1;
                        const float reached = test.target ? *test.target : moved.GetEnd(input);
                        const float stands = frozen.orders == 1 ? frozen.terms[0][input] : moved.GetEnd(input);
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(stands), std::bit_cast<std::uint32_t>(reached))
                            << where << ", parameter " << param << ": " << stands << " for " << reached;
                        standing.GetParams().SetParam(param, reached);
                    }
                    standing.Push(kMovingBlock + 3);
                    for (int block = kMovingBlock + 1; block < kMovingBlock + 3; ++block)
                        EXPECT_TRUE(moving.GetOutputs()[block] == standing.GetOutputs()[block])
                            << where << ", block " << block;
                }
            }
        }
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
