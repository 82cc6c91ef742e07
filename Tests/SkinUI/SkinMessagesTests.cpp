/*
 * Loads small skins with known mistakes and checks the text of the report that comes back, line by
 * line. Each test passes its elements to LoadLines, which wraps them in a skin whose model
 * declares one parameter, g, and cuts the single report into lines; Count then tells how many of
 * them contain a given piece. A count of exactly 1 proves two things at once: the problem is told,
 * and it is not told again for another element that shares its cause.
 */
#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Vireo/Core/Tokenizer.h"

#include <algorithm>

namespace Vireo::SkinEngine::Testing {
namespace {

// What an author reads in the report: each problem once, by the element as written and its id, and by its cause.
class SkinMessages : public CSkinFixture {
protected:
    // The knob of the first test names this image, so the file is written before a skin loads;
    // without it the load could add a fault of its own to the lines.
    SkinMessages()
    {
        mFolder.Write("strip.bmp", ::Vireo::Testing::MakeBitmapFile({10, 30}, Graphics::CColor{255, 0, 0}));
    }

    /// The lines of the one report.
    std::vector<std::string> LoadLines(const std::string& iContent)
    {
        // A test picks its fault by the name it uses: g exists but can be the wrong kind of
        // object, while a name such as nope is unknown.
        Load("<SKIN width='300' height='200'><MODEL><PARAM id='g' max='1'/></MODEL>" + iContent + "</SKIN>");
        std::vector<std::string> lines;
        // With no report, or with several, the list stays empty, and an expected count of 1 then
        // fails.
        if (mReports.size() == 1) {
            for (const auto& line : Core::Tokenize(mReports[0].text.c_str(), '\n'))
                lines.emplace_back(line.GetText());
        }
        return lines;
    }

    static int Count(const std::vector<std::string>& iLines, const std::string& iPart)
    {
        // Counts lines, not occurrences: a line that holds the piece twice adds 1.
        return static_cast<int>(
            std::ranges::count_if(iLines, [&](const std::string& iLine) { return iLine.find(iPart) != iLine.npos; }));
    }
};

TEST_F(SkinMessages, AWrongNameThatABandUsesManyTimesIsReportedOnceByItsFirstElement)
{
    const std::string band = "<TEMPLATE id='BAND' param='' name=''>"
                             "<IMAGE_PARAM_KNOB id='$name$.knob' param_id='$param$' image='strip.bmp'/>"
                             "<PARAM_TEXT id='$name$.text' param_id='$param$'/>"
                             "<PARAM_TEXT_CONTROL param_id='$param$'/>"
                             "<PARAM_TOOLTIP param_id='$param$'/>"
                             "</TEMPLATE>";
    // Band b12 hands the unknown name to four elements and b1 hands over a valid one. The four
    // failed lookups have to come out as one line, under the first element, whose id '$name$.knob'
    // becomes 'b12.knob'.
    const auto lines = LoadLines(band + "<BAND name='b12' param='dsp.input12'/><BAND name='b1' param='g'/>");
    ASSERT_FALSE(lines.empty()) << GetReport();
    EXPECT_EQ(Count(lines, "dsp.input12"), 1) << GetReport();
    EXPECT_EQ(
        Count(lines, "- error: IMAGE_PARAM_KNOB 'b12.knob', param_id dsp.input12: Unknown identifier (object does "
                     "not exist)."),
        1)
        << GetReport();
}

TEST_F(SkinMessages, ANameReportedOnceStillReportsEachOtherFaultOfIt)
{
    // The parameter g is neither a string nor an action: both elements are wrong, each in its own way.
    const auto lines = LoadLines("<TEXT id='w' string_id='g'/><TEXT id='w2' string_id='g'/>"
                                 "<INVISIBLE_ACTION_BUTTON id='a' action='g' width='10' height='10'/>");
    ASSERT_FALSE(lines.empty()) << GetReport();
    // w and w2 fail alike and share the line of w; the button fails on the same g for another
    // reason and keeps a line of its own.
    EXPECT_EQ(Count(lines, ": Unknown read only string identifier (wrong object type)."), 1) << GetReport();
    EXPECT_EQ(Count(lines, "- error: TEXT 'w', string_id g: Unknown read only string identifier"), 1) << GetReport();
    EXPECT_EQ(Count(lines, "- error: INVISIBLE_ACTION_BUTTON 'a', action g: Unknown action identifier"), 1)
        << GetReport();
}

TEST_F(SkinMessages, AnEmptyNameSaysWhichTemplateArgumentWasLeftOutOnceForTheBand)
{
    const std::string band = "<TEMPLATE id='BAND' param='' name=''>"
                             "<PARAM_TEXT_CONTROL id='$name$.c' param_id='$param$'/>"
                             "<PARAM_TEXT id='$name$.t' param_id='$param$'/>"
                             "</TEMPLATE>";
    // Two bands with two elements each make four empty references, all from the same argument left
    // out, and one line stands for the four.
    const auto lines = LoadLines(band + "<BAND name='b'/><BAND name='b2'/>");
    ASSERT_FALSE(lines.empty()) << GetReport();
    EXPECT_EQ(Count(lines, "empty param_id"), 1) << GetReport();
    EXPECT_EQ(Count(lines, "- error: PARAM_TEXT_CONTROL 'b.c' with an empty param_id ('BAND': the parameter 'param' is "
                           "left out and takes its default ''): Unknown identifier (object does not exist)."),
              1)
        << GetReport();

    // Written empty, it has no cause to name, and each element is reported.
    const auto written = LoadLines("<PARAM_TEXT param_id=''/><PARAM_TEXT_CONTROL id='c' param_id=''/>");
    // An element without an id is named by its tag alone.
    EXPECT_EQ(Count(written, "- error: PARAM_TEXT with an empty param_id: Unknown identifier"), 1) << GetReport();
    EXPECT_EQ(Count(written, "- error: PARAM_TEXT_CONTROL 'c' with an empty param_id: Unknown identifier"), 1)
        << GetReport();
}

TEST_F(SkinMessages, ElementsAreNamedAsWrittenWhereverTheyStand)
{
    // VALUE is a PARAM_TEXT underneath, with a bad format as its default, yet the report has to
    // say VALUE, as the author wrote it.
    const std::string define = "<DEFINE><VALUE base_type='PARAM_TEXT' value_format='abc'/></DEFINE>";
    const struct {
        std::string content;
        std::string line;
    } cases[] = {
        {"<REPEAT count='1'><PARAM_TEXT id='t' param_id='g' value_format='abc'/></REPEAT>",
         "- warning: PARAM_TEXT 't', 'abc' : Invalid value format. Using default."},
        {"<TEMPLATE id='T'><PARAM_TEXT id='t' param_id='g' value_format='abc'/></TEMPLATE><T/>",
         "- warning: PARAM_TEXT 't', 'abc' : Invalid value format. Using default."},
        {define + "<VALUE id='t' param_id='g'/>", "- warning: VALUE 't', 'abc' : Invalid value format. Using default."},
        {define + "<REPEAT count='1'><VALUE id='t' param_id='nope'/></REPEAT>",
         "- error: VALUE 't', param_id nope: Unknown identifier (object does not exist)."},
    };
    for (const auto& [content, line] : cases) {
        const auto lines = LoadLines(content);
        EXPECT_EQ(Count(lines, line), 1) << content << "\n" << GetReport();
        // Takes the skin down before the next case loads, whether this one ended in a warning or
        // in an error.
        Unload();
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
