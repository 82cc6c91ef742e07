/*
 * Checks the building blocks that the filter's streaming is made of, each without a filter: sample
 * conversion, parameter ramps, block splitting, controller mapping, pending MIDI events and the
 * framing of saved state. They are plain functions and small classes, so the tests feed them
 * numbers and compare the results. The expected values concentrate on the edges, such as the last
 * frame of a block, values beyond a range, not-a-number samples and streams that end early.
 */
#include "Vireo/Math/ResponseCurves.h"
#include "VireoExt/DXPlugin/Logic/BlockSplitter.h"
#include "VireoExt/DXPlugin/Logic/ControllerMapping.h"
#include "VireoExt/DXPlugin/Logic/MidiEvents.h"
#include "VireoExt/DXPlugin/Logic/ParamsRamp.h"
#include "VireoExt/DXPlugin/Logic/PcmConversion.h"
#include "VireoExt/DXPlugin/Logic/StateFraming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

namespace VireoExt::DXPlugin {
namespace {

// 16-bit samples are divided by 32767, so full positive scale is exactly 1 and -32768 lands
// slightly below -1. On the way back it is limited to -1 and becomes -32767, so this one value
// does not survive a round trip. 8-bit samples are centred on 128 and divided by 127: 0 becomes
// -128/127 and returns as 1.
TEST(PcmConversion, ScalesAndLimitsAtTheEdges)
{
    const std::int16_t pcm16[] = {-32768, 0, 32767};
    float floats[3];
    ConvertPCMToFloat(16, pcm16, floats);
    EXPECT_FLOAT_EQ(floats[0], -32768.0f / 32767);
    EXPECT_EQ(floats[1], 0);
    EXPECT_EQ(floats[2], 1);
    std::int16_t back[3];
    ConvertFloatToPCM(16, floats, back);
    EXPECT_EQ(back[0], -32767);
    EXPECT_EQ(floats[0], -1) << "the limited value is written back";

    const std::uint8_t pcm8[] = {128, 255, 0};
    ConvertPCMToFloat(8, pcm8, floats);
    EXPECT_EQ(floats[0], 0);
    EXPECT_EQ(floats[1], 1);
    EXPECT_FLOAT_EQ(floats[2], -128.0f / 127);
    std::uint8_t back8[3];
    ConvertFloatToPCM(8, floats, back8);
    EXPECT_EQ(back8[0], 128);
    EXPECT_EQ(back8[1], 255);
    EXPECT_EQ(back8[2], 1);
}

// Not-a-number turns into silence, which is 0 in 16 bits but 128 in 8 bits. Infinity is limited
// like a loud sample.
TEST(PcmConversion, TurnsLoudAndBrokenSamplesIntoLimitsAndSilence)
{
    float samples[] = {1.5f, std::nanf(""), -std::numeric_limits<float>::infinity(), 0.5f};
    std::int16_t pcm[4];
    ConvertFloatToPCM(16, samples, pcm);
    EXPECT_EQ(pcm[0], 32767);
    EXPECT_EQ(samples[0], 1);
    EXPECT_EQ(pcm[1], 0);
    EXPECT_EQ(pcm[2], -32767);
    EXPECT_EQ(pcm[3], 16383) << "16383.5 is half a step, which goes toward zero";
    float again[] = {std::nanf("")};
    std::uint8_t byte = 0;
    ConvertFloatToPCM(8, again, &byte);
    EXPECT_EQ(byte, 128);
}

TEST(PcmConversion, SilenceIsEverySampleWithinOneTenBillionth)
{
    EXPECT_TRUE(IsSilent({}));
    const float quiet[] = {0.99e-10f, -0.99e-10f, 0};
    EXPECT_TRUE(IsSilent(quiet));
    const float audible[] = {0, 2e-10f};
    EXPECT_FALSE(IsSilent(audible));
    // Comparisons with not-a-number are false, so a broken sample cannot pass as lying within the
    // limit and the buffer counts as audible.
    const float broken[] = {std::nanf("")};
    EXPECT_FALSE(IsSilent(broken));
}

// Build keeps the previous block's values, so the order of the calls matters. The variations are
// filled in the order values, slopes, curvatures, and their count tells how much the block needs.
TEST(ParamsRamp, SetValueGlidesOverExactlyOneBlockAndThenSettles)
{
    Vireo::Audio::DSP::CParamsVariations variations(2);
    CParamsRamp ramp(2);
    SParamState states[2] = {{.value = 0, .held = true}, {.value = 0, .held = true}};
    // With no frames there is nothing to glide over; the call sets the values from which the next
    // block starts.
    ramp.Build(states, 0, variations);

    states[1].value = 1;
    // The slope is the change divided by the frames: (1 - 0) / 100 = 0.01.
    ramp.Build(states, 100, variations);
    EXPECT_EQ(variations.GetVariationsCount(), 2) << "values and slopes";
    EXPECT_EQ(variations.GetVariation(0)->GetValueAt(1), 0) << "starts at the previous value";
    EXPECT_FLOAT_EQ(variations.GetVariation(1)->GetValueAt(1), 0.01f) << "reaches the new value in 100 frames";
    EXPECT_EQ(variations.GetVariation(1)->GetValueAt(0), 0) << "the parameter that was not set stands still";

    ramp.Build(states, 100, variations);
    EXPECT_EQ(variations.GetVariationsCount(), 1) << "the block after a glide reports the target";
    EXPECT_EQ(variations.GetVariation(0)->GetValueAt(1), 1);
    ramp.Build(states, 100, variations);
    EXPECT_EQ(variations.GetVariationsCount(), 0);
    EXPECT_TRUE(ramp.IsAtRest());
    // The value equals the one at rest, so the slope alone has to wake the ramp.
    states[1] = {.value = 1, .slope = 0.001};
    ramp.Build(states, 100, variations);
    EXPECT_FALSE(ramp.IsAtRest()) << "an envelope that sets off from where the value stood moves it";
}

// These states are not held, so the ramp passes on the slope and curvature given instead of
// deriving a glide from the previous value.
TEST(ParamsRamp, EnvelopesBringTheirOwnSlopeAndCurvature)
{
    Vireo::Audio::DSP::CParamsVariations variations(1);
    CParamsRamp ramp(1);
    SParamState state{.value = 0.5f, .slope = 0.001};
    ramp.Build({&state, 1}, 64, variations);
    EXPECT_EQ(variations.GetVariationsCount(), 2) << "a slope brings values and slopes";
    EXPECT_EQ(variations.GetVariation(0)->GetValueAt(0), 0.5f) << "from the value at the part's start";
    state = {.value = 0.6f, .slope = 0.001, .curvature = 1e-6};
    ramp.Build({&state, 1}, 64, variations);
    EXPECT_EQ(variations.GetVariationsCount(), 3) << "a curvature brings curvatures too";
    // The slope and curvature are still set but must be ignored when the state is not rampable,
    // which leaves one entry, the values.
    state = {.value = 0.7f, .slope = 0.001, .curvature = 1e-6, .rampable = false};
    ramp.Build({&state, 1}, 64, variations);
    EXPECT_EQ(variations.GetVariationsCount(), 1) << "a sine segment holds";
}

// Each part is the absolute position, the frames already done and the frames in the part. The
// block covers 1000 to 1063. A point at its first frame must not make an empty part, equal points
// cut once, and 1064 already belongs to the next block. In the fourth case the parts add up to the
// block: 10 + 10 + 43 + 1 = 64.
TEST(BlockSplitter, CutsAtEachNewPointInsideTheBlock)
{
    using Parts = std::vector<std::tuple<std::int64_t, int, int>>;
    const struct {
        std::vector<std::int64_t> points;
        Parts parts;
    } cases[] = {
        {{}, {{1000, 0, 64}}},
        {{1000}, {{1000, 0, 64}}},
        {{1010, 1010}, {{1000, 0, 10}, {1010, 10, 54}}},
        {{1010, 1020, 1063}, {{1000, 0, 10}, {1010, 10, 10}, {1020, 20, 43}, {1063, 63, 1}}},
        {{1064}, {{1000, 0, 64}}},
    };
    for (const auto& test : cases) {
        Parts parts;
        EXPECT_TRUE(SplitBlock(1000, 64, test.points, [&](std::int64_t iPosition, int iDone, int iFrames) {
            parts.emplace_back(iPosition, iDone, iFrames);
            return true;
        }));
        EXPECT_EQ(parts, test.parts) << "points " << ::testing::PrintToString(test.points);
    }
    int calls = 0;
    const std::int64_t points[] = {1010};
    // The callback returns false on its first call, although a second part, from 1010 on, is still
    // to come.
    EXPECT_FALSE(SplitBlock(1000, 64, points, [&](std::int64_t, int, int) { return ++calls > 1; }));
    EXPECT_EQ(calls, 1) << "a failed part stops the walk";
}

TEST(ControllerMapping, MapsTheFullControllerRangeOntoTheSetting)
{
    const auto& linear = *Vireo::Math::GetResponseCurveFunctions(Vireo::Math::kCurveLinear).curve;
    EXPECT_EQ(ControllerToValue(127, 0, 1, linear), 1);
    EXPECT_EQ(ControllerToValue(0, -12, 12, linear), -12);
    // 127 steps have no exact middle: -12 + 24 * 64 / 127 is about 0.0945, not 0.
    EXPECT_NEAR(ControllerToValue(64, -12, 12, linear), 0.0945f, 1e-3);
    for (int code = 0; code < Vireo::Math::kResponseCurvesCount; ++code) {
        const auto& curve = *Vireo::Math::GetResponseCurveFunctions(code).curve;
        // Minimum and maximum are equal, so there is no range to divide by; the answer has to be 0
        // for each curve.
        EXPECT_EQ(ValueToController(0.3f, 2, 2, curve), 0) << code;
        EXPECT_EQ(ValueToController(30, -12, 12, curve), 127) << code;
        EXPECT_EQ(ValueToController(-30, -12, 12, curve), 0) << code;
    }
    // 0.5 * 127 = 63.5, which is rounded up here.
    EXPECT_EQ(ValueToController(0.5f, 0, 1, linear), 64);
    // Channel 16 does not fit in the four channel bits and leaves 0, so the status is 0xB0.
    // Controller 200 keeps its low seven bits, 72.
    const SShortMessage message = MakeControlChange(16, 200, 300);
    EXPECT_EQ(message.status, 0xB0);
    EXPECT_EQ(message.data1, 200 & 0x7F);
}

// The block covers the times 100 up to but not including 164. So 5 is late and is dropped, 100 and
// 163 are due, and 164 and 300 stay. The converter passed in maps each time to the same sample
// number.
TEST(MidiEvents, DueEventsLeaveTheQueueLateOnesAreDroppedFutureOnesWait)
{
    CPendingMIDIEvents pending;
    for (const std::int32_t time : {5, 100, 163, 164, 300})
        pending.Add({.hostTime = time, .status = 0xB0, .data1 = 1, .data2 = 2});
    std::vector<SPendingMIDIEvent> due;
    pending.TakeDue(
        100, 64, [](std::int32_t iTime) { return std::int64_t{iTime}; }, due);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].hostTime, 100);
    EXPECT_EQ(due[1].hostTime, 163);
    EXPECT_EQ(pending.GetCount(), 2) << "the event at the block end waits for the next block";
}

TEST(MidiEvents, HostRecordsCarryControlChangesOnly)
{
    std::uint8_t record[64] = {};
    // Channel 21 is cut to its low four bits, 5, which reappear in the status 0xB5 when the record
    // is read.
    WriteHostControlChange(1234, 21, 7, 100, record);
    EXPECT_EQ(record[SHostEventFields::kChannel], 21 & 0x0F);
    SPendingMIDIEvent event{};
    ASSERT_TRUE(ReadHostControlChange(record, event));
    EXPECT_EQ(event.hostTime, 1234);
    EXPECT_EQ(event.status, 0xB5);
    EXPECT_EQ(event.data1, 7);
    EXPECT_EQ(event.data2, 100);
    record[SHostEventFields::kKind] = 1;
    EXPECT_FALSE(ReadHostControlChange(record, event));
}

// A stream in memory that gives fewer bytes than asked for once it runs out, as a real one does at
// its end. largestRead notes what was requested, not what was delivered.
struct SByteStream {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    std::size_t largestRead = 0;
    FReadBytes Reader()
    {
        // The function keeps a pointer to this stream, so the stream has to outlive it and stay in
        // place.
        return [this](void* oBuffer, std::size_t iSize) {
            largestRead = std::max(largestRead, iSize);
            const std::size_t count = std::min(iSize, bytes.size() - position);
            // An empty vector may have a null data pointer, which memcpy must not be given even
            // for a size of 0.
            if (count)
                std::memcpy(oBuffer, bytes.data() + position, count);
            position += count;
            return count;
        };
    }
};

// A frame is a four-byte length, the text and a zero, and the length counts the zero. For these 21
// characters the length is 22 and the frame 26 bytes. The cuts therefore include a stream that
// ends inside the length and one that lacks just the final zero.
TEST(StateFraming, RoundTripsAndRefusesEveryCut)
{
    const std::string text = "<Preset version=\"1\"/>";
    const auto framed = FrameStateText(text);
    ASSERT_EQ(framed.size(), 4 + text.size() + 1);
    EXPECT_EQ(framed[0], text.size() + 1);
    EXPECT_EQ(framed.back(), 0);
    SByteStream whole{framed};
    EXPECT_EQ(ReadFramedStateText(whole.Reader()), text);
    for (std::size_t cut = 0; cut < framed.size(); ++cut) {
        SByteStream stream{std::vector<std::uint8_t>(framed.begin(), framed.begin() + cut)};
        EXPECT_FALSE(ReadFramedStateText(stream.Reader())) << cut;
    }
    SByteStream empty{{0, 0, 0, 0}};
    EXPECT_FALSE(ReadFramedStateText(empty.Reader()));
}

TEST(StateFraming, TrustsNoClaimedLengthAndNeedsNoFinalZero)
{
    // The length bytes stand lowest first and claim almost 4 GiB, while four bytes follow.
    // Reserving the claimed size in advance would be ruinous, so the reader has to go in steps and
    // give up when the data ends.
    SByteStream huge{{0xF0, 0xFF, 0xFF, 0xFF, '<', 'a', '/', '>'}};
    EXPECT_FALSE(ReadFramedStateText(huge.Reader()));
    EXPECT_LE(huge.largestRead, 64u * 1024) << "reads in bounded steps";
    // The length of 4 covers the text alone, so nothing is cut off. This differs from a frame that
    // counts a zero and then lacks it.
    SByteStream unterminated{{4, 0, 0, 0, '<', 'a', '/', '>'}};
    EXPECT_EQ(ReadFramedStateText(unterminated.Reader()), "<a/>");
    EXPECT_EQ(StateSizeMax(99) + 24, 178);
}

}  // namespace
}  // namespace VireoExt::DXPlugin
