/*
 * Checks the string class, number conversion, Base64, the tokenizer and the random numbers, mostly
 * by tables of input and expected result. An empty optional in a table stands for input that must
 * be refused. The string tests lean on the limits: null, positions past the end and arguments that
 * point into the string being edited. The random tests draw often enough to meet the ends of a
 * range.
 */
#include "Vireo/Core/Base64.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/Core/Random.h"
#include "Vireo/Core/Tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace Vireo::Core {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(CharString, NullIsTheEmptyText)
{
    CCharString text(static_cast<const char*>(nullptr));
    EXPECT_STREQ(text.GetText(), "");
    // Null compares equal to the empty text, and searching or replacing with it finds nothing
    // instead of reading through it.
    EXPECT_TRUE(text == static_cast<const char*>(nullptr));
    EXPECT_EQ(text.Find('a'), -1);
    EXPECT_EQ(text.Find("a"), -1);
    EXPECT_EQ(text.ReverseFind('a'), -1);
    EXPECT_EQ(text.ReplaceAll(nullptr, "x"), 0);
    EXPECT_STREQ(text.Detach().get(), "");
}

TEST(CharString, SearchesIncludeTheTerminatorAndSubstringsTheirEnd)
{
    const CCharString hello = "hello";
    EXPECT_EQ(hello.Find('l', 0), 2);
    EXPECT_EQ(hello.Find('l', 4), -1);
    // The terminator at index 5 can be searched for, and GetPointerAt accepts it too, but index 6
    // lies beyond it and gives null.
    EXPECT_EQ(hello.Find('\0', 0), 5);
    EXPECT_EQ(hello.Find("lo", 0), 3);
    EXPECT_EQ(hello.Find("", 5), -1);
    EXPECT_EQ(hello.ReverseFind('l'), 3);
    EXPECT_EQ(hello.GetSubString(1, 3), "ell");
    // Adding this count to the start would overflow an int, so it has to be limited to the four
    // characters that are left.
    EXPECT_EQ(hello.GetSubString(1, INT_MAX), "ello");
    EXPECT_EQ(hello.GetSubString(5, 9), "");
    EXPECT_EQ(hello.GetLeft(99), "hello");
    EXPECT_EQ(hello.GetLeft(-1), "");
    EXPECT_EQ(hello.GetPointerAt(6), nullptr);
    // Bytes compare as unsigned: as a signed char, \xE9 would be negative and sort before 'h'.
    EXPECT_LT(hello, CCharString("\xE9"));
}

TEST(CharString, EditsMayReadFromTheStringItself)
{
    const std::string longText(100, 'a');
    CCharString text = longText + "bc";
    // Each argument lies in the buffer that the call changes, so it must be read before that is
    // overwritten or released. The text becomes "bc", then "bcbc", and with that inserted at index
    // 1 "bbcbccbc".
    text.Assign(text.GetPointerAt(100));
    text.Append(text);
    text.Insert(text, 1);
    EXPECT_EQ(text, "bbcbccbc");
    // The text has eight characters, so position 9 is past its end and the insertion does nothing.
    text.Insert("x", 9);
    // Replaces "bc" by "c", both read from the tail of the text itself: b-bc-bc-c-bc turns into
    // "bcccc".
    EXPECT_EQ(text.ReplaceAll(text.GetPointerAt(6), text.GetPointerAt(7)), 3);
    EXPECT_EQ(text, "bcccc");
    // Matches do not overlap: four c's hold two pairs, not three.
    EXPECT_EQ(text.CountOccurrences("cc"), 2);
    text.Format("%s%s%d", text.GetText(), longText.c_str(), -7);
    EXPECT_EQ(text, "bcccc" + longText + "-7");
    text.Truncate(2);
    EXPECT_EQ(text, "bc");
}

TEST(Numbers, PrintWithTheStoredPrecision)
{
    EXPECT_EQ(IntToCharString(-42), "-42");
    EXPECT_EQ(FloatToCharString(1.0f), "1");
    // Floats get eleven significant digits and doubles twenty, without trailing zeros, so the
    // output shows the stored value and not the shorter literal.
    EXPECT_EQ(FloatToCharString(0.1f), "0.10000000149");
    EXPECT_EQ(FloatToCharString(1e20f), "1.00000002e+20");
    EXPECT_EQ(DoubleToCharString(0.1), "0.10000000000000000555");
}

TEST(Numbers, ParseByTheRulesOfStrtodOrOfStreams)
{
    struct SCase {
        const char* text;
        // Accepts hexadecimal and infinity, and turns overflow into infinity. The stream rules
        // refuse both infinity and overflow, and stop "0x10" after its 0.
        std::optional<double> likeStrtod;
        std::optional<double> likeStream;
        // An integer ends at the first character that is no digit, so "1e999" gives 1, while a
        // value beyond the range of int is refused and not clamped.
        std::optional<int> integer;
    };
    const SCase cases[] = {
        {" \t+12.5abc", 12.5, 12.5, 12},
        {"-.5e1", -5, -5, {}},
        {"1,5", 1, 1, 1},
        {"0x10", 16, 0, 0},
        {"0x", 0, 0, 0},
        {"-inf", -kInfinity, {}, {}},
        {"1e999", kInfinity, {}, 1},
        {"1e-999", 0, 0, 1},
        {"-2147483648", INT_MIN, INT_MIN, INT_MIN},
        {"2147483648", 2147483648.0, 2147483648.0, {}},
        {"+-1", {}, {}, {}},
        {"-", {}, {}, {}},
        {".", {}, {}, {}},
        {"", {}, {}, {}},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(ParseDouble(c.text), c.likeStrtod) << c.text;
        EXPECT_EQ(ParseNumber<double>(c.text), c.likeStream) << c.text;
        EXPECT_EQ(ParseNumber<int>(c.text), c.integer) << c.text;
    }
    // Too large or too small by the size of the whole number, not by the sign of its exponent.
    const std::pair<std::string, double> outOfRange[] = {
        {"1" + std::string(400, '0') + "e-10", kInfinity},
        {"0." + std::string(400, '0') + "1e10", 0},
        {"0x" + std::string(400, 'f') + "p-500", kInfinity},
        {"0x1p-1100", 0},
        {"0x1ep-1200", 0},
        {"1e99999999999999999999", kInfinity},
        {"1e-99999999999999999999", 0},
        {"1e" + std::string(400, '9'), kInfinity},
        {"1e-" + std::string(400, '9'), 0},
    };
    for (const auto& [text, value] : outOfRange)
        EXPECT_EQ(ParseDouble(text), value) << text;
    std::size_t length = 0;
    EXPECT_EQ(ParseNumber<float>(" 0.25 dB", &length), 0.25f);
    // The length counts from the start of the text, so the leading space belongs to it.
    EXPECT_EQ(length, 5u);
    EXPECT_FALSE(ParseNumber<float>("1e39"));
}

TEST(Numbers, EveryFloatHasAnInt)
{
    const std::pair<double, int> cases[] = {{-1.9, -1}, {3e9, INT_MAX}, {-kInfinity, INT_MIN}, {std::nan(""), 0}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(ToInt(value), expected) << value;
    // LLONG_MAX has no exact double; converted, it rounds up to this very value. A range check
    // that uses "greater than" would let it through to an undefined conversion.
    EXPECT_EQ(ToInt<long long>(9223372036854775808.0), LLONG_MAX);
}

TEST(Base64, RoundTripsAndRefusesWhatIsNotBase64)
{
    // The last entry yields both '+' and '/', the two characters that are neither letters nor
    // digits, and uses bytes above 127.
    const std::pair<std::string_view, const char*> cases[] = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"\xFB\xFF\xFE\x01", "+//+AQ=="}};
    for (auto [plain, encoded] : cases) {
        const std::vector<unsigned char> bytes(plain.begin(), plain.end());
        EXPECT_EQ(Base64Encode(bytes), encoded);
        EXPECT_EQ(Base64Decode(encoded), bytes);
        EXPECT_EQ(GetBase64DecodedSize(encoded), std::ssize(bytes));
    }
    // In turn: a length that is no multiple of four, a foreign character, padding at the front, in
    // the middle and alone, a byte that is negative as a signed char, and data after the padding.
    for (const char* bad : {"TWFuT", "TW!u", "=WFu", "TW=u", "====", "TW\xE9u", "TQ==TWFu"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Tokenizer, DeliversEmptyFieldsButNoneForAnEmptyText)
{
    const std::pair<const char*, std::vector<CCharString>> cases[] = {
        {"", {}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a", ""}}, {";a", {"", "a"}}, {";", {"", ""}}};
    for (const auto& [text, fields] : cases)
        EXPECT_EQ(Tokenize(text), fields) << text;
}

TEST(Random, ReachesBothBoundsAndDiffersAfterEverySeeding)
{
    SetRandomSeed(1);
    std::set<float> values;
    for (int i = 0; i < 200000; ++i) {
        // Keeps only values near the ends, so that the set stays small; its first and last
        // elements must be the bounds exactly.
        if (const float value = RandomFloat(-40, 40); std::abs(value) > 39.9f)
            values.insert(value);
    }
    EXPECT_EQ(*values.begin(), -40);
    EXPECT_EQ(*values.rbegin(), 40);

    // Where the arithmetic rounds up, the highest draw still stays within the range.
    float highest = -20;
    for (int i = 0; i < 200000; ++i)
        highest = std::max(highest, RandomFloat(-19.24f, 58.76f));
    EXPECT_EQ(highest, 58.76f);

    std::set<std::vector<int>> series;
    for (int i = 0; i < 20; ++i) {
        // Seeding follows seeding within moments, so a seed taken from a coarse clock alone would
        // repeat a series and leave fewer than twenty.
        InitRandomSeed();
        series.insert({RandomInt(), RandomInt(), RandomInt()});
    }
    EXPECT_EQ(series.size(), 20u);
}

}  // namespace
}  // namespace Vireo::Core
