/*
 * Tests how a parameter's value becomes text. A number is rounded to its significant digits,
 * scaled by a unit prefix if asked for, printed through a checked printf format and put into a
 * template. The converter for a whole descriptor adds fields such as name, unit and limits, and
 * the one for enumerations picks a name instead. Formats and templates may come in any shape, so
 * many cases check that bad input still gives sensible text.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Descriptors/NumberFormat.h"
#include "Vireo/DataModel/Descriptors/ParamDataToText.h"

#include <cstdio>

namespace Vireo::Testing {

TEST(ValueText, TheDefaultConverterFollowsTheKind)
{
    // The same 2.4 loses its fraction for the boolean and integer kinds and keeps two decimals for
    // the others.
    const std::pair<int, const char*> cases[] = {
        {kBooleanParam, "2"}, {kIntegerParam, "2"}, {kFloatParam, "2.40"}, {kTwoStateParam, "2.40"}};
    for (auto [kind, text] : cases)
        EXPECT_EQ(CParamInfo("", kind).GetValueToText().ValueToText(2.4f), text) << kind;
}

TEST(ValueText, NumbersAreRoundedAndThenScaled)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Digits of -1 leave the number unrounded. Rounding comes before the prefix is chosen: 999.7
    // at three digits becomes 1000 and so 1.00k, while 999 stays as it is. Halves go away from
    // zero, as -1250 at two digits shows. Negative numbers get no prefix here.
    const std::tuple<float, bool, int, const char*> cases[] = {
        {1234.567f, false, -1, "1234.57"}, {1234.567f, true, -1, "1.23k"}, {999, true, -1, "999.00"},
        {1000, true, -1, "1.00k"},         {2.5e6f, true, -1, "2.50M"},    {3e9f, true, -1, "3.00G"},
        {4e12f, true, -1, "4.00T"},        {0.00025f, true, -1, "0.25m"},  {2.5e-7f, true, -1, "0.25\xB5"},
        {2.5e-10f, true, -1, "0.25n"},     {0.0025f, true, -1, "0.00"},    {0, true, 2, "0.00"},
        {-5000, true, -1, "-5000.00"},     {1234, false, 2, "1200.00"},    {-1250, false, 2, "-1300.00"},
        {0.0163f, false, 1, "0.00"},       {999.7f, true, 3, "1.00k"},     {1.5f, false, 2000000000, "1.50"},
        {kInfinity, true, 3, "inf"},       {kNaN, true, 3, "nan"},
    };
    for (auto [value, prefix, digits, text] : cases) {
        CParamValueToText converter("%.2f");
        converter.SetUnitPrefix(prefix);
        converter.SetSignificantDigits(digits);
        // Asks a clone, so the format, the prefix option and the digits must all have been copied.
        EXPECT_EQ(converter.Clone()->ValueToText(value), text) << value;
    }
}

TEST(ValueText, FormatsPrintAsPrintfDoes)
{
    for (const char* format : {"%f", "%.f", "%#.0f", "%+.1f dB", "% 9.3lf", "%-9.1f|", "%+09.2f", "%%%.0f%%", "%.3e",
                               "%#.0E", "%g", "%12.2G", "%#g", "%#.3G", "%#.0g", "%64.64f"}) {
        for (double value : {0.0, -0.004, 2.5, -1234.5678, 3.0e15}) {
            // The longest case is 3e15 with 64 decimals, 81 characters, which fits.
            char expected[256];
            std::snprintf(expected, sizeof expected, format, value);
            // This level keeps printf's negative zero: -0.004 under "%.f" must give "-0". Removing
            // the sign is left to the converter.
            EXPECT_EQ(FormatNumber(format, value).value_or("refused"), expected) << format;
        }
    }
}

TEST(ValueText, NoNumberShowsANegativeZero)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // What counts is the printed number: -0.04 at one decimal would be "-0.0" and loses its sign,
    // but -0.06 prints as "-0.1" and keeps it. The field width holds too, so "%5.1f" still fills
    // five places.
    const std::tuple<const char*, float, const char*> cases[] = {
        {"%.1f", -0.0f, "0.0"},     {"%.1f", -0.04f, "0.0"},    {"%.1f", -0.06f, "-0.1"},
        {"%.0f", -0.4f, "0"},       {"%+.1f", -0.04f, "+0.0"},  {"% .2f", -0.001f, " 0.00"},
        {"%5.1f", -0.01f, "  0.0"}, {"%.1e", -0.0f, "0.0e+00"}, {"%g", -0.0f, "0"},
        {"%.2f", -1e-30f, "0.00"},  {"%.1f", -2.5f, "-2.5"},    {"%.1f", -kInfinity, "-inf"},
    };
    for (auto [format, value, text] : cases) {
        CParamValueToText converter(format);
        EXPECT_EQ(converter.ValueToText(value), text) << format << " " << value;
    }
    CParamValueToText digits("%.2f");
    digits.SetSignificantDigits(2);
    EXPECT_EQ(digits.ValueToText(-0.0f), "0.00");

    CParamInfo info = MakeParamInfo({.min = -0.0f, .max = 1, .defaultValue = -0.001f});
    CParamDataToText data;
    data.SetParamInfo(info);
    data.SetTextTemplate("{min} {default} {value}");
    // The rule covers the descriptor's fields as well, here a minimum of -0.0 and a default of
    // -0.001.
    EXPECT_EQ(data.ValueToText(-0.0f), "0.0 0.0 0.0");
}

TEST(ValueText, AnUnsoundFormatFallsBackToTheDefault)
{
    CParamValueToText converter("%.1f");
    // These ask for an argument of another type, more than one argument, none at all, or a width
    // or precision that is too large. Handing printf a conversion that does not match its
    // arguments is undefined behaviour, so they must be turned away before printing. A width of 64
    // is still accepted, 65 is not.
    for (const char* format : {"%s", "%nf", "%d", "%f%f", "%f%n", "%*f", "%.*f", "%1$f", "%Lf", "%", "%%f", "%65f",
                               "%.999f", "%99999999999999999999f"}) {
        converter.SetFormat(format);
        EXPECT_EQ(converter.ValueToText(0.5f), "0.5") << format;
    }
    converter.SetFormat("");
    EXPECT_EQ(converter.ValueToText(0.5f), "");
    // Refused at construction, the format gives way to one with two decimals.
    EXPECT_EQ(CParamValueToText("%s").ValueToText(0.5f), "0.50");
}

TEST(ValueText, TemplatesKeepWhatTheyDoNotKnow)
{
    // A doubled opening brace prints as one. Unknown names, empty braces and a brace that is never
    // closed stay as written, and {unit} is unknown to this converter.
    const std::pair<const char*, const char*> cases[] = {
        {"a{{b{value}c{x}d", "a{b3c{x}d"}, {"a{value", "a{value"}, {"{unit}{}}", "{unit}{}}"}, {"{", "{"}, {"", ""}};
    for (auto [textTemplate, text] : cases)
        EXPECT_EQ(CParamValueToText("%.0f", textTemplate).ValueToText(3), text);
}

TEST(ValueText, EnumerationsShowTheNearestName)
{
    // The value is rounded and looked up counting from the start number: with a start of -2, -0.4
    // rounds to 0 and finds the third name, "c". 2.5 rounds to 3, past the last name. NaN and 1e30
    // fit no int, so they have to be caught before a conversion, which would be undefined.
    const std::tuple<int, float, const char*> cases[] = {
        {0, 0.4f, "a"},
        {0, 0.6f, "b"},
        {0, -0.7f, "a"},
        {0, 2.5f, "Out Of Bounds"},
        {0, -1.6f, "Out Of Bounds"},
        {-2, -2, "a"},
        {-2, -1, "b"},
        {-2, -0.4f, "c"},
        {-2, -2.6f, "Out Of Bounds"},
        {0, kNaN, "Out Of Bounds"},
        {-2, 1e30f, "Out Of Bounds"},
    };
    for (auto [start, value, text] : cases)
        EXPECT_EQ(CEnumToText(start, "a;b;c").ValueToText(value), text) << start << " " << value;
}

TEST(ValueText, DataTemplatesShowTheDescriptor)
{
    CParamInfo info = MakeParamInfo({.name = "Gain", .min = -40, .max = 40, .defaultValue = 1, .unit = "dB"});
    // A null comment must print as nothing where the template asks for {comment}.
    info.SetComment(nullptr);
    CParamDataToText converter;
    CEventCounter changes(converter.GetTextChangedEventProvider());
    converter.SetParamInfo(info);
    EXPECT_EQ(converter.ValueToText(-3), "-3.00 dB");

    converter.SetFormat("%.1f");
    converter.SetTextTemplate("{name}={value}{unit} [{min} {default} {max}]{comment}");
    // Format and template raise one event each; setting the descriptor before them raised none.
    EXPECT_EQ(changes.GetCount(), 2);
    EXPECT_EQ(converter.ValueToText(-3), "Gain=-3.0dB [-40.0 1.0 40.0]");
    // A clone takes over the format and the template but not the descriptor, so name and unit are
    // empty and the limits are 0.
    EXPECT_EQ(converter.Clone()->ValueToText(-3), "=-3.0 [0.0 0.0 0.0]");
}

}  // namespace Vireo::Testing
