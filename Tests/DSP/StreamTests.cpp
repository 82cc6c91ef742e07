#include "Tests/Support/AudioBlock.h"
#include "Vireo/Audio/DSP/Algorithm/CircularAudioBuffer.h"

#include <gtest/gtest.h>

namespace Vireo::Audio::DSP {
namespace {

using Samples = std::vector<float>;
using Testing::MakeStreams;

TEST(AudioStreams, CopyingAndClearingTouchOnlyTheirOwnChannels)
{
    Samples stereo = {1, 2, 3, 4, 5, 6};
    Samples mono = {7, 8, 9};
    CAudioStreams stereoStreams = MakeStreams(stereo, 2);
    CAudioStreams monoStreams = MakeStreams(mono, 1);

    CopyStreams(monoStreams, stereoStreams, 2);
    EXPECT_EQ(stereo, (Samples{7, 2, 8, 4, 5, 6}));
    ClearStream(stereoStreams[1]);
    EXPECT_EQ(stereo, (Samples{7, 0, 8, 0, 5, 0}));
    CopyStreams(stereoStreams, monoStreams, 3);
    EXPECT_EQ(mono, (Samples{7, 8, 5}));
}

TEST(AudioStreams, AStreamWithoutDataIsSilentAndCannotBeWritten)
{
    Samples samples = {1, 2, 3};
    CAudioStreams streams = MakeStreams(samples, 1);
    CEmptyStreams empty(1, 3);

    CopyStreams(streams, empty, 3);
    CopyStreams(empty, streams, 1);
    EXPECT_EQ(samples, (Samples{0, 2, 3}));
    CopyStream(CAudioStream(), streams[0], 2);
    EXPECT_EQ(samples, (Samples{0, 0, 3}));
}

TEST(CircularAudioBuffer, SizesArePowersOfTwoAndStartSilent)
{
    Algorithm::CCircularAudioBuffer ring;
    EXPECT_FALSE(ring.SetSize(0));
    for (auto [asked, size] : {std::pair{100, 128}, {1, 2}, {4, 4}}) {
        ASSERT_TRUE(ring.SetSize(asked));
        EXPECT_EQ(ring.GetSize(), size);
        for (int delay = 0; delay < size; ++delay)
            ASSERT_EQ(ring.Read(delay), 0);
        for (int i = 1; i <= 7; ++i)
            ring.Write(static_cast<float>(i));
    }

    EXPECT_TRUE(ring.EnsureSize(2));
    EXPECT_EQ(ring.Read(0), 7);
    EXPECT_EQ(ring.Read(3), 4);
    EXPECT_TRUE(ring.EnsureSize(5));
    EXPECT_EQ(ring.GetSize(), 8);
}

}  // namespace
}  // namespace Vireo::Audio::DSP
