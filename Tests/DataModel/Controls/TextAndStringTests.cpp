/*
 * Checks the text side of the controls: how a parameter is shown as text, how typed text becomes a
 * value and how plain strings pass through. A typed text is parsed, clamped and written to the
 * parameter, and then the control shows the formatted value in place of what was typed. A refused
 * text leaves the value as it was. Viewers follow the object they are connected to and drop the
 * previous one.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Controls/StringViewer.h"

namespace Vireo::Testing {

namespace {

using DataModel::Controls::CParamTextControl;
using DataModel::Controls::CParamTextViewer;
using DataModel::Controls::CStringControl;
using DataModel::Controls::CStringViewer;

}  // namespace

TEST(ParamTextControl, ReadsTheNumberAtTheStartOfTheText)
{
    CCaptureParam param(MakeParamInfo({.min = -40, .max = 40, .unit = "dB", .format = "%.3f"}));
    CParamTextControl control(param);
    EXPECT_STREQ(control.GetValue(), "0.000 dB");

    // A comma can stand for the decimal point, as in 3,5, but a second separator, a separator with
    // no digit after it, or another number behind the first makes the text unreadable.
    // Hexadecimal, nan and inf are refused too. 100 and -1e3 are readable and are clamped to 40
    // and -40.
    const struct {
        const char* typed;
        float value;
    } cases[] = {
        {"12.345 dB", 12.345f}, {"100", 40},  {" -5", -5},      {"-1e3", -40},  {"abc", -40},   {"", -40},
        {"nan", -40},           {"inf", -40}, {"-inf", -40},    {"0x10", -40},  {"0X1p3", -40}, {"3,5", 3.5f},
        {"-0,25 dB", -0.25f},   {"12dB", 12}, {"1,000.5", -40}, {"1.2.3", -40}, {"3,5,1", -40}, {"2.5,", -40},
        {"12 34", -40},         {"3-4", -40}, {"3 ,5", -40},    {"6 dB", 6},
    };
    for (const auto& row : cases) {
        // Starting each row from the minimum keeps the result of one row from passing for the
        // result of the next.
        param.SetValue(-40);
        // -40 is the value that a refused text leaves: each of these others is taken.
        EXPECT_EQ(control.Accepts(row.typed), row.value != -40 || std::string_view(row.typed) == "-1e3") << row.typed;
        control.SetValue(row.typed);
        EXPECT_FLOAT_EQ(param.GetValue(), row.value) << row.typed;
        const std::string shown = param.GetInfo().GetValueToText().ValueToText(param.GetValue()).GetText();
        EXPECT_EQ(control.GetValue(), shown + " dB") << row.typed;
    }

    EXPECT_TRUE(control.Accepts(control.GetValue())) << "the text shown";

    CEventCounter changed(control.GetValueChangedEventProvider());
    control.SetValue("junk");
    EXPECT_EQ(changed.Take(), 2) << "the typed text, then the value's text again";
}

TEST(ParamTextControl, LeavesTheValueAloneWhenTheShownTextComesBack)
{
    CCaptureParam param(MakeParamInfo({.max = 10000, .format = "%.2f"}));
    CParamTextControl control(param);
    control.GetConverter().SetTextTemplate("{value}");
    control.GetConverter().SetFormat("%.2f");
    control.GetConverter().SetUnitPrefix(true);
    param.SetValue(1503);
    const std::string shown = control.GetValue();
    EXPECT_EQ(shown, "1.50k");
    // Parsing 1.50k could give 1500 at best. A text equal to the one shown must therefore not be
    // written, or confirming an unchanged field would cost the value its last digits.
    control.SetValue(shown.c_str());
    EXPECT_EQ(param.GetValue(), 1503);
}

TEST(ParamTextViewer, FormatsByKindAndFollowsTheDescriptor)
{
    CCaptureParam integer(MakeParamInfo({.type = kIntegerParam, .max = 10, .defaultValue = 3}));
    CParamTextViewer viewer(integer);
    EXPECT_STREQ(viewer.GetConverter().GetFormat(), "%.0f");
    CEventCounter changed(viewer.GetValueChangedEventProvider());
    integer.GetMutableInfo().SetUnit("steps");
    EXPECT_EQ(changed.Take(), 1);
    EXPECT_STREQ(viewer.GetValue(), "3 steps");

    CCaptureParam other(MakeParamInfo({.max = 10, .defaultValue = 3}));
    viewer.Connect(other);
    other.BeginCapture();
    // Here IsCaptured reports a gesture begun on the parameter itself, not just one begun through
    // the viewer.
    EXPECT_TRUE(viewer.IsCaptured());
    other.EndCapture();
    integer.SetValue(5);
    EXPECT_EQ(changed.Take(), 1) << "the reconnection only";
}

TEST(StringViewer, PassesTheStringThroughAndCapturesOnce)
{
    CCaptureString first("one");
    CCaptureString same("one");
    CCaptureString other("two");
    CStringViewer viewer(first);
    CEventCounter changed(viewer.GetValueChangedEventProvider());
    // The texts are compared and not the objects, so moving to another string with the same
    // content is silent.
    viewer.Connect(same);
    EXPECT_EQ(changed.Take(), 0);
    viewer.Connect(other);
    EXPECT_EQ(changed.Take(), 1);
    EXPECT_STREQ(viewer.GetValue(), "two");
    first.SetValue("moved");
    EXPECT_EQ(changed.Take(), 0);

    CStringControl control(first);
    CEventLog stringLog(first);
    CEventLog controlLog(control);
    control.BeginCapture();
    control.BeginCapture();
    control.SetValue("typed");
    // One end closes the gesture although it was begun twice, and both logs show a single pair
    // around the write.
    control.EndCapture();
    EXPECT_EQ(stringLog.Take(), "(v)");
    EXPECT_EQ(controlLog.Take(), "(v)");
    EXPECT_STREQ(first.GetValue(), "typed");
}

}  // namespace Vireo::Testing
