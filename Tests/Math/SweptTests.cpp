/*
 * Tests histories that are written as points in time and read backwards from the newest one.
 * Points go into a ring whose size is a power of two, and a read at time 0 means the newest point,
 * with negative times lying before it. Reads between points interpolate, and reads at or before
 * the oldest point give the default. The same behaviour is checked for numbers and for whole
 * curves, along with loading inconsistent data.
 */
#include "Tests/Math/Storage.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/SweptFunctions.h"

#include <climits>
#include <cmath>

using namespace Vireo::Math;
using namespace Vireo::Testing;

namespace {

// Gives the values 10, 20 and 30 at the times 0, 1 and 2, which leaves one of the four slots
// unused.
CSweptValues MakeThreePoints()
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDefaultValue(-1);
    history.SetDuration(8);
    for (const float time : {0, 1, 2})
        history.AddPoint(time, 10 + 10 * time);
    return history;
}

TEST(Timeline, RoundsItsSizeToAPowerOfTwo)
{
    // A count of 1 still gets two slots, and a count beyond the limit is capped at kMaxSize.
    const std::pair<unsigned, int> cases[] = {{0, 1}, {1, 2},     {2, 2},
                                              {3, 4}, {256, 256}, {UINT_MAX, CTimeline::kMaxSize}};
    for (const auto& [count, size] : cases) {
        CTimeline timeline;
        timeline.SetPointsCount(count);
        EXPECT_EQ(timeline.GetSize(), size) << count;
    }
}

TEST(SweptValues, InterpolatesBackFromTheNewestPoint)
{
    CSweptValues history = MakeThreePoints();
    // A point is refused when its time is not later than the newest one, when its time is NaN, or
    // when the history has not been given a size.
    EXPECT_FALSE(history.AddPoint(2, 99) || history.AddPoint(NAN, 99) || CSweptValues().AddPoint(0, 99));
    const auto copy = RoundTrip(history);
    // The newest point is at time 2, so -0.5 means 1.5 and gives 25. At -2 the oldest point itself
    // is reached, and the default is returned instead of its 10.
    const std::pair<float, float> cases[] = {{5, 30},     {0, 30},  {-0.5f, 25},    {-1, 20},
                                             {-1.5f, 15}, {-2, -1}, {-INFINITY, -1}};
    for (const auto& [time, value] : cases) {
        EXPECT_EQ(history.Evaluate(time), value) << time;
        EXPECT_EQ(copy->Evaluate(time), value) << time;
    }

    // Setting the count again empties the history even when the count is the same, so time 0 is
    // accepted afterwards although 2 came before.
    history.SetPointsCount(4);
    EXPECT_EQ(history.Evaluate(0), -1);
    history.AddPoint(0, 7);
    EXPECT_EQ(history.Evaluate(0), 7);
    EXPECT_EQ(history.Evaluate(-0.1f), -1);
}

TEST(SweptValues, FindsUnevenPointsInARingThatHasWrapped)
{
    CSweptValues history;
    history.SetPointsCount(8);
    // Eleven points in eight slots overwrite the first three, so 3 is the oldest time left.
    const std::vector<float> times = {0, 1, 2, 3, 3.25f, 3.5f, 20, 20.5f, 21, 21.25f, 40};
    for (const float time : times)
        history.AddPoint(time, time * time);

    for (float time = 0; time < 40; time += 0.125f) {
        const auto next = std::ranges::lower_bound(times, time);
        // Between the neighbours a and b the line through their squares is t * (a + b) - a * b.
        // Times up to 3 give the default 0, and testing for them first also keeps next[-1] from
        // being read at the start of the list.
        const float chord = time <= 3 ? 0 : time * (next[0] + next[-1]) - next[0] * next[-1];
        EXPECT_NEAR(history.Evaluate(time - 40), chord, 1e-3) << time;
    }
}

TEST(SweptValues, InconsistentDataReadsAsAnEmptyHistory)
{
    const std::string stored = Store(MakeThreePoints());
    EXPECT_EQ(stored,
              "<version>1</version><values><valueCount>4</valueCount><value0>10</value0><value1>20</value1>"
              "<value2>30</value2><value3>0</value3></values><times><timeCount>4</timeCount><time0>0</time0>"
              "<time1>1</time1><time2>2</time2><time3>0</time3></times><currentIndex>2</currentIndex><mask>3</mask>"
              "<pointsCount>3</pointsCount><duration>8</duration><pointsPerSecond>1</pointsPerSecond>"
              "<defaultValue>-1</defaultValue>");

    // The mask has to be the slot count less one, the index and counts have to fit the slots, and
    // the times have to increase: a time1 of 2 would equal time2.
    const std::pair<const char*, const char*> damage[] = {
        {"mask", "7"},         {"mask", "2147483647"},      {"valueCount", "2"},       {"timeCount", "-1"},
        {"currentIndex", "4"}, {"currentIndex", "-1"},      {"pointsCount", "5"},      {"pointsCount", "-1"},
        {"time1", "2"},        {"pointsPerSecond", "1e30"}, {"pointsPerSecond", "-1"},
    };
    for (const auto& [item, content] : damage) {
        SCOPED_TRACE(std::string(item) + ' ' + content);
        // The target starts with points and a default of -1, so reading 0 afterwards shows that
        // the failed load cleared both.
        CSweptValues history = MakeThreePoints();
        EXPECT_FALSE(Load(history, WithItem(stored, item, content)));
        EXPECT_EQ(RoundTrip(history)->Evaluate(0), 0);
    }
}

TEST(SweptCurves, BlendsCopiesOfTheCurvesAndRefusesAStoredNull)
{
    CSweptCurvesFunction history;
    history.SetPointsCount(4);
    // The history keeps its own copy, since the function passed in is gone after this statement.
    history.SetDefaultCurve(CConstantFunction(-1));
    EXPECT_EQ(history.Evaluate(0, 8), -1);
    history.AddCurve(0, CConstantFunction(0));
    history.AddCurve(1, GetDefaultFunction());

    const auto copy = RoundTrip(history);
    EXPECT_EQ(copy->Evaluate(0, 8), 8);
    // This is time 0.75, three quarters of the way from the constant 0 to the identity: 0.75 * 8 =
    // 6.
    EXPECT_EQ(copy->Evaluate(-0.25f, 8), 6);
    EXPECT_EQ(copy->Evaluate(-1, 8), -1);

    // The refused load empties the history and drops the default curve of -1, so the last read
    // gives 0.
    EXPECT_FALSE(Load(history, WithItem(Store(history), "value0", "<isNull>1</isNull>")));
    EXPECT_EQ(history.Evaluate(-0.25f, 8), 0);
}

}  // namespace
