#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/Paths.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/SkinEngine/UI/SkinUIFactory.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

// The skin reference and the skins that ship are held against what the element builders read: every attribute that
// they name for an element must be one that the element asks for.
namespace Vireo::SkinEngine::Testing {
namespace {

using Names = std::set<std::string>;

/// Has no attributes, and notes every name it is asked for. It answers each with the same text: null, as for an
/// absent attribute, or a text, so that the readers that look further when an attribute is present do so.
class CRecordingAttributes final : public INamedAttributes {
public:
    CRecordingAttributes(const char* iAnswer, Names& ioAsked) : mAnswer(iAnswer), mAsked(ioAsked) {}

    const char* GetValue(const char* iName) const override
    {
        mAsked.insert(iName);
        return mAnswer;
    }
    std::unique_ptr<TextIterator> CreateNamesIterator() const override { return mNone.CreateNamesIterator(); }
    std::unique_ptr<TextIterator> CreateValuesIterator() const override { return mNone.CreateValuesIterator(); }
    void SetValue(const char*, const char*) override {}
    void Remove(const char*) override {}
    void Clear() override {}

private:
    const char* mAnswer;
    Names& mAsked;
    CNamedAttributes mNone;
};

/// The element that encloses an element, where it cannot stand alone.
const char* EnclosingElement(const std::string& iElement)
{
    if (iElement == "GRID_3D" || iElement == "XY_CURVES_3D" || iElement == "COLOR_SURFACE_3D")
        return "VIEW_3D";
    if (iElement == "TABLE_ROW")
        return "TABLE";
    return nullptr;
}

class SkinReference : public CSkinFixture {
protected:
    /// The attribute names that the element's builder asks for, null when the element has no builder.
    const Names* AskedBy(const std::string& iElement)
    {
        if (const auto found = mAsked.find(iElement); found != mAsked.end())
            return found->second ? &*found->second : nullptr;
        Names asked;
        bool known = false;
        // Absent attributes; numbers, ids and files that do not exist; the switches and the keyword that change
        // what else is read; a picture that exists. Each in a window of its own and, but for the root, inside a
        // window-less widget.
        if (mPicture.empty())
            mPicture =
                mFolder.Write("picture.bmp", ::Vireo::Testing::MakeBitmapFile({4, 4}, Graphics::kBlack)).GetText();
        const char* const answers[] = {nullptr, "1", "true", "false", "vertical", mPicture.c_str()};
        for (const char* answer : answers) {
            for (const bool lightHost : {false, true}) {
                known = (iElement == "SKIN" ? !lightHost && BuildSkin(answer, asked)
                                            : BuildElement(iElement, answer, lightHost, asked)) ||
                        known;
            }
        }
        auto& entry = mAsked[iElement];
        if (known)
            entry = std::move(asked);
        return entry ? &*entry : nullptr;
    }

private:
    /// In a skin data of its own, so that the same ids may come again.
    bool BuildElement(const std::string& iElement, const char* iAnswer, bool iLightHost, Names& ioAsked)
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(log);
        Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, Layout::ELayoutType::kVertical);
        GUI::LightWidgets::CGraphicsLightWidget host(std::make_unique<Graphics::CColorDrawer>(Graphics::kBlack));
        CGUISkinData data(mWindow.GetModel().GetTimerProvider(), mWindow.GetModel().GetThreadInvoker(), &log);
        // Model objects are built only when something asks for them.
        data.GetModel().GetRequestedNames().AddExposedName("*");
        CSkinUIElementsHandler handler(data, parser, log, GUI::CResourcesManager::GetInstance());
        SHandlerState state;
        state.parentCell = &root;
        state.lightHost = iLightHost ? &host : nullptr;
        handler.RestoreState(state);
        const char* const enclosing = EnclosingElement(iElement);
        CNamedAttributes none;
        if (enclosing)
            parser.OnStartElement(enclosing, none);
        CRecordingAttributes attributes(iAnswer, ioAsked);
        // Twice, for what is read only when the id is taken, as a variable's "override".
        for (int time = 0; time < 2; ++time) {
            parser.OnStartElement(iElement.c_str(), attributes);
            parser.OnEndElement(iElement.c_str());
        }
        if (enclosing)
            parser.OnEndElement(enclosing);
        handler.Reset();
        // An element without a builder is only noted as unknown.
        const std::string unknown = "Skipping '" + iElement + "': unknown tag";
        return std::none_of(log.GetEntries().begin(), log.GetEntries().end(),
                            [&](const auto& iEntry) { return iEntry.text.GetView() == unknown; });
    }

    /// On the window, which the root element configures.
    bool BuildSkin(const char* iAnswer, Names& ioAsked)
    {
        if (!mWindow.IsCreated() && !Load("<SKIN width='40' height='40'/>"))
            return false;
        CSkinParser parser(mWindow.GetLog());
        {
            CSkinUIFactory factory(mWindow.GetLog(), parser, mWindow, GUI::CResourcesManager::GetInstance());
            CRecordingAttributes attributes(iAnswer, ioAsked);
            parser.OnStartElement("SKIN", attributes);
            parser.OnEndElement("SKIN");
        }
        mWindow.GetLog().ClearAllMessages();
        return true;
    }

    std::map<std::string, std::optional<Names>> mAsked;
    std::string mPicture;
};

TEST_F(SkinReference, TheExampleBuildsCleanlyAndWorks)
{
    const std::string path = ::Vireo::Testing::SourcePath("Docs/Examples/gain.xml");
    ASSERT_NE(mWindow.PreParseSkin(path.c_str()), nullptr);
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    ASSERT_TRUE(mWindow.Open(path.c_str(), mHost.GetWidget()));
    EXPECT_TRUE(answerer.GetBoxes().empty());
    EXPECT_EQ(mWindow.GetSize(), Core::C2DSize(240, 120));
    EXPECT_STREQ(mWindow.GetName().GetText(), "Example");
    IParam* const gain = FindParam("gain");
    ASSERT_NE(gain, nullptr);
    // The button, centred below the texts, steps the gain; the formula follows it.
    ::Vireo::Testing::CMouse(mWindow).Click({120, 57});
    ::Vireo::Testing::PumpMessages();
    EXPECT_GT(gain->GetValue(), 0);
    EXPECT_FLOAT_EQ(FindReadOnlyParam("twice")->GetValue(), 2 * gain->GetValue());
}

std::string ReadSource(const char* iPath)
{
    std::ifstream file(::Vireo::Testing::SourcePath(iPath));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// An element name, an attribute name (the part before '=' when a value is shown), or nothing: values, colours,
/// patterns and the names that an element publishes under its id.
enum class ETokenKind { kElement, kAttribute, kOther };

ETokenKind Classify(std::string& ioToken)
{
    static const std::regex element("[A-Z][A-Z0-9_]*");
    static const std::regex attribute("([a-z][a-z0-9_]*(\\.[a-z]+)?)(=.*)?");
    std::smatch match;
    if (std::regex_match(ioToken, element))
        return ETokenKind::kElement;
    if (ioToken.starts_with("id.") || !std::regex_match(ioToken, match, attribute))
        return ETokenKind::kOther;
    ioToken = match[1];
    return ETokenKind::kAttribute;
}

// The reference writes attribute names in code spans and values in quotes: attr="value".
// A table row names its elements; a row that names none is about every element of its section.
TEST_F(SkinReference, EveryAttributeThatTheReferenceNamesIsReadByItsElements)
{
    std::istringstream text(ReadSource("Docs/skins.md"));
    // The sections whose rows are about many elements.
    const std::map<std::string, std::vector<std::string>> kSectionElements = {
        {"SKIN", {"SKIN"}},
        {"Layout", {"COLUMN", "ROW", "CELL", "LAYER_STACK", "TABLE"}},
        {"Widgets", {"IMAGE", "TEXT", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_SLIDER", "CURVE_GRAPH", "RULER"}},
        {"Switches", {"IMAGE_PARAM_TOGGLE_SWITCH"}},
        {"Gestures", {"IMAGE_PARAM_KNOB", "IMAGE_PARAM_SLIDER", "PARAM_TEXT_CONTROL"}},
        {"Value texts", {"PARAM_TEXT", "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP", "PARAM_TO_STRING_LINK"}},
    };
    const std::regex code("`([^`]+)`");
    std::string section;
    std::string line;
    int rows = 0;
    int checked = 0;
    bool inTable = false;
    int tableLine = 0;
    while (std::getline(text, line)) {
        if (line.starts_with("#")) {
            section = line.substr(line.find(' ') + 1);
            continue;
        }
        inTable = line.starts_with("|") && inTable;
        if (line.starts_with("|") && !inTable)
            inTable = true, tableLine = 0;
        if (!inTable || ++tableLine <= 2)
            continue;
        std::vector<std::string> elements;
        std::vector<std::string> attributes;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), code); it != std::sregex_iterator(); ++it) {
            std::string token = (*it)[1];
            switch (Classify(token)) {
            case ETokenKind::kElement:
                elements.push_back(token);
                break;
            case ETokenKind::kAttribute:
                attributes.push_back(token);
                break;
            case ETokenKind::kOther:
                break;
            }
        }
        if (elements.empty()) {
            const auto found = kSectionElements.find(section);
            ASSERT_NE(found, kSectionElements.end()) << "a row names no element: " << line;
            elements = found->second;
        }
        ++rows;
        for (const std::string& element : elements) {
            const Names* const asked = AskedBy(element);
            ASSERT_NE(asked, nullptr) << element << " has no builder: " << line;
            for (const std::string& attribute : attributes) {
                EXPECT_TRUE(asked->contains(attribute)) << element << " does not read " << attribute;
                ++checked;
            }
        }
    }
    // The reading of the tables found them.
    EXPECT_GT(rows, 60);
    EXPECT_GT(checked, 300);
}

TEST_F(SkinReference, TheShippedSkinsUseOnlyAttributesThatTheirElementsRead)
{
    const std::regex element("<([A-Z][A-Z0-9_]*)([^>]*)>");
    const std::regex attribute("([A-Za-z_][A-Za-z0-9_.]*)\\s*=");
    for (const char* path : {"Data/Skin/default.xml", "Docs/Examples/gain.xml"}) {
        const std::string skin = ReadSource(path);
        ASSERT_FALSE(skin.empty()) << path;
        int checked = 0;
        for (auto it = std::sregex_iterator(skin.begin(), skin.end(), element); it != std::sregex_iterator(); ++it) {
            // Elements that the skin defines for itself, and the parameters of templates, are its own.
            const Names* const asked = AskedBy((*it)[1]);
            if (!asked || (*it)[1] == "TEMPLATE")
                continue;
            const std::string attributes = (*it)[2];
            for (auto at = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
                 at != std::sregex_iterator(); ++at) {
                EXPECT_TRUE(asked->contains((*at)[1])) << path << ": " << (*it)[1] << " does not read " << (*at)[1];
                ++checked;
            }
        }
        EXPECT_GT(checked, 10) << path;
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

using ::Vireo::Testing::CMouse;
using ::Vireo::Testing::CScreenshot;
using ::Vireo::Testing::MakeBitmapFile;
using ::Vireo::Testing::PumpMessages;

constexpr Graphics::CColor kOff{0, 0, 255};
constexpr Graphics::CColor kOn{0, 255, 0};
constexpr Graphics::CColor kHover{255, 0, 0};
constexpr Graphics::CColor kNothing{0, 0, 0};

/// Written from the reference alone: momentary and latching switches, value texts, lists, a template given an
/// expression, the gestures that come without markup and a slider's step, numbers where the reference asks for them, a
/// missing picture and the tips of parameters with the system's delays. A MODEL object that nothing names is not built:
/// the test names them.
constexpr std::string_view kAuthorsSkin = R"(<SKIN width="280" height="80">
  <MODEL>
    <PARAM id="hold" name="Hold" type="integer" min="0" max="1"/>
    <PARAM id="held" type="boolean"/>
    <PARAM id="latch" type="boolean" default="1"/>
    <PARAM id="wrong" type="boolean" default="true"/>
    <PARAM id="gain" name="Gain" min="-12" max="12" default="0" unit="dB" comment="Output level"/>
    <PARAM id="level" max="100"/>
    <PARAM id="shape" type="enumeration" enum_values="Low;Mid;High" default="1"/>
    <STRING id="full"/>
    <STRING id="plain"/>
    <STRING id="low"/>
    <STRING id="shape_name"/>
    <PARAM_TO_STRING_LINK from="gain" to="full" value_format=".1"
        content="{name}: {value} {unit} [{min} {max} {default}] {comment} {text_value} {{x} {word}"/>
    <PARAM_TO_STRING_LINK from="gain" to="plain" value_format=".1"/>
    <PARAM_TO_STRING_LINK from="hold" to="low" value_format=".1" content="{value}"/>
    <PARAM_TO_STRING_LINK from="shape" to="shape_name" content="{text_value}"/>
    <TEMPLATE id="BAND" band="0" col="0">
      <VARIABLE id="left" formula="($col$) * 49" override="true"/>
      <VARIABLE id="unbracketed" formula="$col$ * 49" override="true"/>
      <PARAM id="left$band$" min="-1000" max="1000" default="$left$"/>
      <PARAM id="unbracketed$band$" min="-1000" max="1000" default="$unbracketed$"/>
    </TEMPLATE>
    <REPEAT index_list="2;3" index_name="band">
      <BAND band="$band$" col="$band$ - 1"/>
    </REPEAT>
    <EXPOSED_OBJECTS object_ids="wrong;left2;left3;unbracketed2;unbracketed3"/>
  </MODEL>
  <COLUMN width="280" height="80" internal_h_align="left" internal_v_align="top">
  <ROW spacing="0">
    <INVISIBLE_PARAM_TOGGLE_SWITCH param_id="hold" width="40" height="40">
      <PARAM_TOOLTIP param_id="hold" content="{value}"/>
    </INVISIBLE_PARAM_TOGGLE_SWITCH>
    <IMAGE_PARAM_TOGGLE_SWITCH param_id="held" image="off.bmp" image_hover="hover.bmp" image_pushed="on.bmp"/>
    <IMAGE_PARAM_BUTTON param_id="latch" image="latch.bmp" images_count="2"/>
    <IMAGE_PARAM_KNOB param_id="gain" image="knob.bmp" positions_count="25">
      <PARAM_TOOLTIP param_id="gain" content="{value} {unit}"/>
    </IMAGE_PARAM_KNOB>
    <PARAM_TEXT_CONTROL param_id="gain" value_format=".1" content="{value}" width="40" height="40"/>
    <IMAGE image="missing.bmp" width="40" height="40"/>
    <IMAGE image="broken.bmp" width="40" height="40"/>
  </ROW>
  <IMAGE_PARAM_SLIDER h_align="left" param_id="level" orientation="horizontal" image="track.bmp" thumb_image="thumb.bmp"/>
  </COLUMN>
</SKIN>
)";

TEST_F(SkinReference, ASkinWrittenFromTheReferenceAloneBehavesAsItSays)
{
    mFolder.Write("off.bmp", MakeBitmapFile({40, 40}, kOff));
    mFolder.Write("on.bmp", MakeBitmapFile({40, 40}, kOn));
    mFolder.Write("hover.bmp", MakeBitmapFile({40, 40}, kHover));
    // Two frames, off above on.
    const auto strip = [](int, int iY) { return Graphics::ToPixel32(iY < 40 ? kNothing : kOn); };
    mFolder.Write("latch.bmp", MakeBitmapFile({40, 80}, strip));
    mFolder.Write("knob.bmp", MakeBitmapFile({40, 80}, strip));
    mFolder.Write("broken.bmp", "BM and no picture");
    mFolder.Write("track.bmp", MakeBitmapFile({100, 10}, kOff));
    mFolder.Write("thumb.bmp", MakeBitmapFile({10, 10}, kOn));
    // A missing or unreadable picture, and "true" where a number belongs, are not reported.
    ASSERT_TRUE(Load(kAuthorsSkin)) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    const auto pixel = [this](const Core::C2DPoint& iPoint) {
        PumpMessages();
        return CScreenshot(mHost.GetHandle()).GetPixel(iPoint);
    };
    const auto text = [this](const char* iName) -> std::string {
        Runtime::IDynamicObject* const object = mWindow.GetModel().GetObjects().FindObject(iName);
        const IConstString* const string = object ? object->Find<IConstString>() : nullptr;
        return string ? string->GetValue() : "(none)";
    };
    const auto value = [this](const char* iName) {
        const IConstParam* const param = FindReadOnlyParam(iName);
        return param ? param->GetValue() : -9999.f;
    };
    CMouse mouse(mWindow);

    // Numbers: "1" is on, "true" is no number and leaves the default.
    EXPECT_EQ(value("latch"), 1);
    EXPECT_EQ(value("wrong"), 0);

    // A momentary switch: high while held, low on release and while the mouse is away, and no "-0.0".
    const std::pair<Core::C2DPoint, float> holding[] = {{{20, 20}, 1}, {{20, 60}, 0}, {{20, 30}, 1}};
    mouse.Press(holding[0].first);
    for (const auto& [point, expected] : holding) {
        mouse.MoveTo(point);
        PumpMessages();
        EXPECT_EQ(value("hold"), expected) << point.x << "," << point.y;
    }
    mouse.Release();
    PumpMessages();
    EXPECT_EQ(value("hold"), 0);
    EXPECT_EQ(text("low"), "0.0");

    // The pictures of a toggle show the switch, not the value.
    mouse.MoveTo({60, 20});
    EXPECT_EQ(pixel({60, 20}), kHover);
    mouse.Press({60, 20});
    EXPECT_EQ(pixel({60, 20}), kOn);
    EXPECT_EQ(value("held"), 1);
    mouse.Release();
    EXPECT_EQ(pixel({60, 20}), kHover);
    EXPECT_EQ(value("held"), 0);
    FindParam("held")->SetValue(1);
    mouse.MoveTo({60, 70});
    EXPECT_EQ(pixel({60, 20}), kOff) << "no focus picture: the plain one";

    // A latching switch is a button of two positions.
    EXPECT_EQ(pixel({100, 20}), kOn);
    for (const float expected : {0.f, 1.f, 0.f}) {
        mouse.Click({100, 20});
        EXPECT_EQ(value("latch"), expected);
        EXPECT_EQ(pixel({100, 20}), expected ? kOn : kNothing);
    }

    // Value texts.
    FindParam("gain")->SetValue(3.5f);
    EXPECT_EQ(text("full"), "Gain: 3.5 dB [-12.0 12.0 0.0] Output level 3.50 {x} {word}");
    EXPECT_EQ(text("plain"), "3.50 dB") << "value_format alone changes nothing";
    EXPECT_EQ(text("shape_name"), "Mid");
    EXPECT_EQ(FindReadOnlyParam("shape")->GetInfo().GetMax(), 2);

    // A template's arguments are pasted as text.
    EXPECT_EQ(value("left2"), 49);
    EXPECT_EQ(value("left3"), 98);
    EXPECT_EQ(value("unbracketed2"), -47);
    EXPECT_EQ(value("unbracketed3"), -46);

    // Gestures without markup, on a knob of 25 positions: a step is 1 dB.
    mouse.MoveTo({140, 20});
    mouse.Click({140, 20}, GUI::EMouseButton::kRight);
    EXPECT_EQ(value("gain"), 0) << "the right button resets";
    mouse.TurnWheel(1);
    EXPECT_EQ(value("gain"), 1);
    ::Vireo::Testing::TypeText("+");
    EXPECT_EQ(value("gain"), 2);
    ::Vireo::Testing::PressKey(VK_PRIOR);
    EXPECT_EQ(value("gain"), 7);
    ::Vireo::Testing::TypeText("d");
    EXPECT_EQ(value("gain"), 0);

    // A slider's keys step by a pixel of its travel: 100 pixels over a range of 100.
    mouse.MoveTo({50, 45});
    ::Vireo::Testing::PressKey(VK_UP);
    EXPECT_EQ(value("level"), 1);

    // The tips of the parameters take the system's times, and show one decimal, also for a whole number.
    std::set<std::string> tipTexts;
    const int system = static_cast<int>(GetDoubleClickTime());
    for (HWND tip : ::Vireo::Testing::GetThreadWindows()) {
        if (!::Vireo::Testing::HasClassName(tip, TOOLTIPS_CLASSA))
            continue;
        EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), system);
        EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 10 * system);
        EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), system / 5);
        tipTexts.insert(::Vireo::Testing::GetTipText(tip));
    }
    EXPECT_EQ(tipTexts, (std::set<std::string>{"0.0", "0.0 dB"}));

    // The type-in box shows six decimals, whatever value_format says.
    FindParam("gain")->SetValue(2.5f);
    mouse.DoubleClick({180, 20});
    HWND dialog = nullptr;
    EXPECT_TRUE(::Vireo::Testing::PumpUntil([&] { return (dialog = ::Vireo::Testing::FindTopLevelWindow("Gain")); }));
    ASSERT_NE(dialog, nullptr);
    const auto edits = ::Vireo::Testing::FindChildWindows(dialog, "Edit");
    ASSERT_EQ(edits.size(), 1u);
    char shown[32] = {};
    GetWindowTextA(edits[0], shown, sizeof shown);
    EXPECT_STREQ(shown, "2.500000");
    ::Vireo::Testing::PressKey(VK_ESCAPE);
    EXPECT_TRUE(::Vireo::Testing::PumpUntil([&] { return !IsWindow(dialog); }));
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
