/*
 * Builds small skins from XML text and checks the result through screenshots, published
 * parameters, message boxes and logs. The SkinElements fixture writes plain-coloured pictures into
 * the test's folder, so that a single pixel tells which picture, or which frame of a strip, stands
 * at a point. Most tests call Load, which reads and builds a skin and leaves its message boxes in
 * mReports. Tests that must act between the two passes call PreParseSkin and then Open themselves.
 * After a change to a parameter or a collection, PixelAt runs the waiting messages before it looks
 * at the window.
 */
#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/Links.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/SkinEngine/UI/PrivateFonts.h"
#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include <chrono>

#include <windows.h>

#include <commctrl.h>

namespace Vireo::SkinEngine::Testing {
namespace {

using ::Vireo::Testing::CMessageBoxAnswerer;
using ::Vireo::Testing::CScreenshot;
using ::Vireo::Testing::MakeBitmapFile;

constexpr Graphics::CColor kRed{255, 0, 0};
constexpr Graphics::CColor kBlue{0, 0, 255};
constexpr Graphics::CColor kGreen{0, 255, 0};
// Black is also what the window shows where a skin without a background colour draws nothing, so
// the tests read it as an empty place.
constexpr Graphics::CColor kBlack{0, 0, 0};

// Gives the tests three pictures of known size and colour, and helpers that build a skin and look
// at single pixels. The expected coordinates in the tests are worked out from the picture sizes
// set here, so changing a size means recalculating them.
class SkinElements : public CSkinFixture {
protected:
    SkinElements()
    {
        // The red and the blue picture share a height of 10 but are 20 and 30 pixels wide, so the
        // place of a neighbour shows which of them comes first.
        mFolder.Write("red.bmp", MakeBitmapFile({20, 10}, kRed));
        mFolder.Write("blue.bmp", MakeBitmapFile({30, 10}, kBlue));
        // A strip of three frames, one colour each, from the top.
        mFolder.Write("strip.bmp", MakeBitmapFile({10, 30}, [](int, int y) {
                          // Rows 0 to 9 are red, 10 to 19 green and 20 to 29 blue. With
                          // images_count='3' a control cuts the strip into frames of 10 by 10
                          // pixels.
                          return Graphics::ToPixel32(y < 10 ? kRed : y < 20 ? kGreen : kBlue);
                      }));
    }

    /// The report of a build that fails, or nothing.
    std::vector<CMessageBoxAnswerer::SBox> LoadReporting(std::string_view iSkin, bool& oLoaded,
                                                         const char* iName = "skin.xml")
    {
        // A later Load replaces mReports. The boxes are returned by value, so a test can keep
        // those of one build while it runs another.
        oLoaded = Load(iSkin, iName);
        return mReports;
    }

    /// In a column that fills the skin, from its top-left corner.
    static std::string Skin(const char* iSize, std::string_view iContent)
    {
        // The same attributes go to SKIN and to COLUMN, which makes the column cover the skin, and
        // pixel coordinates then count from the skin's corner. Whatever else iSize holds, such as
        // a background colour, lands on both elements too.
        return std::string("<SKIN ") + iSize + "><COLUMN " + iSize +
               " internal_h_align='left' internal_v_align='top'>" + std::string(iContent) + "</COLUMN></SKIN>";
    }

    Graphics::CColor PixelAt(const Core::C2DPoint& iPoint) const
    {
        ::Vireo::Testing::PumpMessages();
        // Without the messages run first, the picture could still show the state before the last
        // change. A new screenshot is taken on every call, so a test that scans many pixels should
        // take one itself.
        return CScreenshot(mHost.GetHandle()).GetPixel(iPoint);
    }
};

TEST_F(SkinElements, RowsPlaceTheirChildrenWithMarginsAndSpacing)
{
    ASSERT_TRUE(
        Load(Skin("width='100' height='40'", "<ROW h_align='left' margin='2' spacing='5' internal_v_align='top'>"
                                             "<IMAGE image='red.bmp'/><IMAGE image='blue.bmp'/></ROW>")))
        << GetReport();
    // The margin of 2 puts the red picture at x 2 to 21 and y 2 to 11. The spacing of 5 leaves x
    // 22 to 26 empty, and the blue picture follows at x 27 to 56. The points are the corners of
    // the two pictures and one place in the gap.
    EXPECT_EQ(PixelAt({2, 2}), kRed);
    EXPECT_EQ(PixelAt({21, 11}), kRed);
    EXPECT_EQ(PixelAt({24, 5}), kBlack);
    EXPECT_EQ(PixelAt({27, 2}), kBlue);
    EXPECT_EQ(PixelAt({56, 11}), kBlue);
}

TEST_F(SkinElements, ACellTakesItsArrangementFromItsLayoutType)
{
    // The point is the top-left corner expected for the second picture: right of the 20 pixel wide
    // red one in a row, below its 10 pixels in a column, and on top of it in a layer stack. A type
    // that is not known is laid out like a column.
    const std::pair<const char*, Core::C2DPoint> cases[] = {
        {"row", {20, 0}}, {"column", {0, 10}}, {"anything", {0, 10}}, {"layer_stack", {0, 0}}};
    for (const auto& [type, second] : cases) {
        ASSERT_TRUE(Load(Skin("width='100' height='60'",
                              std::string("<CELL h_align='left' layout_type='") + type +
                                  "' internal_h_align='left' internal_v_align='top'><IMAGE image='red.bmp'/>"
                                  "<IMAGE image='blue.bmp'/></CELL>")))
            << GetReport() << type;
        // One pixel inside the expected corner is enough. In the layer stack this also shows that
        // the later child is drawn over the earlier one.
        EXPECT_EQ(PixelAt({second.x + 1, second.y + 1}), kBlue) << type;
        Unload();
    }
}

TEST_F(SkinElements, LayoutPropertiesArePublishedOnlyWhenTheSkinNamesThem)
{
    // Naming a property means referring to it by id, here in the from of a PARAM_LINK; writing the
    // attribute on the element is not enough. The row has no internal_h_align attribute but a link
    // to it, while display is written and has no link.
    ASSERT_TRUE(Load("<SKIN width='100' height='40'><MODEL><PARAM id='m' min='-100' max='100'/>"
                     "<PARAM_LINK from='r.h_margin' to='m'/><PARAM_LINK from='r.internal_h_align' to='m'/>"
                     "</MODEL><ROW id='r' h_margin='7' min_h_margin='5' max_h_margin='50' display='false'>"
                     "<IMAGE image='red.bmp'/></ROW></SKIN>"))
        << GetReport();
    const IConstParam* const margin = FindReadOnlyParam("r.h_margin");
    ASSERT_NE(margin, nullptr);
    EXPECT_STREQ(margin->GetInfo().GetName(), "H Margin");
    // The range comes from min_h_margin and max_h_margin on the row, not from the range of -100 to
    // 100 of the parameter it is linked to.
    EXPECT_EQ(margin->GetInfo().GetMin(), 5);
    EXPECT_EQ(margin->GetInfo().GetMax(), 50);
    EXPECT_EQ(margin->GetValue(), 7);
    const IConstParam* const align = FindReadOnlyParam("r.internal_h_align");
    ASSERT_NE(align, nullptr);
    EXPECT_STREQ(align->GetInfo().GetName(), "Internal H-Align");
    // Nothing refers to display or flex by the row's id, so neither becomes an object, although
    // the row does set display.
    EXPECT_EQ(FindReadOnlyParam("r.display"), nullptr);
    EXPECT_EQ(FindReadOnlyParam("r.flex"), nullptr);
}

TEST_F(SkinElements, ATableRowOutsideATableFailsTheBuild)
{
    bool loaded = true;
    const auto boxes = LoadReporting("<SKIN><ROW><TABLE_ROW/></ROW></SKIN>", loaded);
    EXPECT_FALSE(loaded);
    // The errors of one build are gathered in a single box, so a second box here would mean that
    // the failure was reported twice.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Cannot TABLE_ROW element outside a TABLE element."), std::string::npos);
}

TEST_F(SkinElements, TablesLayTheirRowsOut)
{
    ASSERT_TRUE(Load(Skin("width='100' height='60'",
                          "<TABLE h_align='left' spacing='4' internal_h_align='left' internal_v_align='top'><TABLE_ROW>"
                          "<IMAGE image='red.bmp'/><IMAGE image='blue.bmp'/></TABLE_ROW><TABLE_ROW>"
                          "<IMAGE image='blue.bmp'/></TABLE_ROW></TABLE>")))
        << GetReport();
    // The red picture is centred in a column as wide as the blue one below it.
    EXPECT_EQ(PixelAt({1, 1}), kBlack);
    // The first column is 30 wide because of the blue picture in the second row, which leaves 5
    // pixels on either side of the red one: it covers x 5 to 24. With the spacing of 4, the second
    // column starts at x 34 and the second row at y 14.
    EXPECT_EQ(PixelAt({6, 1}), kRed);
    EXPECT_EQ(PixelAt({35, 1}), kBlue);
    EXPECT_EQ(PixelAt({1, 15}), kBlue);
}

TEST_F(SkinElements, AKnobShowsTheFrameOfItsParameterAndPublishesItsValue)
{
    // The range of 0 to 2 is spread over three frames, so the values 0, 1 and 2 show the red,
    // green and blue frame. The link to 'copy' makes the knob publish its value.
    ASSERT_TRUE(
        Load(Skin("width='40' height='40'",
                  "<MODEL><PARAM id='gain' max='2' default='0'/><PARAM id='copy' max='1'/>"
                  "<PARAM_LINK from='k.value' to='copy'/></MODEL>"
                  "<IMAGE_PARAM_KNOB h_align='left' id='k' param_id='gain' image='strip.bmp' images_count='3'/>")))
        << GetReport();
    EXPECT_EQ(PixelAt({5, 5}), kRed);
    FindParam("gain")->SetValue(2);
    EXPECT_EQ(PixelAt({5, 5}), kBlue);
    // The published value is the position within the parameter's range and not the raw value: 2
    // out of 0 to 2 becomes 1.
    EXPECT_FLOAT_EQ(FindParam("copy")->GetValue(), 1);
    FindParam("gain")->SetValue(1);
    EXPECT_EQ(PixelAt({5, 5}), kGreen);
}

// A control's count and value are described as integers from 0 to 1; a meter's value is a float, and a graph's
// count spans every count.
TEST_F(SkinElements, PublishedCountsAndValuesCarryTheirOwnDescriptors)
{
    // The links are there to have the names published. The target 'm' is the same for all of them,
    // and its own value is not looked at.
    ASSERT_TRUE(Load(Skin("width='140' height='140'",
                          "<MODEL><PARAM id='gain' max='2' default='1'/><PARAM id='m' max='1000'/><CURVE id='c'/>"
                          "<PARAM_LINK from='k.positions_count' to='m'/><PARAM_LINK from='g.anti_alias' to='m'/>"
                          "<PARAM_LINK from='xy.positions_count' to='m'/><PARAM_LINK from='k.value' to='m'/>"
                          "<PARAM_LINK from='meter.value' to='m'/></MODEL>"
                          "<IMAGE_PARAM_KNOB id='k' param_id='gain' image='strip.bmp' images_count='3' "
                          "positions_count='201'/><IMAGE_PARAM_METER id='meter' param_id='gain' image='strip.bmp' "
                          "images_count='3'/><CURVE_GRAPH id='g' curve_id='c' width='40' height='40'/>"
                          "<XY_CURVES_GRAPH id='xy' x_curve_id='c' y_curve_id='c' width='40' height='40'/>")))
        << GetReport();
    using DataModel::Objects::kFloatParam;
    using DataModel::Objects::kIntegerParam;
    // The columns are name, type, value and maximum. The maximum of a descriptor does not bound
    // the value: k.positions_count reads 201 with a maximum of 1. The values of 0.5 come from
    // gain, which is 1 in a range of 0 to 2. The skin does not set xy.positions_count, so 1024 is
    // its default. A float holds 24 significant bits, so the greatest 32-bit int, 2147483647,
    // becomes 2147483648 when converted.
    const std::tuple<const char*, int, float, float> cases[] = {
        {"k.positions_count", kIntegerParam, 201, 1},
        {"k.value", kIntegerParam, 0.5f, 1},
        {"meter.value", kFloatParam, 0.5f, 1},
        {"xy.positions_count", kIntegerParam, 1024, 2147483648.0f},
        {"g.anti_alias", DataModel::Objects::kBooleanParam, 1, 1},
    };
    for (const auto& [name, kind, value, maximum] : cases) {
        const IConstParam* const param = FindReadOnlyParam(name);
        ASSERT_NE(param, nullptr) << name;
        EXPECT_EQ(param->GetInfo().GetType(), kind) << name;
        EXPECT_EQ(param->GetValue(), value) << name;
        EXPECT_EQ(param->GetInfo().GetMin(), 0) << name;
        EXPECT_EQ(param->GetInfo().GetMax(), maximum) << name;
    }
}

TEST_F(SkinElements, AKnobOnAnUnknownParameterReportsItAndTheWindowLoadsAnotherSkin)
{
    bool loaded = true;
    const auto boxes = LoadReporting("<SKIN><IMAGE_PARAM_KNOB param_id='nope' image='strip.bmp'/></SKIN>", loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Skin Parsing Error");
    // One box holds both the cause, led by the unknown name, and the closing line that says the
    // parsing failed.
    EXPECT_NE(boxes[0].text.find("nope: Unknown identifier (object does not exist)."), std::string::npos);
    EXPECT_NE(boxes[0].text.find("Fatal error: skin parsing failed"), std::string::npos);
    // The same window must take a new skin after the failed one. Here the parameter is declared
    // after the knob that uses it, so the lookup may not depend on the order of the elements.
    EXPECT_TRUE(Load("<SKIN width='40' height='40'><IMAGE_PARAM_KNOB param_id='g' image='strip.bmp'/>"
                     "<MODEL><PARAM id='g' max='1'/></MODEL></SKIN>"))
        << GetReport();
}

// A misspelled or empty attribute leaves nothing to look up: the message says which element and which attribute.
TEST_F(SkinElements, AWidgetWithoutTheNameOfItsObjectIsReportedByElementAndAttribute)
{
    // The message names the element by its tag, and adds its id where it has one, as with 'k'. A
    // misspelled attribute counts as a missing one, while an empty attribute gets words of its
    // own.
    const std::pair<const char*, const char*> cases[] = {
        {"<IMAGE_PARAM_KNOB parm_id='g' image='strip.bmp'/>",
         "IMAGE_PARAM_KNOB without param_id: Unknown identifier (object does not exist)."},
        {"<IMAGE_PARAM_KNOB id='k' param_id='' image='strip.bmp'/>",
         "IMAGE_PARAM_KNOB 'k' with an empty param_id: Unknown identifier (object does not exist)."},
        {"<CURVE_GRAPH width='10' height='10'/>",
         "CURVE_GRAPH without curve_id: Unknown identifier (object does not exist)."},
    };
    for (const auto& [content, message] : cases) {
        bool loaded = true;
        const auto boxes = LoadReporting("<SKIN>" + std::string(content) + "</SKIN>", loaded);
        EXPECT_FALSE(loaded) << content;
        ASSERT_EQ(boxes.size(), 1u) << content;
        EXPECT_NE(boxes[0].text.find(message), std::string::npos) << boxes[0].text;
        // A line that starts with the colon would be the message for an empty name, which tells
        // the reader of the report nothing.
        EXPECT_EQ(boxes[0].text.find("\n: Unknown"), std::string::npos) << boxes[0].text;
    }
}

TEST_F(SkinElements, AMeterFollowsItsParameterAndLetsTheMouseThrough)
{
    ASSERT_TRUE(Load("<SKIN width='40' height='40'><MODEL><PARAM id='level' max='1'/></MODEL>"
                     "<IMAGE_PARAM_METER param_id='level' image='strip.bmp' images_count='3'/></SKIN>"))
        << GetReport();
    // The meter is a direct child of SKIN and sits in its middle: a frame of 10 by 10 pixels in 40
    // by 40 covers 15 to 24 both ways, so this point lies within it.
    const Core::C2DPoint centre{20, 20};
    EXPECT_EQ(PixelAt(centre), kRed);
    FindParam("level")->SetValue(1);
    // The strip has three frames for the range of 0 to 1, and the top of the range shows the last
    // one.
    EXPECT_EQ(PixelAt(centre), kBlue);
}

// Callback for EnumChildWindows that counts the windows it is called for. The parameter carries
// the address of the caller's int, which stays valid because the enumeration ends before
// EnumChildWindows returns.
BOOL CALLBACK CountWindow(HWND, LPARAM ioCount)
{
    ++*reinterpret_cast<int*>(ioCount);
    // Returning FALSE would end the enumeration at this window and leave the count short.
    return TRUE;
}

TEST_F(SkinElements, ChangingACollectionsCountAddsAndRemovesItsWidgets)
{
    // With system_widget='true' an image has a window of its own, which is what makes the items
    // countable through the Windows API.
    ASSERT_TRUE(Load("<SKIN width='200' height='40'><ROW internal_h_align='left'>"
                     "<COLLECTION id='bands' count='2'><IMAGE image='red.bmp' system_widget='true'/>"
                     "</COLLECTION></ROW></SKIN>"))
        << GetReport();
    // EnumChildWindows also goes through the children of children, and the skin may have windows
    // besides the images. The checks therefore compare with the first count instead of expecting a
    // fixed number.
    const auto countImages = [this] {
        int count = 0;
        EnumChildWindows(mWindow.GetWindowHandle(), CountWindow, reinterpret_cast<LPARAM>(&count));
        return count;
    };
    const int initial = countImages();
    auto* const bands = mWindow.GetModel().GetObjects().FindObject("bands")->Find<ICollection>();
    ASSERT_NE(bands, nullptr);
    bands->SetCount(4);
    EXPECT_EQ(countImages(), initial + 2);
    // Four pictures of 20 pixels stand side by side from the left, so x 70 lies in the fourth, at
    // 60 to 79. It is there only if the new items were laid out as well as created.
    EXPECT_EQ(PixelAt({70, 20}), kRed);
    bands->SetCount(1);
    // The first count was taken with two items, so a single item left means one window fewer than
    // then.
    EXPECT_EQ(countImages(), initial - 1);
}

TEST_F(SkinElements, TextsAreSizedToTheirTextUnlessGivenASize)
{
    ASSERT_TRUE(Load(
        Skin("width='200' height='100' background_color='#ffffff'",
             "<TEXT h_align='left' value='Tessel' text_color='#ff0000' width='80' height='30' text_h_align='left'/>")))
        << GetReport();
    // Some pixel of the text is red; nothing is drawn beyond its box.
    const CScreenshot shot(mHost.GetHandle());
    // Smoothed glyph edges blend the text colour with the white background, so the search accepts
    // a nearly pure red. White itself has a high green part and does not pass.
    bool red = false;
    // Both loops scan one screenshot and stop at the first match. Going through PixelAt here would
    // take a new screenshot for up to 2400 points.
    for (int x = 0; x < 80 && !red; ++x)
        for (int y = 0; y < 30 && !red; ++y)
            red = shot.GetPixel({x, y}).red > 200 && shot.GetPixel({x, y}).green < 100;
    EXPECT_TRUE(red);
    // The point lies to the right of and below the box of 80 by 30 pixels, where only the
    // background may show.
    EXPECT_EQ(shot.GetPixel({120, 50}), (Graphics::CColor{255, 255, 255}));
}

TEST_F(SkinElements, FontSizesFollowTheInheritedFont)
{
    struct SCase {
        const char* attribute;
        const char* value;
        int height;
        int width;
    };
    // Starting from height 12 and width 8, a sign means a change, a percent sign a share and a
    // bare number the size itself. font_size '+2' gives 14 and clears the width, while '50%'
    // scales both to 6 and 4. font_size '-20' stops at 0, but font_height '-20' goes on to -8.
    // font_height and font_width leave the other measure alone, and 'abc' changes nothing.
    const SCase cases[] = {{"font_size", "+2", 14, 0},   {"font_size", "-20", 0, 0},    {"font_size", "50%", 6, 4},
                           {"font_size", "9", 9, 0},     {"font_height", "-20", -8, 8}, {"font_height", "150%", 18, 8},
                           {"font_width", "+3", 12, 11}, {"font_size", "abc", 12, 8}};
    for (const SCase& test : cases) {
        Graphics::CFontDescription font;
        // The attributes are read into the font in place, so every case needs a new one with the
        // same inherited size.
        font.SetHeight(12);
        font.SetWidth(8);
        CNamedAttributes attributes;
        attributes.SetValue(test.attribute, test.value);
        CSkinAttributeReader::ReadFontAttributes(attributes, font);
        EXPECT_EQ(font.GetHeight(), test.height) << test.attribute << "=" << test.value;
        EXPECT_EQ(font.GetWidth(), test.width) << test.attribute << "=" << test.value;
    }
}

TEST_F(SkinElements, FontFilesAreCountedPerPathAcrossWindows)
{
    // The file exists but holds no font, so loading it fails and no real font is needed for the
    // test.
    const Core::CCharString font = mFolder.Write("none.ttf", "not a font");
    bool loaded = true;
    const auto boxes = LoadReporting("<SKIN><LOAD_FONT file='none.ttf'/></SKIN>", loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Could not load font"), std::string::npos);
    // The failed build must give back its hold on the path, or the counts checked below would
    // start from 1.
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 0);

    // Stands for the data of a second window. It needs no skin of its own, since only its hold on
    // the font matters.
    CGUISkinData other(nullptr, nullptr, nullptr);
    other.AddFont(font.GetText());
    mWindow.GetSkinData().AddFont(font.GetText());
    // Users are counted by path across separate skin data, and also when the file could not be
    // loaded as a font.
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 2);
    mWindow.GetSkinData().Clear();
    // Clearing one set of data gives back its own hold and leaves that of the other.
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 1);
    other.Clear();
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 0);
}

TEST_F(SkinElements, AFontFileThatASkinLoadsAgainAndAgainIsLoadedAndReportedOnce)
{
    const Core::CCharString font = mFolder.Write("none.ttf", "not a font");
    bool loaded = true;
    const auto start = std::chrono::steady_clock::now();
    // Ten thousand elements name the same file. show_info='true' makes the report include the note
    // about the repeated elements.
    const auto boxes = LoadReporting("<SKIN show_info='true'><REPEAT count='10000'><LOAD_FONT file='none.ttf'/>"
                                     "</REPEAT></SKIN>",
                                     loaded);
    // The time limit is there to catch a build that goes back to the file for every repeated
    // element. It covers the whole call, including the answer to the message box.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& text = boxes[0].text;
    // The line breaks on both sides pin the whole line, so extra text around the path would be
    // noticed too.
    EXPECT_NE(text.find("\n- error: Could not load font " + font + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n- info: Font " + font +
                        ": the skin loads a font file once, and its other LOAD_FONT elements do nothing\n"),
              std::string::npos)
        << text;
    // The search starts one character after the first match, so it finds a second report of the
    // same failure if there is one.
    EXPECT_EQ(text.find("Could not load font", text.find("Could not load font") + 1), std::string::npos) << text;
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 0);

    // A skin's hold is one, and so is that of all its collection items together.
    CGUISkinData skin(nullptr, nullptr, nullptr);
    // The last argument ties the item's data to the skin it belongs to, and font requests made
    // through the item are counted with that skin.
    CGUISkinData item(nullptr, nullptr, nullptr, &skin);
    for (ISkinUI* data : {&skin, &skin, &item})
        EXPECT_FALSE(data->AddFont(font.GetText()).loaded);
    // Three requests were made in the loop, two by the skin and one by the item. This is the
    // fourth, and the number returned covers both of them.
    EXPECT_EQ(item.AddFont(font.GetText()).requests, 4);
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 1);
    // Clearing an item must not let go of the font, because the one hold belongs to the skin and
    // other items may rely on it. The count falls to 0 only when the skin itself is cleared.
    item.Clear();
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 1);
    skin.Clear();
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 0);
}

TEST_F(SkinElements, AFontFileNamedInOtherWaysIsOneFile)
{
    const Core::CCharString font = mFolder.Write("none.ttf", "not a font");
    ASSERT_TRUE(CreateDirectoryA(mFolder.GetPath("sub").GetText(), nullptr));
    // A hard link is a second name for the same file and not a copy. No comparison of path texts
    // can tell that the two are one, only the identity of the file.
    ASSERT_TRUE(CreateHardLinkA(mFolder.GetPath("second.ttf").GetText(), font.GetText(), nullptr));
    bool loaded = true;
    // Five elements reach one file: by its plain name, through './', in capitals, through a folder
    // and back, and by the hard link.
    const auto boxes = LoadReporting("<SKIN show_info='true'><LOAD_FONT file='none.ttf'/><LOAD_FONT file='./none.ttf'/>"
                                     "<LOAD_FONT file='NONE.TTF'/><LOAD_FONT file='sub/../none.ttf'/>"
                                     "<LOAD_FONT file='second.ttf'/></SKIN>",
                                     loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& text = boxes[0].text;
    // The failure is reported under the name that came first, the plain one.
    EXPECT_NE(text.find("\n- error: Could not load font " + font + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n- info: Font "), std::string::npos) << text;
    EXPECT_NE(text.find(": the skin loads a font file once, and its other LOAD_FONT elements do nothing\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Could not load font", text.find("Could not load font") + 1), std::string::npos) << text;
    // The other four elements share a single note. The note's wording is checked without its path.
    EXPECT_EQ(text.find("- info: Font", text.find("- info: Font") + 1), std::string::npos) << text;

    // Held under one name, and let go under it, whichever name came first.
    CGUISkinData skin(nullptr, nullptr, nullptr);
    // The order is turned round against the skin above: the linked name comes first and the plain
    // one last.
    for (const char* name : {"second.ttf", "NONE.TTF", "none.ttf"})
        skin.AddFont(mFolder.GetPath(name).GetText());
    // Asking under either name gives the same count, because a path is resolved to its file before
    // the count is looked up.
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 1);
    EXPECT_EQ(GetPrivateFontUsers(mFolder.GetPath("second.ttf").GetText()), 1);
    skin.Clear();
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 0);
}

TEST_F(SkinElements, ASkinOpensNoPictureFontOrFileOutsideItsFolder)
{
    // The skins of this test lie in the folder 'skin', one level below the test's folder. The
    // files named 'outside' exist, so a refusal cannot come from a missing file.
    const Core::CCharString font = mFolder.Write("outside.ttf", "not a font");
    mFolder.Write("outside.xml", "<IMAGE image='red.bmp'/>");
    mFolder.Write("skin\\img\\red.bmp", MakeBitmapFile({20, 10}, kRed));
    mFolder.Write("outside.bmp", MakeBitmapFile({20, 10}, kRed));
    mFolder.Write("outside.cur", "not a cursor");
    // These paths look suspicious but stay inside: one goes up and comes back, and those with
    // leading slashes are taken from the skin's folder, not from the root of the drive or from a
    // network share.
    for (const char* picture : {"img/../img/red.bmp", "/img/red.bmp", "\\\\img\\red.bmp"}) {
        EXPECT_TRUE(
            Load(Skin("width='40' height='40'", "<IMAGE image='" + std::string(picture) + "'/>"), "skin\\skin.xml"))
            << GetReport();
        // The picture has no h_align of its own and is centred: 20 pixels in 40 cover x 10 to 29.
        EXPECT_EQ(PixelAt({20, 5}), kRed) << picture;
    }
    using ::Vireo::Testing::CSymbolicLink;
    // One link leads to a picture, one to a font, and 'up' leads to the parent folder, so that
    // paths through it contain no '..' and only following the link shows where they end.
    const CSymbolicLink links[] = {{mFolder.GetPath("skin\\img\\linked.bmp"), "..\\..\\outside.bmp"},
                                   {mFolder.GetPath("skin\\font.ttf"), "..\\outside.ttf"},
                                   {mFolder.GetPath("skin\\up"), ".."}};
    // Windows may refuse to create a symbolic link to an account without the right to do so. The
    // cases below would then fail for another reason than the one under test.
    for (const CSymbolicLink& link : links)
        ASSERT_TRUE(link.IsMade());

    constexpr const char* kThroughLink = "': the path leads outside the folder of the skin through a link";
    // Each pair is the content of a skin and the words expected in its report. The cases go
    // through images, masks, cursors, fonts and includes, so that every kind of file named here
    // meets the same check. Windows reserves COM followed by a superscript one just as it does
    // COM1, and an extension, as in CON.bmp, does not turn a device name into a file name.
    const std::pair<std::string, std::string> cases[] = {
        {"<IMAGE image='img/linked.bmp'/>", "'img/linked.bmp" + std::string(kThroughLink)},
        {"<IMAGE image='img/red.bmp' image_mask='up/outside.bmp'/>", "'up/outside.bmp" + std::string(kThroughLink)},
        {"<LOAD_FONT file='font.ttf'/>", "'font.ttf" + std::string(kThroughLink)},
        {"<INCLUDE file='up/outside.xml'/>", "'up/outside.xml" + std::string(kThroughLink)},
        {"<IMAGE image='img/red.bmp' cursor='up\\outside.cur'/>", "'up\\outside.cur" + std::string(kThroughLink)},
        {"<IMAGE image='COM\u00B9.bmp'/>", "the path names a device, not a file"},
        {"<INCLUDE file='../outside.xml'/>", "'../outside.xml': the path leads outside the folder of the skin"},
        {"<IMAGE image='..\\red.bmp'/>", "'..\\red.bmp': the path leads outside the folder of the skin"},
        {"<LOAD_FONT file='img/../../outside.ttf'/>",
         "'img/../../outside.ttf': the path leads outside the folder of the skin"},
        {"<IMAGE image='CON.bmp'/>", "'CON.bmp': the path names a device, not a file"},
        {"<LOAD_FONT/>", "Cannot load font. \"file\" attribute missing."},
    };
    for (const auto& [content, refusal] : cases) {
        bool loaded = true;
        const auto boxes = LoadReporting(Skin("width='40' height='40'", content), loaded, "skin\\skin.xml");
        EXPECT_FALSE(loaded) << content;
        ASSERT_EQ(boxes.size(), 1u) << content;
        EXPECT_NE(boxes[0].text.find(refusal), std::string::npos) << boxes[0].text;
        // The refusal is the one error before the fatal one: the element that named the file says nothing more.
        const std::string& text = boxes[0].text;
        const std::size_t after = text.find(refusal) + refusal.size();
        // Both searches start right after the refusal. They meet at the same position only if the
        // next error in the report is the fatal one.
        EXPECT_EQ(text.find("\n- error: ", after), text.find("\n- error: Fatal error", after)) << text;
    }
    // The refused LOAD_FONT elements must not have left a hold on the font they pointed to.
    EXPECT_EQ(GetPrivateFontUsers(font.GetText()), 0);
}

TEST_F(SkinElements, A3DViewInsideAnotherFailsAndSoDoesA3DObjectOutsideOne)
{
    bool loaded = true;
    // The outer view is fine by itself. The inner one makes the whole build fail.
    const auto boxes = LoadReporting("<SKIN><VIEW_3D width='20' height='20'><VIEW_3D/></VIEW_3D></SKIN>", loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Cannot instantiate a 3D viewer within another"), std::string::npos);

    // The refused inner view gives back only what it took: the object after it still finds the outer view.
    const auto nested =
        LoadReporting("<SKIN><VIEW_3D width='20' height='20'><VIEW_3D/><GRID_3D/></VIEW_3D><GRID_3D/></SKIN>", loaded);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(nested.size(), 1u);
    const std::string& text = nested[0].text;
    const std::string outside = "Cannot create 3D Object outside of a 3D Viewer";
    ASSERT_NE(text.find(outside), std::string::npos);
    // The skin holds two GRID_3D elements, one after the refused view but still inside the outer
    // one, and one after the outer view has closed. Exactly one complaint means that only the last
    // was left without a view.
    EXPECT_EQ(text.find(outside, text.find(outside) + 1), std::string::npos) << text;
}

TEST_F(SkinElements, ThePreParseAsksForEveryNameThatTheElementsBindTo)
{
    // The elements refer to objects that no model defines. That does no harm here, because the
    // test stops after the first pass and builds nothing.
    const Core::CCharString path = mFolder.Write(
        "skin.xml", "<SKIN><XY_CURVES_GRAPH x_curve_id='cx' y_curve_id='cy'/>"
                    "<XY_CURVES_3D x_curve_id='dx' y_curve_id='dy'/>"
                    "<XY_ZOOM_SELECT_PAD x_zoom_param_id='zx' y_offset_param_id='oy'/>"
                    "<GRID z_param_info_id='gz'/><IMAGE_ACTION_BUTTON action='a1' action_id='a2'/>"
                    "<VIEW_3D id='kept' persistent_viewpoint='true'/><VIEW_3D id='not' persistent_viewpoint='True'/>"
                    "</SKIN>");
    ASSERT_NE(mWindow.PreParseSkin(path.GetText()), nullptr);
    // The first pass collects names so that the model knows, before the build, which objects a
    // skin will ask for.
    const auto& requested = mWindow.GetModel().GetRequestedNames();
    // The list takes both ends of the pairs. The transform names of 'kept' are not written in the
    // skin: the view asks for them itself because its viewpoint is persistent.
    for (const char* name :
         {"cx", "cy", "dx", "dy", "zx", "oy", "gz", "a1", "a2", "kept.transform.tx", "kept.transform.rz"})
        EXPECT_NE(requested.HasObject(name), 0) << name;
    // Attributes that are left out must not enter an empty name. 'True' with a capital is not read
    // as true, so the view 'not' asks for no transform.
    for (const char* name : {"", "not.transform.tx", "not.transform.rz"})
        EXPECT_EQ(requested.HasObject(name), 0) << name;
}

TEST_F(SkinElements, NothingOfADocumentCutOffInsideAViewOrACollectionReachesTheNextSkin)
{
    // The whole skin has both a collection and a view, so something left over from either kind of
    // cut would get in its way.
    constexpr const char* kSkin = "<SKIN width='60' height='60'><ROW><COLLECTION id='c' count='2'><TEXT value='t'/>"
                                  "</COLLECTION><VIEW_3D width='20' height='20'/></ROW></SKIN>";
    // One document ends inside an open view and the other inside an open collection, where the end
    // tags that normally restore the state never come.
    for (const char* cut : {"<SKIN><ROW><VIEW_3D width='20' height='20'><GRID_3D/>",
                            "<SKIN><ROW><COLLECTION id='c' count='2'><TEXT value='t'/>"}) {
        // The file is cut off between the two passes, so that the build itself meets the end.
        const Core::CCharString path = mFolder.Write("cut.xml", kSkin);
        ASSERT_NE(mWindow.PreParseSkin(path.GetText()), nullptr);
        mFolder.Write("cut.xml", cut);
        {
            // Answers the message box that the failing build raises, so that the test does not
            // wait for a user. The extra scope ends it before the next load.
            const CMessageBoxAnswerer answerer;
            EXPECT_FALSE(mWindow.Open(path.GetText(), mHost.GetWidget())) << cut;
        }
        // The same window builds the complete skin right after the broken one, which works only if
        // the open view or collection was dropped with its document.
        EXPECT_TRUE(Load(kSkin)) << cut << ": " << GetReport();
        Unload();
    }
}

TEST_F(SkinElements, TheViewOf3DObjectsDrawsThroughAnOpenGLContext)
{
    // A screenshot does not hold what OpenGL drew: the context's own texts show that the scene has one.
    ASSERT_TRUE(Load("<SKIN width='60' height='60'><MODEL><FORMULA_CURVE id='c' formula='x' x_max='1' y_max='1'/>"
                     "</MODEL><VIEW_3D id='v' width='50' height='50'><XY_CURVES_3D x_curve_id='c' y_curve_id='c'/>"
                     "</VIEW_3D><TEXT string_id='v.renderer'/></SKIN>"))
        << GetReport();
    ::Vireo::Testing::PumpMessages();
    // The TEXT element in the skin binds to this name, and the view provides the string behind it.
    Runtime::IDynamicObject* const object = mWindow.GetModel().GetObjects().FindObject("v.renderer");
    ASSERT_NE(object, nullptr);
    const auto* const renderer = object->Find<DataModel::IConstString>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetValue(), nullptr);
    // The text must be filled in and not merely present, as an empty one would not prove that a
    // context was created.
    EXPECT_STRNE(renderer->GetValue(), "");
}

TEST_F(SkinElements, APersistentViewpointSurvivesUnloadingAndLoading)
{
    // The rotation written in the skin is where the view starts when no viewpoint has been kept
    // yet.
    constexpr const char* kSkin = "<SKIN width='60' height='60'><VIEW_3D id='v' width='50' height='50'"
                                  " persistent_viewpoint='true' transform.rx='90'/></SKIN>";
    ASSERT_TRUE(Load(kSkin)) << GetReport();
    IParam* rotation = FindParam("v.transform.rx");
    ASSERT_NE(rotation, nullptr);
    // The first load finds nothing kept and takes the 90 from the skin.
    EXPECT_NEAR(rotation->GetValue(), 90, 1e-3);
    rotation->SetValue(30);
    FindParam("v.transform.tz")->SetValue(-5);
    Unload();
    ASSERT_TRUE(Load(kSkin)) << GetReport();
    // The kept rotation of 30 wins over the 90 in the skin, and the shift that the skin does not
    // mention comes back too. Both parameters are looked up again, because the pointer from before
    // belongs to the skin that was unloaded.
    EXPECT_NEAR(FindParam("v.transform.rx")->GetValue(), 30, 1e-3);
    EXPECT_NEAR(FindParam("v.transform.tz")->GetValue(), -5, 1e-3);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

// Adds nothing to SkinElements but a suite name of its own for the tests of buttons and pads.
class SkinButtons : public SkinElements {};

TEST_F(SkinButtons, AToggleSwitchHoldsItsParameterUpWhilePressed)
{
    ASSERT_TRUE(Load(Skin("width='60' height='40'",
                          "<MODEL><PARAM id='on' type='boolean' max='1'/></MODEL>"
                          "<IMAGE_PARAM_TOGGLE_SWITCH h_align='left' param_id='on' image='red.bmp'/>")))
        << GetReport();
    ::Vireo::Testing::CMouse mouse(mWindow);
    // The point lies in the 20 by 10 picture. The button stays down until Release, so the
    // parameter can be read in between.
    mouse.Press({5, 5});
    ::Vireo::Testing::PumpMessages();
    EXPECT_FLOAT_EQ(FindParam("on")->GetValue(), 1);
    mouse.Release();
    ::Vireo::Testing::PumpMessages();
    // Letting go puts the parameter back to 0. A switch that latched would still read 1 here.
    EXPECT_FLOAT_EQ(FindParam("on")->GetValue(), 0);
}

TEST_F(SkinButtons, AnActionButtonRunsTheActionItIsBoundTo)
{
    // The button has both action and action_id, and the two name different actions. The test runs
    // the passes by hand because the action has to be added between them.
    const Core::CCharString path = mFolder.Write(
        "skin.xml", Skin("width='60' height='40'",
                         "<INVISIBLE_ACTION_BUTTON h_align='left' action='save' action_id='other' width='30'"
                         " height='20'/>"));
    ASSERT_NE(mWindow.PreParseSkin(path.GetText()), nullptr);
    EXPECT_TRUE(mWindow.GetModel().GetRequestedNames().HasObject("other"));
    int runs = 0;
    // The action is added after the first pass has collected the names and before Open binds the
    // button. Only 'save' gets one, so a run shows that the button is bound through its action
    // attribute.
    mWindow.GetModel().AddAction("save", std::make_unique<DataModel::Objects::CAction>("Save", [&] { ++runs; }));
    ASSERT_TRUE(mWindow.Open(path.GetText(), mHost.GetWidget()));
    ::Vireo::Testing::CMouse(mWindow).Click({10, 10});
    ::Vireo::Testing::PumpMessages();
    // The first click is inside the button's 30 by 20 pixels. The second, at x 45, is inside the
    // skin but beside the button, so the count must stay at 1.
    EXPECT_EQ(runs, 1);
    ::Vireo::Testing::CMouse(mWindow).Click({45, 10});
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(runs, 1);
}

TEST_F(SkinButtons, APadWithoutParametersWarnsButBuilds)
{
    // A warning raises a box as an error does, but the skin is still built and Load succeeds.
    EXPECT_TRUE(Load("<SKIN width='40' height='40'><XY_PARAM_PAD width='30' height='30'/></SKIN>"));
    ASSERT_EQ(mReports.size(), 1u);
    EXPECT_EQ(mReports[0].title, "Skin Parsing Warning");
    EXPECT_NE(mReports[0].text.find(", not connected to any parameter (x or y)"), std::string::npos);
    EXPECT_TRUE(Load("<SKIN width='40' height='40' show_warnings='false'><XY_PARAM_PAD width='30' height='30'/>"
                     "</SKIN>"));
    // With show_warnings='false' the same pad raises no box. The list is empty because it holds
    // the boxes of the latest load alone.
    EXPECT_TRUE(mReports.empty());
}

TEST_F(SkinButtons, AnXYPadSetsBothParametersFromTheMouse)
{
    // A width of 101 pixels gives 100 steps from the first to the last, so a click at x 75 stands
    // for 0.75.
    ASSERT_TRUE(Load(Skin("width='120' height='120'",
                          "<MODEL><PARAM id='x' max='1'/><PARAM id='y' max='1'/></MODEL>"
                          "<XY_PARAM_PAD h_align='left' x_param_id='x' y_param_id='y' width='101' height='101'/>")))
        << GetReport();
    ::Vireo::Testing::CMouse(mWindow).Click({75, 25});
    ::Vireo::Testing::PumpMessages();
    EXPECT_NEAR(FindParam("x")->GetValue(), 0.75f, 0.02f);
    // The vertical value is only expected to have left 0, so the test does not settle which way
    // the axis runs.
    EXPECT_NE(FindParam("y")->GetValue(), 0);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

TEST_F(SkinElements, AWidgetPublishesItsStateUnderItsId)
{
    ASSERT_TRUE(Load(Skin("width='60' height='40'",
                          "<MODEL><PARAM id='m' max='1'/><PARAM_LINK from='k.mouse_over' to='m'/>"
                          "<PARAM id='o' max='1'/><PARAM_LINK from='k.opacity' to='o'/>"
                          "<PARAM id='e' max='1'/><PARAM_LINK from='k.enabled' to='e'/><PARAM id='g' max='1'/>"
                          "</MODEL><IMAGE_PARAM_KNOB h_align='left' id='k' param_id='g' image='strip.bmp'"
                          " images_count='3' opacity='50%' enabled='false'/>")))
        << GetReport();
    // The attribute '50%' is published as the fraction 0.5, and the linked parameter has the same
    // value as soon as the skin is loaded.
    EXPECT_FLOAT_EQ(FindReadOnlyParam("k.opacity")->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(FindParam("o")->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(FindReadOnlyParam("k.enabled")->GetValue(), 0);
    // No link names k.focus, so it is not published, unlike the three states that the model refers
    // to.
    EXPECT_EQ(FindReadOnlyParam("k.focus"), nullptr);
    const IConstParam* const mouseOver = FindReadOnlyParam("k.mouse_over");
    ASSERT_NE(mouseOver, nullptr);
    EXPECT_EQ(mouseOver->GetValue(), 0);
    // The published state can be written as well as read: this enables the knob, which the skin
    // had disabled, before the mouse comes over it.
    FindParam("k.enabled")->SetValue(1);
    ::Vireo::Testing::CMouse(mWindow).MoveTo({5, 5});
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(mouseOver->GetValue(), 1);
    // The change caused by the mouse reaches the linked parameter too, not just the published one.
    EXPECT_FLOAT_EQ(FindParam("m")->GetValue(), 1);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

TEST_F(SkinElements, CollectionItemsKeepTheirOrderAndTextsTakeTheSizeOfTheirString)
{
    // The brackets are part of the file names. In the items $item_id$ becomes the collection's id
    // with the index, so the first item of 'c' loads c[0].bmp.
    mFolder.Write("c[0].bmp", MakeBitmapFile({20, 10}, kRed));
    mFolder.Write("c[1].bmp", MakeBitmapFile({20, 10}, kBlue));
    mFolder.Write("c[2].bmp", MakeBitmapFile({20, 10}, kGreen));
    ASSERT_TRUE(Load(Skin("width='100' height='60'",
                          "<MODEL><STRING id='s' default='A longer title'/></MODEL>"
                          "<ROW h_align='left'><COLLECTION id='c' count='2'><IMAGE image='$item_id$.bmp'/></COLLECTION>"
                          "</ROW><TEXT h_align='left' string_id='s' text_color='#ffffff'/>")))
        << GetReport();
    EXPECT_EQ(PixelAt({5, 5}), kRed);
    EXPECT_EQ(PixelAt({25, 5}), kBlue);
    ICollection& collection = *mWindow.GetModel().GetObjects().FindObject("c")->Find<ICollection>();
    // The third item is built long after the skin was read, and must still find its own picture
    // and the place at x 40 to 59.
    collection.SetCount(3);
    EXPECT_EQ(PixelAt({45, 5}), kGreen);
    collection.SetCount(1);
    EXPECT_EQ(PixelAt({5, 5}), kRed);
    // After the shrink the places of the removed items must be repainted, not just emptied of
    // their widgets.
    EXPECT_NE(PixelAt({25, 5}), kBlue);
    EXPECT_NE(PixelAt({45, 5}), kGreen);
    // Far beyond what the empty fallback text would measure, the text still shows.
    const CScreenshot shot(mHost.GetHandle());
    // Looks for the text below the 10 pixel high row and only from x 40 on. Only a box that grew
    // with the string reaches that far.
    bool white = false;
    for (int x = 40; x < 100 && !white; ++x)
        for (int y = 10; y < 40 && !white; ++y)
            white = shot.GetPixel({x, y}).red > 200 && shot.GetPixel({x, y}).blue > 200;
    EXPECT_TRUE(white);
}

// The counts are set once the whole skin is read: the items of the second collection, whose element stands right after
// the first one's, still come after the first one's items, also as either collection grows.
TEST_F(SkinElements, TwoCollectionsSideBySideKeepTheOrderOfTheirElements)
{
    // The colours are chosen so that neighbours differ in the expected columns, which makes a
    // wrong order visible.
    const std::pair<const char*, Graphics::CColor> pictures[] = {{"a[0].bmp", kRed},
                                                                 {"a[1].bmp", kGreen},
                                                                 {"a[2].bmp", Graphics::kWhite},
                                                                 {"b[0].bmp", kBlue},
                                                                 {"b[1].bmp", kGreen}};
    for (const auto& [name, colour] : pictures)
        mFolder.Write(name, MakeBitmapFile({20, 10}, colour));
    ASSERT_TRUE(Load(Skin("width='60' height='60'", "<COLLECTION id='a' count='2'><IMAGE image='$item_id$.bmp'/>"
                                                    "</COLLECTION><COLLECTION id='b' count='1'>"
                                                    "<IMAGE image='$item_id$.bmp'/></COLLECTION>")))
        << GetReport();
    // The pictures are 10 pixels high and centred in the width of 60, so x 30 at y 5, 15, 25 and
    // so on hits the middle of one item after another.
    const auto expectColumn = [&](std::vector<Graphics::CColor> iColours) {
        for (std::size_t row = 0; row < iColours.size(); ++row)
            EXPECT_EQ(PixelAt({30, 5 + 10 * static_cast<int>(row)}), iColours[row]) << row;
    };
    expectColumn({kRed, kGreen, kBlue});
    const auto setCount = [&](const char* iId, int iCount) {
        mWindow.GetModel().GetObjects().FindObject(iId)->Find<ICollection>()->SetCount(iCount);
    };
    setCount("a", 3);
    // The new item of 'a' must push the item of 'b' down. Adding it at the end of the column would
    // put white after blue.
    expectColumn({kRed, kGreen, Graphics::kWhite, kBlue});
    setCount("b", 2);
    expectColumn({kRed, kGreen, Graphics::kWhite, kBlue, kGreen});
    setCount("a", 0);
    // With 'a' empty, the items of 'b' move up to the top and leave no gap.
    expectColumn({kBlue, kGreen});
}

// The same inside the items of another collection, where the two are built with each item, and in a ROW.
TEST_F(SkinElements, TwoCollectionsInAnItemKeepTheirOrderInARow)
{
    mFolder.Write("blue.bmp", MakeBitmapFile({20, 10}, kBlue));
    // The inner ids contain $item_id$, so each outer item has collections of its own, such as
    // o[0].a and o[0].b. An outer item is a row 10 pixels high, which puts the second one at y 10
    // to 19.
    ASSERT_TRUE(Load(Skin("width='60' height='20'",
                          "<COLLECTION id='o' count='1'><ROW internal_h_align='left' width='60' height='10'>"
                          "<COLLECTION id='$item_id$.a' count='1'><IMAGE image='red.bmp'/></COLLECTION>"
                          "<COLLECTION id='$item_id$.b' count='1'><IMAGE image='blue.bmp'/></COLLECTION>"
                          "</ROW></COLLECTION>")))
        << GetReport();
    const auto expectRow = [&](int iY, std::vector<Graphics::CColor> iColours) {
        // The pictures are 20 pixels wide and start at the left, so their middles are at x 10, 30
        // and 50.
        for (std::size_t column = 0; column < iColours.size(); ++column)
            EXPECT_EQ(PixelAt({10 + 20 * static_cast<int>(column), iY}), iColours[column]) << iY << " " << column;
    };
    const auto setCount = [&](const char* iId, int iCount) {
        mWindow.GetModel().GetObjects().FindObject(iId)->Find<ICollection>()->SetCount(iCount);
    };
    expectRow(5, {kRed, kBlue});
    // The new red picture must go in before the blue one, which belongs to the neighbouring
    // collection.
    setCount("o[0].a", 2);
    expectRow(5, {kRed, kRed, kBlue});
    setCount("o", 2);
    expectRow(15, {kRed, kBlue});
    // Emptying the first collection leaves only the item of the second in the row. The item that
    // comes back must still go in front of it, so the place cannot be taken from the collection's
    // own items.
    setCount("o[1].a", 0);
    setCount("o[1].a", 1);
    expectRow(15, {kRed, kBlue});
}

// Items are built after the skin's report: each one with an error shows its own.
TEST_F(SkinElements, EachCollectionItemWithAnErrorReportsIt)
{
    // The load succeeds although both items fail, since an item's error does not count against the
    // skin around it.
    EXPECT_TRUE(Load(Skin("width='60' height='60'", "<COLLECTION id='c' count='2'><TABLE_ROW/></COLLECTION>")));
    ASSERT_EQ(mReports.size(), 2u) << GetReport();
    for (const auto& report : mReports) {
        EXPECT_EQ(report.title, "Skin Parsing Error");
        EXPECT_NE(report.text.find("Cannot TABLE_ROW element outside a TABLE element."), std::string::npos)
            << report.text;
    }
}

// A name that an item gets wrong, or takes from another item, is the item's error: the skin around it is built, and
// the item is stored.
TEST_F(SkinElements, AWrongNameInsideACollectionItemIsReportedByThatItem)
{
    // The model and the item make up the skin. 'built' has the expected text of each box after
    // loading with two items, and 'added' that of the boxes after a third item is added.
    struct SCase {
        const char* model;
        const char* item;
        std::vector<std::string> built;
        std::vector<std::string> added;
    };
    const std::string taken = "'k.value' : this object identifier already exists";
    // In the first case every item asks for a parameter of its own that does not exist, so each
    // reports. In the second all items use the id 'k': the first takes 'k.value', and only those
    // after it collide, which gives one box for two items and one more for the third.
    const SCase cases[] = {
        {"",
         "<IMAGE_PARAM_KNOB param_id='$item_id$.nope' image='strip.bmp'/>",
         {"c[0].nope: Unknown identifier", "c[1].nope: Unknown identifier"},
         {"c[2].nope: Unknown identifier"}},
        {"<MODEL><PARAM id='m' max='1'/><PARAM_LINK from='k.value' to='m'/></MODEL>",
         "<IMAGE_PARAM_KNOB id='k' param_id='m' image='strip.bmp'/>",
         {taken},
         {taken}},
    };
    for (const SCase& test : cases) {
        ASSERT_TRUE(
            Load(Skin("width='60' height='60'",
                      std::string(test.model) + "<IMAGE h_align='left' image='red.bmp'/><COLLECTION id='c' count='2'>" +
                          test.item + "</COLLECTION>")))
            << GetReport() << test.item;
        // Checks the number, order and text of the boxes. A failed ASSERT leaves only this lambda,
        // which protects the indexing below it, and the test then goes on.
        const auto expectReports = [&](const std::vector<CMessageBoxAnswerer::SBox>& iBoxes,
                                       const std::vector<std::string>& iLines) {
            ASSERT_EQ(iBoxes.size(), iLines.size()) << test.item;
            for (std::size_t i = 0; i < iBoxes.size(); ++i) {
                EXPECT_EQ(iBoxes[i].title, "Skin Parsing Error");
                EXPECT_NE(iBoxes[i].text.find(iLines[i]), std::string::npos) << iBoxes[i].text;
            }
            // The window's own log must stay free of errors, since these belong to the items.
            EXPECT_EQ(mWindow.GetLog().GetMessagesCount(Core::EMessageType::kError), 0) << test.item;
        };
        expectReports(mReports, test.built);
        // The picture in front of the collection shows that the rest of the skin was built.
        EXPECT_EQ(PixelAt({1, 1}), kRed) << test.item;
        // The cast leads to the factory, through which the test can ask for single items.
        auto* const collection =
            dynamic_cast<CSkinCollection*>(mWindow.GetModel().GetObjects().FindObject("c")->Find<ICollection>());
        ASSERT_NE(collection, nullptr);
        // Item 1 reports an error in both cases, and must be stored all the same.
        EXPECT_NE(collection->GetItemFactory()->GetItem(1), nullptr) << test.item;

        // An item added later reports the same way, not into the window's log, once the change is done.
        const CMessageBoxAnswerer answerer;
        // The box appears only after the change is done, so the messages have to run before the
        // boxes are compared.
        collection->SetCount(3);
        ::Vireo::Testing::PumpMessages();
        expectReports(answerer.GetBoxes(), test.added);
        EXPECT_NE(collection->GetItemFactory()->GetItem(2), nullptr) << test.item;
        Unload();
    }
}

TEST_F(SkinElements, CollectionItemsTakeTheSkinsRefreshPriority)
{
    ASSERT_TRUE(Load("<SKIN width='60' height='60' refresh_priority='high'><COLLECTION id='c' count='1'>"
                     "<IMAGE image='red.bmp'/></COLLECTION></SKIN>"))
        << GetReport();
    // An item has skin data of its own. The casts go down to it, because the priority has to be
    // handed on from the skin's data to the item's.
    auto* const collection =
        dynamic_cast<CSkinCollectionBase*>(mWindow.GetModel().GetObjects().FindObject("c")->Find<ICollection>());
    ASSERT_NE(collection, nullptr);
    auto* const item = dynamic_cast<CSkinUICollectionItem*>(collection->GetItemFactory()->GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetSkinData().GetRefreshPriority(), 2);
}

// The items' cells join the tree with its layout off, and the layout is as it was afterwards.
TEST_F(SkinElements, ACollectionChangesItsItemsWithTheLayoutOfItsCellOff)
{
    // An empty skin is enough here: it only provides the skin data that the factory needs.
    ASSERT_TRUE(Load(Skin("width='60' height='60'", "")));
    CSkinParser parser(mWindow.GetLog());
    // Starts once with the layout on and once with it off. A factory that simply switched it on at
    // the end would pass the first round and fail the second.
    for (const bool enabled : {true, false}) {
        Layout::CGroupLayoutCell cell(0, 0, 0, 0, 0, Layout::ELayoutType::kVertical);
        cell.SetLayoutEnabled(enabled);
        SHandlerState state;
        // Tells the factory which cell the items join. It is a plain pointer, and the cell is
        // declared before the factory and so outlives it.
        state.parentCell = &cell;
        CSkinUICollectionItemFactory factory(mWindow.GetSkinData(), nullptr, GUI::CResourcesManager::GetInstance(),
                                             state, parser.GetPublicState(), std::make_shared<CSkinBuildBudget>());
        // A change of 0 items goes through the same steps as one of 2. Every BeginItemsChange is
        // matched by an EndItemsChange with the same number, which restores the state it found.
        for (const int delta : {0, 2}) {
            factory.BeginItemsChange(delta);
            EXPECT_FALSE(cell.IsLayoutEnabled()) << delta;
            factory.EndItemsChange(delta);
            EXPECT_EQ(cell.IsLayoutEnabled(), enabled) << delta;
        }
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

TEST_F(SkinElements, ASliderMovesItsThumbAlongItsTrack)
{
    mFolder.Write("track.bmp", MakeBitmapFile({100, 10}, kBlue));
    mFolder.Write("thumb.bmp", MakeBitmapFile({10, 10}, kRed));
    ASSERT_TRUE(Load(Skin("width='120' height='40'",
                          "<MODEL><PARAM id='p' max='1'/></MODEL><IMAGE_PARAM_SLIDER h_align='left' param_id='p'"
                          " orientation='horizontal' image='track.bmp' thumb_image='thumb.bmp'/>")))
        << GetReport();
    // Looks for the thumb's red on the blue track, at half the height of both pictures.
    const auto thumbAt = [this](int iX) { return PixelAt({iX, 5}) == kRed; };
    FindParam("p")->SetValue(0);
    // Two points are tried so that a small offset of the thumb does not matter. The result is
    // kept, because the next line moves the thumb away.
    const bool leftAtZero = thumbAt(2) || thumbAt(8);
    FindParam("p")->SetValue(1);
    EXPECT_TRUE(leftAtZero);
    EXPECT_FALSE(thumbAt(2));
    // The track ends at x 99. Accepting either side of that end leaves open whether the thumb
    // stops within the track or extends beyond it.
    EXPECT_TRUE(thumbAt(95) || thumbAt(105));
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

TEST_F(SkinElements, ATooltipTakesItsColoursAndDelaysOnceItsWindowExists)
{
    ASSERT_TRUE(Load(Skin("width='60' height='40'",
                          "<IMAGE h_align='left' image='red.bmp'><TOOLTIP text='tip' delay_ms='123'"
                          " show_time_ms='4567' text_color='#102030' background_color='#405060'/></IMAGE>")))
        << GetReport();
    // Goes through the windows of this thread and returns one of the tooltip class, or null if
    // there is none.
    const auto findTip = [] {
        HWND tip = nullptr;
        for (HWND window : ::Vireo::Testing::GetThreadWindows()) {
            if (::Vireo::Testing::HasClassName(window, TOOLTIPS_CLASSA))
                tip = window;
        }
        return tip;
    };
    // The window waits for the mouse to come over its owner.
    EXPECT_EQ(findTip(), nullptr);
    ::Vireo::Testing::CMouse(mWindow).MoveTo({5, 5});
    const HWND tip = findTip();
    ASSERT_NE(tip, nullptr);
    // delay_ms is the wait before the tip appears, and show_time_ms is how long it stays. The
    // control itself is asked, so the values must have reached it and not just the skin's data.
    EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 123);
    EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 4567);
    // The skin writes a colour with red first, while a COLORREF has red in its lowest byte:
    // #102030 has to arrive as 0x302010.
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0)), RGB(0x40, 0x50, 0x60));
}

TEST_F(SkinElements, AControlsPublishedValueEndsTheGestureThatItBegins)
{
    ASSERT_TRUE(Load(Skin("width='40' height='40'",
                          "<MODEL><PARAM id='g' max='1'/><PARAM id='c' max='1'/><PARAM_LINK from='k.value' to='c'/>"
                          "</MODEL><IMAGE_PARAM_KNOB h_align='left' id='k' param_id='g' image='strip.bmp'/>")))
        << GetReport();
    // The knob's published value can be written, and changes made through it go on to 'g', the
    // parameter that the knob controls.
    IParam* const value = FindParam("k.value");
    ASSERT_NE(value, nullptr);
    int begins = 0;
    int ends = 0;
    // The connections refer to the two counters, which are declared before them and therefore
    // outlive them.
    const Core::CConnection onBegin = FindParam("g")->GetBeginCaptureEventProvider().Connect([&] { ++begins; });
    const Core::CConnection onEnd = FindParam("g")->GetEndCaptureEventProvider().Connect([&] { ++ends; });
    // A gesture begun on the published value has to become one on 'g', so that whoever listens to
    // 'g' sees a single edit.
    value->BeginCapture();
    EXPECT_TRUE(FindParam("g")->IsCaptured());
    value->SetValue(1);
    value->EndCapture();
    EXPECT_FALSE(FindParam("g")->IsCaptured());
    // One begin and one end for the whole gesture: writing the value in the middle must not open
    // or close another one.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(FindParam("g")->GetValue(), 1);
    // The skin's data has to be released along with the parameter.
    EXPECT_FALSE(mWindow.GetSkinData().IsCaptured());
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

// Drives the context's frames by hand, without a document. An element's start pushes a frame, its
// end pops it, and in between each part may be set once. The build has to report a breach as an
// error instead of going on with the wrong parent.
TEST(SkinContext, AFrameOutOfBalanceIsAnErrorOfTheBuild)
{
    GUI::LightWidgets::CGraphicsLightWidget host(std::make_unique<Graphics::CColorDrawer>(Graphics::kBlack));
    struct {
        const char* name;
        // Runs on the handler before BuildWidgets and plays the part of elements that open and
        // close.
        std::function<void(CSkinUIElementsHandler&)> steps;
        /// Empty when the frames are in balance.
        const char* fault;
    } const cases[] = {
        {"balanced",
         [&](CSkinUIElementsHandler& ioHandler) {
             ioHandler.GetContext().Push();
             ioHandler.GetContext().SetHost(nullptr, &host);
             ioHandler.GetContext().Push();
             ioHandler.GetContext().Pop();
             ioHandler.GetContext().Pop();
         },
         ""},
        {"dropped twice",
         [](CSkinUIElementsHandler& ioHandler) {
             ioHandler.GetContext().Push();
             ioHandler.GetContext().Pop();
             ioHandler.GetContext().Pop();
         },
         "the end of an element that opened no frame"},
        {"set outside", [&](CSkinUIElementsHandler& ioHandler) { ioHandler.GetContext().SetHost(nullptr, &host); },
         "a context set outside of any element"},
        {"set twice",
         [&](CSkinUIElementsHandler& ioHandler) {
             ioHandler.GetContext().Push();
             ioHandler.GetContext().SetHost(nullptr, &host);
             ioHandler.GetContext().SetHost(nullptr, &host);
             ioHandler.GetContext().Pop();
         },
         "an element that sets a part of its context twice"},
        {"never dropped", [](CSkinUIElementsHandler& ioHandler) { ioHandler.GetContext().Push(); },
         "an element whose frame was never dropped"},
    };
    for (const auto& [name, steps, fault] : cases) {
        SCOPED_TRACE(name);
        // Every case gets a new log, parser and handler, so that the imbalance of one does not
        // carry over into the next. The log comes first because the others refer to it.
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(log);
        CGUISkinData data(nullptr, nullptr, &log);
        CSkinUIElementsHandler handler(data, parser, log, GUI::CResourcesManager::GetInstance());
        steps(handler);
        // The steps themselves return nothing. A fault shows only here, as a failed build and an
        // entry in the log.
        const bool built = handler.BuildWidgets();
        EXPECT_EQ(built, !*fault);
        const auto& entries = log.GetEntries();
        // The projection reduces an entry to its type, so this finds the first error and skips
        // other messages.
        const auto error =
            std::ranges::find(entries, Core::EMessageType::kError, [](const auto& iEntry) { return iEntry.type; });
        // An empty text ends at its first character, which marks the balanced case.
        if (!*fault) {
            EXPECT_EQ(error, entries.end());
            continue;
        }
        ASSERT_NE(error, entries.end());
        EXPECT_EQ(std::string(error->text.GetView()),
                  std::string("SKIN: the elements' context is out of balance: ") + fault + ".");
        // The host of a frame goes with it.
        EXPECT_EQ(handler.GetContext().GetLightHost(), nullptr);
    }
}

// Goes through cursor names with and without the 'system::' prefix and checks how each problem is
// reported: a cursor that cannot be found is a warning and gets the default cursor, while a
// refused path is an error that fails the load.
TEST_F(SkinElements, UnknownCursorsAreReportedAndKnownOnesAreNot)
{
    // Longer than the report will quote: the message keeps the first 117 characters and adds three
    // dots, which makes 120.
    const std::string longName(200, 'x');
    struct {
        std::string cursor;
        /// Null when nothing is said.
        const char* title;
        // A part of the expected box text. System names are matched by case, so 'Ibeam' is known
        // and 'ibeam' is not. The prefix counts only at the start, which is why
        // 'cursors/system::hand' is treated as a path.
        std::string text;
    } const cases[] = {
        {"system::Ibeam", nullptr, ""},
        {"system::size_up_left", nullptr, ""},
        // An empty cursor is none, not the skin's folder read as a cursor file.
        {"", nullptr, ""},
        {"system::ibeam", "Skin Parsing Warning", "'ibeam': unknown system cursor. Using default cursor instead."},
        {"system::size-h", "Skin Parsing Warning", "'size-h': unknown system cursor. Using default cursor instead."},
        // A system cursor's name is never taken for a path, nor a path for a name.
        {"system::cursors/hand", "Skin Parsing Warning", "'cursors/hand': unknown system cursor."},
        {"cursors/system::hand", "Skin Parsing Error", "the path leads outside the folder of the skin"},
        {"system::" + longName, "Skin Parsing Warning", "'" + longName.substr(0, 117) + "...': unknown system cursor."},
        {"none.cur", "Skin Parsing Warning", "': could not load cursor. Using default cursor instead."},
        // The parser has said why: nothing more is said of the cursor.
        {"../none.cur", "Skin Parsing Error", "'../none.cur': the path leads outside the folder of the skin"}};
    for (const auto& [cursor, title, text] : cases) {
        SCOPED_TRACE(cursor);
        const bool loaded =
            Load("<SKIN width='40' height='40'><IMAGE image='red.bmp' cursor='" + cursor + "'/></SKIN>");
        // Only an error stops the skin from loading. With a warning, or with nothing said, it is
        // built.
        EXPECT_EQ(loaded, !title || std::string_view(title) != "Skin Parsing Error");
        if (!title) {
            EXPECT_TRUE(mReports.empty()) << GetReport();
            continue;
        }
        ASSERT_EQ(mReports.size(), 1u);
        EXPECT_EQ(mReports[0].title, title);
        EXPECT_NE(mReports[0].text.find(text), std::string::npos) << GetReport();
        if (std::string_view(title) == "Skin Parsing Error") {
            // When the path itself is refused, the report must not go on to promise a default
            // cursor.
            EXPECT_EQ(mReports[0].text.find("default cursor"), std::string::npos) << GetReport();
        }
    }
}

TEST_F(SkinElements, WithoutLightModeTheWindowDrawsTheBackgroundItself)
{
    mFolder.Write("back.bmp", MakeBitmapFile({50, 30}, kGreen));
    ASSERT_TRUE(Load("<SKIN light_mode='false' background_image='back.bmp'><IMAGE image='red.bmp'/></SKIN>"))
        << GetReport();
    // The skin gives no width or height, so the window takes its size from the background picture.
    EXPECT_EQ(mWindow.GetSize(), Core::C2DSize(50, 30));
    EXPECT_EQ(PixelAt({2, 2}), kGreen);
    // The red picture is centred in 50 by 30 and covers x 15 to 34 and y 10 to 19. The point
    // before it, near the corner, is clear of the picture and shows the background.
    EXPECT_EQ(PixelAt({25, 15}), kRed);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
