#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/DXHarness/StreamHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace VireoExt::DXPlugin::Testing {
namespace {

using Vireo::Testing::MakeNoise;

/// "1.5 kHz", after "Bypass", "Gain" and four bands.
constexpr DWORD kBand = 6;
constexpr RefTime kSecond = 10'000'000;

/// The stereo equalizer streaming float blocks of one size, fed the same noise as any other road of that size.
class CRoad {
public:
    explicit CRoad(int iFrames)
        : mFrames(iFrames),
          mHarness(std::make_unique<PluginsFilters::CTesselEQStereo>(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32),
                   iFrames)
    {}

    CMediaParams& GetParams() { return *mHarness.GetPlug().GetMediaParams(); }

    /// The blocks' output, one after the other.
    std::vector<float> Push(int iBlocks)
    {
        std::vector<float> output;
        for (int n = 0; n < iBlocks; ++n) {
            const std::vector<float> input = MakeNoise(2 * mFrames, static_cast<std::uint32_t>(++mBlocks));
            EXPECT_EQ(mHarness.Push(input.data(), mFrames), S_OK);
            const std::vector<std::uint8_t>& bytes = mHarness.GetOutput();
            const std::size_t begin = output.size();
            output.resize(begin + bytes.size() / sizeof(float));
            std::memcpy(output.data() + begin, bytes.data(), bytes.size());
        }
        return output;
    }

    int GetBlocks() const { return mBlocks; }
    /// A time inside the block that is to come, a little after its start.
    RefTime GetNextBlockTime() const { return kSecond * (mBlocks * mFrames + mFrames / 3) / 44100; }

private:
    int mFrames;
    CStreamHarness mHarness;
    int mBlocks = 0;
};

/// How a host or a user takes an envelope away while it plays.
struct SFlush {
    const char* what;
    std::function<void(CMediaParams&, CRoad&)> make;
};

void FlushAll(CMediaParams& ioParams)
{
    EXPECT_EQ(
        ioParams.FlushEnvelope(kAllParams, std::numeric_limits<RefTime>::min(), std::numeric_limits<RefTime>::max()),
        S_OK);
}

const SFlush kFlushes[] = {
    {"the host flushes the whole time line", [](CMediaParams& ioParams, CRoad&) { FlushAll(ioParams); }},
    {"the host flushes the band's envelope from the start",
     [](CMediaParams& ioParams, CRoad&) { EXPECT_EQ(ioParams.FlushEnvelope(kBand, 0, 1000 * kSecond), S_OK); }},
    {"a gesture holds the band through the flush",
     [](CMediaParams& ioParams, CRoad& ioRoad) {
         DWORD band = kBand;
         float held = 3;
         ASSERT_EQ(ioParams.ParamsBeginCapture(&band, 1), S_OK);
         ASSERT_EQ(ioParams.ParamsChanged(&band, 1, &held), S_OK);
         // The envelope goes on underneath while the gesture holds the band.
         ioRoad.Push(3);
         FlushAll(ioParams);
         ioRoad.Push(2);
         ASSERT_EQ(ioParams.ParamsEndCapture(&band, 1), S_OK);
     }},
};

// A band rising 0 to 12 dB over two seconds: once its envelope is gone, the band stays at the value reached and every
// block after that sounds as an equalizer that was always there.
TEST(Automation, AFlushedEnvelopeLeavesTheSteadyEqualizerOfTheValueReached)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (const int frames : {64, 100, 441, 512, 1023}) {
        for (const SFlush& flush : kFlushes) {
            const std::string where = std::string(flush.what) + ", " + std::to_string(frames) + " frames";
            CRoad road(frames);
            CMediaParams& params = road.GetParams();
            road.Push(2);
            SEnvelopeSegment rise{
                road.GetNextBlockTime(), road.GetNextBlockTime() + 2 * kSecond, 0, 12, kCurveLinear, 0};
            ASSERT_EQ(params.AddEnvelope(kBand, 1, &rise), S_OK);
            road.Push(6);
            flush.make(params, road);
            float left = 0;
            ASSERT_EQ(params.GetParam(kBand, &left), S_OK);
            ASSERT_GT(left, 0.01f) << where;
            ASSERT_LT(left, 12) << where;

            // The same noise through an equalizer set to that value from the start.
            CRoad steady(frames);
            ASSERT_EQ(steady.GetParams().SetParam(kBand, left), S_OK);
            steady.Push(road.GetBlocks());
            const std::vector<float> expected = steady.Push(6);
            const std::vector<float> actual = road.Push(6);
            EXPECT_TRUE(Vireo::Testing::HaveSameBits(actual, expected)) << where;
        }
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
