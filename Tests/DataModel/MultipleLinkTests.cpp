/*
 * Tests the links that combine many sources into one value and write it to many targets. For
 * parameters a mux function does the combining, for curves an operation folds them, and for
 * strings a separator joins them. Sources and targets can be added before or after enabling, and
 * an enabled link brings its targets up to date as they come. Some tests use one object as both
 * source and target, which works only because a link does not answer its own writes.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Links/MultipleCaptureCurveLink.h"
#include "Vireo/DataModel/Links/MultipleCaptureParamLink.h"
#include "Vireo/DataModel/Links/MultipleCaptureStringLink.h"
#include "Vireo/Math/FunctionsLibrary.h"

namespace Vireo::Testing {

TEST(MuxFunction, IsFoundByName)
{
    // A leading minus negates the result. The comparisons must hold between all neighbours, so {1,
    // 2, 2} fails "<" but passes "<=", and a single value passes. "MAX" is not a known name and
    // gets the mean: 9 / 3 = 3. The functions shown with no values return 0.
    const std::tuple<const char*, std::vector<float>, float> cases[] = {
        {"max", {-2, -1, -6}, -1}, {"min", {2, 1, 6}, 1},   {"mean", {2, 1, 6}, 3},
        {"-max", {2, 1, 6}, -6},   {"-min", {2, 1, 6}, -1}, {"-mean", {2, 1, 6}, -3},
        {"MAX", {2, 1, 6}, 3},     {"max", {}, 0},          {"min", {}, 0},
        {"mean", {}, 0},           {"<", {1, 2, 3}, 1},     {"<", {1, 2, 2}, 0},
        {"<=", {1, 2, 2}, 1},      {"<=", {1, 2, 1}, 0},    {">", {3, 2, 1}, 1},
        {">", {3, 3}, 0},          {">=", {3, 3, 1}, 1},    {">=", {1, 3}, 0},
        {"=", {2, 2, 2}, 1},       {"=", {2, 2, 1}, 0},     {"<", {5}, 1},
    };
    for (const auto& [name, values, result] : cases)
        EXPECT_EQ(FindMuxFunction(name)(values), result) << name;
}

TEST(MultipleParamLink, CombinesPlainOrNormalizedValues)
{
    CCaptureParam small = MakeParam(0, 10, 5);
    CCaptureParam large = MakeParam(0, 100, 25);
    CCaptureParam target = MakeParam(-100, 100);
    CMultipleCaptureParamLink link;
    link.AddTarget(&target);
    link.AddSource(&small);
    EXPECT_EQ(target.GetValue(), 0);
    link.SetEnabled(true);
    EXPECT_EQ(target.GetValue(), 5);
    link.AddSource(&large);
    EXPECT_EQ(target.GetValue(), 25);
    link.SetReverse(true);
    // Without normalizing, reversal is 1 - value and ignores the target's range: 1 - 25 = -24.
    EXPECT_EQ(target.GetValue(), -24);
    link.SetMuxFunction(FindMuxFunction("mean"));
    link.SetNormalized(true);
    // The normalized values 0.5 and 0.25 have the mean 0.375, reversed 0.625, which is 25 in -100
    // to 100.
    EXPECT_EQ(target.GetValue(), 25);

    link.SetPaused(true);
    large.SetValue(50);
    EXPECT_EQ(target.GetValue(), 25);
    link.SetPaused(false);
    EXPECT_EQ(target.GetValue(), 0);

    link.RemoveAllSources();
    // Were this source still connected, the mean of 0 and 0.5 would be reversed to 0.75 and move
    // the target to 50.
    small.SetValue(0);
    EXPECT_EQ(target.GetValue(), 0);
}

TEST(MultipleParamLink, MakesARadioGroupOfItsMembers)
{
    CCaptureParam buttons[] = {MakeParam(0, 1, 1), MakeParam(0, 1, 0.25f), MakeParam()};
    const auto values = [&] {
        return std::vector{buttons[0].GetValue(), buttons[1].GetValue(), buttons[2].GetValue()};
    };
    CMultipleCaptureParamLink link;
    // Whatever the members hold, the others are told to go to 0. The member that set off the write
    // is left out, which is why the pressed button keeps its 1.
    link.SetMuxFunction([](std::span<const float>) { return 0.0f; });
    // Without this floor, a member being set to a low value would also switch the others off; 0.25
    // below must leave the first button at 1.
    link.SetTriggerMin(0.5f);
    for (CCaptureParam& button : buttons) {
        link.AddSource(&button);
        link.AddTarget(&button);
    }
    link.SetEnabled(true);
    EXPECT_EQ(values(), (std::vector<float>{1, 0, 0}));
    buttons[1].SetValue(0.25f);
    EXPECT_EQ(values(), (std::vector<float>{1, 0.25f, 0}));
    buttons[2].SetValue(1);
    EXPECT_EQ(values(), (std::vector<float>{0, 0, 1}));

    CEventLog log(buttons[0]);
    buttons[1].BeginCapture();
    buttons[1].EndCapture();
    // A gesture on one member reaches the others as a capture, without a value.
    EXPECT_EQ(log.Take(), "()");
}

TEST(MultipleParamLink, TriggerOnModifyWaitsForASource)
{
    CCaptureParam source = MakeParam(0, 1, 1);
    CCaptureParam target = MakeParam();
    CMultipleCaptureParamLink link;
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    link.AddSource(&source);
    link.AddTarget(&target);
    link.SetNormalized(true);
    // Even an explicit refresh writes nothing in this mode, though the source has stood at 1 all
    // along.
    link.Refresh();
    EXPECT_EQ(target.GetValue(), 0);
    source.SetValue(0.5f);
    EXPECT_EQ(target.GetValue(), 0.5f);
}

TEST(MultipleParamLink, NeverLeavesItsTargetsCaptured)
{
    using Link = std::unique_ptr<CMultipleCaptureParamLink>;
    void (*const waysToLetGo[])(Link&) = {
        [](Link& ioLink) { ioLink->SetPaused(true), ioLink->SetEnabled(false); },
        [](Link& ioLink) { ioLink->RemoveAllDestinations(); },
        [](Link& ioLink) { ioLink->RemoveAllSources(); },
        [](Link& ioLink) { ioLink->Disconnect(); },
        [](Link& ioLink) { ioLink.reset(); },
    };
    CCaptureParam source, target;
    CEventLog log(target);
    // Held for the whole loop, so only the link can close the target's capture. Source and target
    // hold equal values, so the log shows the brackets alone.
    source.BeginCapture();
    for (const auto& letGo : waysToLetGo) {
        Link link = std::make_unique<CMultipleCaptureParamLink>();
        link->AddSource(&source);
        link->AddTarget(&target);
        link->SetEnabled(true);
        letGo(link);
        EXPECT_EQ(log.Take(), "()") << &letGo - waysToLetGo;
    }
}

TEST(MultipleCurveLink, FoldsItsSourcesInOrder)
{
    CCaptureCurve sources[3], target;
    CMultipleCaptureCurveLink link;
    link.AddTarget(&target);
    link.SetEnabled(true);
    // With no sources the result is the constant 0, not the identity that an untouched curve
    // holds.
    EXPECT_EQ(target.GetValue().Evaluate(10), 0);

    for (const CCaptureCurve& source : sources)
        link.AddSource(&source);
    sources[1].SetValue(Math::CConstantFunction(1));
    sources[2].SetValue(Math::CConstantFunction(2));
    // The first source is still the identity, so at 10 the sum is 10 + 1 + 2.
    EXPECT_EQ(target.GetValue().Evaluate(10), 13);
    link.SetOperation(Math::TFunctionsOperation<Math::FunctionsLibrary::Difference>(5));
    // Folded from the left, (10 - 1) - 2 = 7; from the right it would be 11. The 5 has no part in
    // this result.
    EXPECT_EQ(target.GetValue().Evaluate(10), 7);
}

TEST(MultipleStringLink, JoinsEvenEmptyTexts)
{
    CCaptureString first("A"), second, third("C"), target;
    CMultipleCaptureStringLink link;
    link.SetSeparator("-");
    link.AddTarget(&target);
    link.AddSource(&first);
    link.SetEnabled(true);
    EXPECT_STREQ(target.GetValue(), "A");
    link.AddSource(&second);
    link.AddSource(&third);
    link.SetSeparator("+");
    // The empty second text still takes its place between two separators.
    EXPECT_STREQ(target.GetValue(), "A++C");

    link.AddTarget(&second);
    second.SetValue("B");
    // The second text is now source and target. Its new "B" is joined once; if the link answered
    // its own write, the text would go on growing.
    EXPECT_STREQ(second.GetValue(), "A+B+C");
}

}  // namespace Vireo::Testing
