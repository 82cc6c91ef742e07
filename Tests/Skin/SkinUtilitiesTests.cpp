/*
 * Checks the helpers that skin parsing builds on: reading attribute values, expanding variables,
 * matching wildcards, joining and judging paths, cutting excerpts, and the dictionary, report and
 * cause list that surround a parse. The tests of text run a table of inputs through one function
 * and print the input of a failing row, so a new case is usually just a new row. The report tests
 * fill an in-memory log first and then hand it over whole. Every test builds its own objects, so
 * none depends on the order in which they run.
 */
#include "Vireo/Core/Tokenizer.h"
#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"
#include "Vireo/SkinEngine/Parser/ParsingReport.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <gtest/gtest.h>

#include <climits>

namespace Vireo::SkinEngine {
namespace {

using Core::CCharString;

TEST(SkinAttributes, NumbersNeedOnlyStartTheText)
{
    // Each row holds the text, the integer and the float expected; 9 is the default passed below,
    // so it stands for "no number at the start". ".5" has no digit before the point and gives the
    // default as an integer, yet 0.5 as a float. "+1.5e1" stops at the point for 1, but reads on
    // through the exponent for 15. A number too large for an int is held at INT_MAX.
    const std::tuple<const char*, int, float> cases[] = {
        {"12px", 12, 12}, {" -7", -7, -7}, {"+1.5e1", 1, 15}, {".5", 9, 0.5f}, {"3-4", 3, 3},
        {"abc", 9, 9},    {"", 9, 9},      {"nan", 9, 9},     {"1,5", 1, 1},   {"99999999999", INT_MAX, 1e11f},
    };
    for (const auto& [text, integer, real] : cases) {
        const CNamedAttributes attributes{{"a", text}};
        EXPECT_EQ(GetIntegerAttribute(attributes, "a", 9), integer) << text;
        EXPECT_EQ(GetFloatAttribute(attributes, "a", 9), real) << text;
    }
}

TEST(SkinAttributes, KeywordsRatiosAndColors)
{
    const CNamedAttributes attributes{{"off", "false"}, {"odd", "True"}, {"half", "50%"}, {"two", "2"}};
    // Keywords are compared with their case, so "True" matches neither entry and the result is
    // empty.
    EXPECT_FALSE(FindKeywordAttribute<int>(attributes, "odd", {{"true", 1}, {"false", 2}}));
    // An absent attribute is not the same as an empty one: it does not even equal "".
    EXPECT_FALSE(AttributeEquals(attributes, "none", ""));
    EXPECT_EQ(FindKeywordAttribute<int>(attributes, "off", {{"true", 1}, {"false", 2}}), 2);
    // A percent sign divides by 100, so "50%" is 0.5; without it the number stands as written and
    // may exceed 1.
    EXPECT_EQ(FindRatioAttribute(attributes, "half"), 0.5f);
    EXPECT_EQ(FindRatioAttribute(attributes, "two"), 2);

    EXPECT_EQ(ParseHexColor("#FF8000"), (SHexColor{255, 128, 0}));
    // The '#' may come after other text, and the digits end at the first character that is not
    // hexadecimal. The value fills from the low end: 80 is 128 in the last component, blue. A '#'
    // with no digits still gives a color, the default one, while a text without '#' gives none.
    EXPECT_EQ(ParseHexColor("x#80z"), (SHexColor{0, 0, 128}));
    EXPECT_EQ(ParseHexColor("#"), SHexColor());
    EXPECT_FALSE(ParseHexColor("FF8000"));
}

TEST(SkinText, VariablesExpandOnce)
{
    // The value of r itself looks like a variable, to show that inserted text is not scanned
    // again: "$r$" ends as "$a$", not as "1".
    const CNamedAttributes variables{{"a", "1"}, {"r", "$a$"}};
    // A '$' that closes no known name stays and may open the next one: in "5$ and $a$" the text
    // between the first two signs is no variable, yet the second sign still begins $a$. A sign
    // used by an expansion is spent, so "$a$a$" leaves "a$" behind its 1.
    const std::pair<const char*, const char*> cases[] = {
        {"x$a$y", "x1y"},     {"$a$$a$", "11"}, {"$b$", "$b$"},   {"5$ and $a$", "5$ and 1"},
        {"cost $", "cost $"}, {"$r$", "$a$"},   {"$a$a$", "1a$"},
    };
    for (const auto& [before, after] : cases) {
        CCharString text = before;
        // The result tells whether the text changed. One side is made a std::string because
        // comparing two const char* would compare addresses.
        EXPECT_EQ(ExpandVariables(variables, text), std::string(before) != after) << before;
        EXPECT_EQ(text, after);
    }
}

TEST(SkinText, WildcardsMatchTheWholeName)
{
    // "aab" against "*ab" needs a second try: with the star empty, the second 'a' fails against
    // 'b', so the star must take one more character. Brackets are plain characters here, not sets.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"dsp.output3", "dsp.output*", true},
        {"dsp.output3", "dsp.*.x", false},
        {"", "*", true},
        {"", "", true},
        {"b[3].gain", "b[*].gain", true},
        {"aab", "*ab", true},
        {"aba", "*ab", false},
        {"a", "a**", true},
        {"a", "A", false},
        {"a", "ab", false},
    };
    for (const auto& [name, pattern, matches] : cases)
        EXPECT_EQ(WildcardMatch(name, pattern), matches) << name << " " << pattern;
}

TEST(SkinText, PathsJoin)
{
    // Separators come out as single backslashes, and those that lead the second part are dropped,
    // so "//host" becomes a folder below the first part. An empty first part adds no separator,
    // which would turn a relative name into a rooted one.
    EXPECT_EQ(JoinPath("C:\\skins\\", "img/knob.png"), "C:\\skins\\img\\knob.png");
    EXPECT_EQ(JoinPath("C:\\skins", "//host/a.xml"), "C:\\skins\\host\\a.xml");
    EXPECT_EQ(JoinPath("", "a.xml"), "a.xml");
}

TEST(SkinText, FileNamesMustStayInsideTheSkinsFolderAndNameNoDevice)
{
    constexpr const char* kOutside = "the path leads outside the folder of the skin";
    constexpr const char* kDevice = "the path names a device, not a file";
    // A null problem means that the name is accepted. What counts is whether the path climbs above
    // its start at any step: "a/./../b/../../etc/passwd" runs through depths 1, 1, 0, 1, 0 and -1,
    // and is refused. The rows with a colon, be it for a drive or a stream, are refused too.
    // Device names match in any case, with an extension or spaces after them, but not as part of a
    // longer name.
    const std::pair<const char*, const char*> cases[] = {
        {"knob.png", nullptr},
        {"img/knob.png", nullptr},
        {"img\\..\\knob.png", nullptr},
        {"./a/b/../../c.xml", nullptr},
        {"console.png", nullptr},
        {"com10.png", nullptr},
        {"..\\knob.png", kOutside},
        {"img/../../knob.png", kOutside},
        {"a/./../b/../../etc/passwd", kOutside},
        // A leading separator is joined to the folder like any other.
        {"/etc/passwd", nullptr},
        {"\\\\server\\share\\a.png", nullptr},
        {"\\..\\knob.png", kOutside},
        {"\\\\?\\C:\\a.png", kOutside},
        {"C:\\Windows\\Fonts\\arial.ttf", kOutside},
        {"c:knob.png", kOutside},
        {"knob.png:stream", kOutside},
        {"img/.../knob.png", kOutside},
        {"img/.. /knob.png", kOutside},
        {"NUL", kDevice},
        {"con.xml", kDevice},
        {"img/Com1 .png", kDevice},
        {"LPT9", kDevice},
        {"CONIN$", kDevice},
        {"img/conout$  .txt", kDevice},
        {"Clock$.png", kDevice},
        {"aux", kDevice},
        {"PRN .bmp", kDevice},
        {"conin.png", nullptr},
        {"clock.png", nullptr},
        {"auxiliary.png", nullptr},
        // The superscript digits, in UTF-8.
        {"COM\xC2\xB9", kDevice},
        {"img/com\xC2\xB2.png", kDevice},
        {"Lpt\xC2\xB3 .bmp", kDevice},
        {"COM\xC2\xB4.png", nullptr},
        {"COM\xC2\xB9\xC2\xB9.png", nullptr},
    };
    // EXPECT_STREQ compares the characters and takes two nulls as equal, so accepted and refused
    // names need no separate checks.
    for (const auto& [file, problem] : cases)
        EXPECT_STREQ(FindPathProblem(file), problem) << file;
}

TEST(SkinText, ExcerptsKeepToOneShortLine)
{
    EXPECT_EQ(Excerpt("1 + 2"), "1 + 2");
    EXPECT_EQ(Excerpt("a\nb\tc", 10), "a b c");
    EXPECT_EQ(Excerpt(std::string(65000, '-')), std::string(kMaxQuoteLength - 3, '-') + "...");
    EXPECT_EQ(Excerpt("abcdefgh", 8), "abcdefgh");
    // The limit includes the three dots: nine characters with a limit of 8 keep five, while
    // exactly eight stay whole.
    EXPECT_EQ(Excerpt("abcdefghi", 8), "abcde...");
    // A character of several bytes is not cut in two.
    const std::string accented = std::string("abcd\xC3\xA9") + "fghi";
    // Five bytes would fit before the dots, but the fifth is the first half of the accented
    // letter, so the cut moves back to four.
    EXPECT_EQ(Excerpt(accented, 8), "abcd...");
}

TEST(ObjectsDictionary, OwnsAnnouncesAndRefusesTakenIdentifiers)
{
    // Counts its living instances in the caller's variable, which makes it visible when the
    // dictionary destroys an object.
    struct SCounted : Runtime::CDynamicObject {
        explicit SCounted(int& ioAlive) : alive(++ioAlive) {}
        ~SCounted() override { --alive; }
        int& alive;
    };
    int alive = 0;
    // Declared before the dictionary, which only refers to it, so that it is destroyed after it.
    SCounted borrowed(alive);
    CoreUtilities::CMemMessageLog log;
    CDynamicObjectsDictionary objects(&log);
    CCharString events;
    // Makes a handler that records its sign and the identifier. The lookup inside holds for both
    // events: an object is announced once it can be found, and its removal while it still can be.
    // The sign is captured by value, as the parameter is gone when the handler runs.
    const auto note = [&](const char* iSign) {
        return [&, iSign](const CDynamicObjectsDictionary::Entry& iEntry) {
            EXPECT_EQ(objects.FindObject(iEntry.id), iEntry.object);
            events += iSign + CCharString(iEntry.id);
        };
    };
    const auto added = objects.GetObjectAddedEventProvider().Connect(note("+"));
    const auto removed = objects.GetObjectRemovedEventProvider().Connect(note("-"));

    EXPECT_TRUE(objects.AddObject("d", borrowed));
    for (const char* id : {"c", "a", "b"})
        EXPECT_TRUE(objects.AddObject(id, std::make_unique<SCounted>(alive)));
    // The refused object dies with its unique_ptr, so the count below is 4: the borrowed one and
    // three owned.
    EXPECT_FALSE(objects.AddObject("d", std::make_unique<SCounted>(alive)));
    EXPECT_EQ(log.GetEntries().at(0).text, "'d' : this object identifier already exists, use another identifier.");
    EXPECT_EQ(objects.FindObject("d"), &borrowed);
    // The identifiers come sorted, not in the order d, c, a, b in which they were added.
    EXPECT_EQ(objects.GetIds(), (std::vector<CCharString>{"a", "b", "c", "d"}));
    EXPECT_EQ(alive, 4);

    // Detaching passes ownership to the caller: "a" leaves the dictionary but lives on, so only
    // the removal of "b" lowers the count to 3.
    const auto detached = objects.DetachObject("a");
    objects.RemoveObject("b");
    objects.RemoveObject("none");
    EXPECT_EQ(alive, 3);
    // Destroys "c" and leaves the borrowed and the detached object, hence 2. It announces nothing,
    // so neither "-c" nor "-d" appears in the events.
    objects.RemoveAll();
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(events, "+d+c+a+b-a-b");
}

TEST(ParsingReport, ShowsTheGravestKindThatIsWanted)
{
    // Gives the title and text of the report, or, when there is none to show, the last entry of
    // the log, which is then the one that MakeSkinParsingReport added itself.
    const auto report = [](bool iWithError, bool iShowWarnings, bool iShowInformation) {
        CoreUtilities::CMemMessageLog log;
        log.LogInformation("i");
        log.LogWarning("w");
        if (iWithError)
            log.LogError("e");
        const auto shown = MakeSkinParsingReport(log, iShowWarnings, iShowInformation);
        return shown ? shown->title + "|" + shown->text : log.GetEntries().back().text;
    };
    // An error is reported even with both flags off; the flags still keep the warning and the
    // information out of the text.
    EXPECT_EQ(report(true, false, false), "Skin Parsing Error|There were errors while parsing the skin:\n- error: e");
    EXPECT_EQ(report(false, true, true),
              "Skin Parsing Warning|There were warnings while parsing the skin:\n- warning: w\n- info: i");
    EXPECT_EQ(report(false, false, true),
              "Skin Parsing Info|Information logged during skin parsing:\n- i\n- Skin parsing successful");
    EXPECT_EQ(report(false, false, false), "Skin parsing successful");
}

TEST(ParsingReport, FitsTheScreenWhateverTheSkinHolds)
{
    CoreUtilities::CMemMessageLog log;
    log.LogError(std::string(65000, '-') + "' is an invalid formula.");
    for (int i = 0; i < 40; ++i)
        log.LogWarning("w" + std::to_string(i));
    const auto report = MakeSkinParsingReport(log, true, false);
    ASSERT_TRUE(report);
    std::vector<std::string> lines;
    for (const auto& line : Core::Tokenize(report->text.GetText(), '\n'))
        lines.emplace_back(line.GetText());
    // A heading, 30 entries and the count of the rest. Of the 41 entries, the error and w0 to w28
    // are shown, which leaves 11.
    ASSERT_EQ(lines.size(), 32u);
    // A long message is cut to 200 characters, dots included, not counting its prefix.
    EXPECT_EQ(lines[1], "- error: " + std::string(197, '-') + "...");
    EXPECT_EQ(lines[30], "- warning: w28");
    EXPECT_EQ(lines[31], "(11 more not shown)");
}

TEST(ParsingReport, ErrorsComeFirstThenWarningsThenInformationEachInTheOrderOfTheLog)
{
    // The information of a template's unknown parameter came first and hid the error that it caused.
    CoreUtilities::CMemMessageLog log;
    for (int i = 0; i < 40; ++i) {
        log.LogInformation("i" + std::to_string(i));
        log.LogWarning("w" + std::to_string(i));
    }
    log.LogError("e1");
    log.LogInformation("last");
    log.LogError("e2");
    const auto report = MakeSkinParsingReport(log, true, true);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->text.GetView().starts_with(
        "There were errors while parsing the skin:\n- error: e1\n- error: e2\n- warning: w0\n- warning: w1\n"))
        << report->text;
    // Of 83 entries 30 are shown, two errors and w0 to w27; the 53 left are 12 warnings and 41 of
    // information.
    EXPECT_TRUE(report->text.GetView().ends_with("\n- warning: w27\n(53 more not shown)")) << report->text;

    CoreUtilities::CMemMessageLog few;
    few.LogInformation("i");
    few.LogError("e");
    few.LogWarning("w");
    EXPECT_EQ(MakeSkinParsingReport(few, true, true)->text,
              "There were errors while parsing the skin:\n- error: e\n- warning: w\n- info: i");
}

TEST(TakenIdentifierCauses, KeepTheCausesOfBoundedlyManyIdsAndTellEachCauseOnce)
{
    CTakenIdentifierCauses causes;
    // A function that returns a function: the inner one turns an identifier into the text of its
    // warning.
    const auto describe = [] { return [](const CCharString& iId) { return "left out where " + iId + " was made"; }; };
    const auto id = [](std::size_t iIndex) { return CCharString(("id" + std::to_string(iIndex)).c_str()); };
    constexpr std::size_t kMax = CTakenIdentifierCauses::kMaxIds;
    // The bound is included on purpose, so one identifier more than kMaxIds is noted and the last
    // finds no room.
    for (std::size_t index = 0; index <= kMax; ++index)
        causes.Note(id(index), "parameter p of template t", describe);

    // A clash on an id past the bound is reported without its cause; one within it has the cause, once.
    EXPECT_TRUE(causes.TakeWarnings(id(kMax)).empty());
    EXPECT_EQ(causes.TakeWarnings(id(kMax - 1)),
              std::vector<CCharString>{"left out where " + id(kMax - 1) + " was made"});
    // This identifier is within the bound, but it was noted with the same cause as the one before,
    // which has already been told.
    EXPECT_TRUE(causes.TakeWarnings(id(0)).empty());
}

}  // namespace
}  // namespace Vireo::SkinEngine
