#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/Paths.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/SkinEngine/UI/SkinUIFactory.h"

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
        CSkinUIElementsHandler::CHandlerState state;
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
