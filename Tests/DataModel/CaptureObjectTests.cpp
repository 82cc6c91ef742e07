/*
 * Checks when captured numbers, texts, curves and surfaces store and announce what is written, and
 * how parameters computed from such objects follow their sources. A CEventLog is hung on an object
 * after its set-up, the object is acted on, and the text from Take is compared: v is a value
 * event, ( and ) are the begin and end of a capture. Take also empties the log, so a comparison
 * covers just the steps since the previous one.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/CaptureText.h"
#include "Vireo/DataModel/Objects/ConstantToCaptureParamAdapter.h"
#include "Vireo/DataModel/Objects/ValueParam.h"

namespace Vireo::Testing {

TEST(CaptureParam, ComparesBeforeItClamps)
{
    // In row 4, -1 differs from the stored 0, so the event is sent although clamping leads back to
    // 0. In the last two rows min exceeds max: the upper bound is tested first and one bound is
    // applied, so 1.5 exceeds 1 and becomes 1, while 0.5 does not, is below 2 and becomes 2.
    const struct {
        float min, max, written, kept;
        const char* events;
    } cases[] = {{0, 1, 0, 0, ""},   {0, 1, 0.3f, 0.3f, "v"}, {0, 1, 2, 1, "v"},
                 {0, 1, -1, 0, "v"}, {2, 1, 1.5f, 1, "v"},    {2, 1, 0.5f, 2, "v"}};
    for (const auto& row : cases) {
        CCaptureParam param;
        param.GetMutableInfo() = MakeParamInfo({.type = kIntegerParam, .min = row.min, .max = row.max});
        CEventLog log(param);
        std::string beforeChange;
        // Emptying the log inside the change handler proves that the value event comes before the
        // change event.
        const auto change = param.GetChangeEventProvider().Connect([&] { beforeChange = log.Take(); });
        param.SetValue(row.written);
        EXPECT_EQ(param.GetValue(), row.kept) << row.written;
        EXPECT_EQ(beforeChange, row.events) << row.written;
    }
}

TEST(CaptureParam, CapturesDoNotNest)
{
    CCaptureParam param;
    CEventLog log(param);
    param.BeginCapture();
    param.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    param.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    param.EndCapture();
    EXPECT_EQ(log.Take(), "()");
}

TEST(CaptureString, IgnoresItsOwnTextWhereAPlainTextNotifies)
{
    CCaptureString string;
    CCaptureText text;
    CEventLog stringLog(string);
    CEventLog textLog(text);
    for (ICaptureText* value : std::initializer_list<ICaptureText*>{&string, &text}) {
        value->SetValue(nullptr);
        value->SetValue("a text that is too long to be stored in place");
        value->SetValue(value->GetValue());
        // The argument points into the object's own buffer, so the new text must be copied before
        // the old one is released.
        value->SetValue(value->GetValue() + 2);
        EXPECT_STREQ(value->GetValue(), "text that is too long to be stored in place");
    }
    EXPECT_EQ(stringLog.Take(), "vv");
    EXPECT_EQ(textLog.Take(), "vvvv");
}

TEST(CaptureString, AListNamesTheValuesOfAParameterFromItsMinimum)
{
    // With a minimum of -3 the names belong to -3, -2 and -1, and 0 is already out of bounds.
    for (float min : {1.0f, -1.0f, -3.0f}) {
        CParamInfo info = MakeParamInfo({.min = min});
        CParamTextEnumValueBuilderString(info).SetValue("left;center;right");
        EXPECT_EQ(info.GetValueToText().ValueToText(min), "left") << min;
        EXPECT_EQ(info.GetValueToText().ValueToText(min + 2), "right") << min;
        EXPECT_EQ(info.GetValueToText().ValueToText(min + 3), "Out Of Bounds") << min;
    }
}

TEST(CaptureFunction, KeepsItsOwnCopyUnlessItIsBuiltOnABorrowedOne)
{
    EXPECT_EQ(CCaptureSurface().GetValue().Evaluate(1, 4), 2.5f);
    CCaptureCurve curve;
    EXPECT_EQ(curve.GetValue().Evaluate(3), 3);

    CEventLog log(curve);
    Math::CConstantFunction function(1);
    const CConstCaptureCurve view(function);
    curve.SetValue(function);
    function.SetValue(2);
    // The argument refers to the very function being replaced. It still counts as a write, hence
    // the second v.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(curve.GetValue().Evaluate(3), 1);
    EXPECT_EQ(view.GetValue().Evaluate(3), 2);
    EXPECT_EQ(log.Take(), "vv");
}

TEST(ConstantAdapter, AsksItsConstantAtEveryRead)
{
    Math::CConstant constant(1);
    const CConstantToCaptureParamAdapter param(constant);
    constant.SetValue(2);
    EXPECT_EQ(param.GetValue(), 2);
    EXPECT_EQ(CConstantToCaptureParamAdapter().GetValue(), 0);
}

TEST(ValueParam, ProbesACurveAndFollowsItsValueAxis)
{
    CCaptureCurve curve;
    curve.GetMutableInfo().SetYInfo(MakeParamInfo({.name = "Level", .defaultValue = 0.25f}));
    CCaptureParam x = MakeParam(0, 10, 4);
    CCaptureCurveValueParam param(&curve);
    CEventLog log(param);
    EXPECT_STREQ(param.GetInfo().GetName(), "Level");
    EXPECT_EQ(param.GetValue(), 0.25f);

    param.SetXParam(&x);
    EXPECT_EQ(param.GetValue(), 4);
    x.SetValue(5);
    curve.SetValue(Math::CConstantFunction(9));
    curve.GetMutableInfo().GetMutableYInfo().SetDefault(0.5f);
    EXPECT_EQ(param.GetValue(), 9);
    EXPECT_EQ(log.Take(), "vv");

    param.Disconnect();
    x.SetValue(6);
    curve.GetMutableInfo().GetMutableYInfo().SetDefault(0.75f);
    // 0.5 was the axis default when the parameter disconnected. It keeps that descriptor state, so
    // the later 0.75 does not reach it.
    EXPECT_EQ(param.GetValue(), 0.5f);
    EXPECT_EQ(log.Take(), "");
}

TEST(ValueParam, OverlappingGesturesOnASurfaceAreOneCapture)
{
    CCaptureSurface surface;
    surface.GetMutableInfo().SetZInfo(CParamInfo("Height"));
    CCaptureParam x = MakeParam(0, 10, 2);
    CCaptureParam y = MakeParam(0, 10, 6);
    CCaptureSurfaceValueParam param(&surface, &x, &y);
    CEventLog log(param);
    EXPECT_EQ(param.GetValue(), 4);
    EXPECT_STREQ(param.GetInfo().GetName(), "Height");

    x.BeginCapture();
    surface.BeginCapture();
    x.EndCapture();
    y.BeginCapture();
    surface.EndCapture();
    EXPECT_EQ(log.Take(), "(");
    // The gesture on y is the last one open. Letting go of y must end the capture, because y's own
    // end would no longer be heard.
    param.SetYParam(nullptr);
    EXPECT_EQ(log.Take(), ")");
}

TEST(ValueParam, ACycleGivesTheDefault)
{
    CCaptureCurve curve;
    curve.GetMutableInfo().GetMutableYInfo().SetDefault(3);
    CCaptureCurveValueParam first(&curve);
    CCaptureCurveValueParam second(&curve, &first);
    first.SetXParam(&second);
    // A constant ignores its x, so reading 3 instead of 8 shows that the cycle itself is detected.
    curve.SetValue(Math::CConstantFunction(8));
    EXPECT_EQ(first.GetValue(), 3);
    EXPECT_EQ(second.GetValue(), 3);

    const CCaptureParam x;
    first.SetXParam(&x);
    EXPECT_EQ(second.GetValue(), 8);
}

}  // namespace Vireo::Testing
