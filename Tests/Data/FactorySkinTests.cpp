/*
 * Tests the skin file and the built data folder. CFactorySkinModel runs the skin's model section
 * over twelve parameters of the test's own, so that the response curve can be evaluated, while
 * SWidgets parses the same file for the attributes of its widgets. The tests compare the two with
 * each other, with the published names and with the pictures, the manual and the DLLs' folders on
 * disk. The tests of pictures and DLLs need the data to have been built first.
 */
#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/Paths.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/SkinEngine/Model/SkinModel.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace Vireo::SkinEngine {
namespace {

using DataModel::Objects::CCaptureParam;

const std::string kSkin = Testing::SourcePath("Data/Skin/default.xml");

// What the plug-in publishes for the equalizer: Bypass first, then the equalizer's own parameters.
constexpr int kBypass = 0;
constexpr int kGain = 1;
// Inputs 2 to 10 are the nine bands, in the order of kBandHertz.
constexpr int kFirstBand = 2;
constexpr int kShape = 11;
constexpr int kInputs = 12;
constexpr float kBandHertz[] = {80, 160, 320, 640, 1500, 3000, 5000, 10000, 16000};
const std::set<std::string> kActions = {"OpenMenu",    "DisplayAbout", "OpenManual",
                                        "OpenWebsite", "Undo",         "Redo",
                                        "LoadPreset",  "SavePreset",   "ResetPresetMIDISettings"};

std::string InputName(int iIndex)
{
    return "dsp.input" + std::to_string(iIndex);
}

// Joins the texts of the entries that are not plain information, so an empty string means no
// problems and a failed comparison prints what was reported.
std::string Problems(const CoreUtilities::CMemMessageLog& iLog)
{
    std::string problems;
    for (const auto& [type, text] : iLog.GetEntries()) {
        if (type != Core::EMessageType::kInformation)
            problems += std::string(text.GetText()) + "\n";
    }
    return problems;
}

/// The skin's MODEL section, read in the two passes of the editor, over the parameters that the plug-in publishes.
class CFactorySkinModel {
public:
    // The first pass collects the names that the skin asks for, because ExposeParam can answer for
    // a parameter only once they are known. The second pass then reads the model over the
    // parameters added in between, and its result alone ends up in mParsed.
    CFactorySkinModel()
    {
        RunPass(true);
        for (int input = 0; input < kInputs; ++input) {
            // Bypass and shape are switches from 0 to 1; gain and the bands go from -40 to 40 dB.
            const bool toggle = input == kBypass || input == kShape;
            auto param = std::make_unique<CCaptureParam>(DataModel::Objects::MakeParamInfo(
                {.type = toggle ? DataModel::Objects::kBooleanParam : DataModel::Objects::kFloatParam,
                 .min = toggle ? 0.f : -40.f,
                 .max = toggle ? 1.f : 40.f}));
            // The pointer is taken before the move below hands the parameter to the model; mInputs
            // itself owns nothing.
            mInputs[input] = param.get();
            // Zero flags mean that the skin did not ask for the name, and the parameter is not
            // added.
            const int flags = mModel.GetRequestedNames().ExposeParam(InputName(input).c_str());
            if (flags != 0)
                mModel.AddParameter(InputName(input).c_str(), std::move(param), flags);
        }
        mParsed = RunPass(false);
    }

    // Runs the parser over the skin once; the callback registers the handlers that belong to the
    // pass. They capture this, so the object has to stay where it was built.
    bool RunPass(bool iPreParse)
    {
        return mParser.RunPass(kSkin.c_str(), "SKIN", [this, iPreParse] {
            if (iPreParse) {
                mFactory.RegisterPreParseHandlers();
                // As the editor's own pre-parse does, the graphs ask for their curves.
                for (const char* graph : {"CURVE_GRAPH", "CURVE_GRID"}) {
                    mParser.SetElementOpenHandler(graph, [this](const IConstNamedAttributes& iAttributes) {
                        if (const char* curve = iAttributes.GetValue("curve_id"))
                            mModel.GetRequestedNames().AddExposedName(curve);
                        return true;
                    });
                }
            } else {
                mFactory.RegisterParseHandlers();
            }
        });
    }

    void Set(int iInput, float iValue) { mInputs[iInput]->SetValue(iValue); }

    // Throws instead of binding a reference to null, so a skin without the curve fails the test
    // with a message.
    const DataModel::IConstCurve& Curve()
    {
        Runtime::IDynamicObject* const object = mModel.GetObjects().FindObject("eq.response");
        const DataModel::IConstCurve* const curve = object ? object->Find<DataModel::IConstCurve>() : nullptr;
        if (!curve)
            throw std::runtime_error("no curve eq.response");
        return *curve;
    }

    float Response(float iHertz) { return Curve().GetValue().Evaluate(iHertz); }

    bool mParsed = false;
    // The order of the members matters: the log and the timers come before the model, parser and
    // factory whose constructors take them.
    CoreUtilities::CMemMessageLog mLog;
    Testing::CManualTimers mTimers;
    CSkinModel mModel{&mTimers, nullptr, &mLog};
    CSkinParser mParser{mLog};
    CSkinModelFactory mFactory{mLog, mParser, mModel};
    CCaptureParam* mInputs[kInputs] = {};
};

TEST(FactorySkin, ModelReadsWithoutProblemsAndAsksForEveryInput)
{
    CFactorySkinModel skin;
    EXPECT_TRUE(skin.mParsed);
    EXPECT_EQ(Problems(skin.mLog), "");
    for (int input = 0; input < kInputs; ++input)
        EXPECT_NE(skin.mModel.GetRequestedNames().ExposeParam(InputName(input).c_str()), 0) << input;
}

TEST(FactorySkin, CurvePassesThroughEveryBandAndFollowsGainShapeAndBypass)
{
    CFactorySkinModel skin;
    const float bands[] = {6, -3, 0, 12, -12, 2, -6, 9, -1};
    for (int band = 0; band < 9; ++band)
        skin.Set(kFirstBand + band, bands[band]);
    for (float shape : {0.f, 1.f}) {
        skin.Set(kShape, shape);
        skin.Set(kGain, -2);
        for (int band = 0; band < 9; ++band)
            EXPECT_NEAR(skin.Response(kBandHertz[band]), bands[band] - 2, 0.01) << band << " " << shape;
        // Beyond the outer bands the curve holds their values: 6 - 2 = 4 dB at 20 Hz and -1 - 2 =
        // -3 dB at 20 kHz.
        EXPECT_NEAR(skin.Response(20), 4, 0.01);
        EXPECT_NEAR(skin.Response(20000), -3, 0.01);
    }

    // Halfway between 640 Hz (+12 dB) and 1.5 kHz (-12 dB): straight in decibels for Sym, in gain for Notch.
    skin.Set(kGain, 0);
    skin.Set(kShape, 1);
    EXPECT_NEAR(skin.Response(1070), 0, 0.01);
    skin.Set(kShape, 0);
    // As gains, +12 dB is 10^(12/20) = 3.98 and -12 dB is 0.25; their mean of 2.12 is about 6.5
    // dB.
    EXPECT_NEAR(skin.Response(1070), 20 * std::log10((std::pow(10.f, 0.6f) + std::pow(10.f, -0.6f)) / 2), 0.01);

    // The bands keep their settings, so a flat 0 has to come from the bypass, and it has to be
    // exact.
    skin.Set(kBypass, 1);
    for (float hertz : kBandHertz)
        EXPECT_EQ(skin.Response(hertz), 0);
}

/// The attributes of the widgets, once templates, definitions and repeats have been applied.
struct SWidgets {
    SWidgets()
    {
        parser.SetRootElementName("SKIN");
        // Elements without a handler here are not collected, so a test that counted one would see
        // 0.
        for (const char* name : {"SKIN", "IMAGE_PARAM_SLIDER", "IMAGE_PARAM_BUTTON", "IMAGE_ACTION_BUTTON",
                                 "INVISIBLE_ACTION_BUTTON", "PARAM_TEXT", "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP",
                                 "TOOLTIP", "CURVE_GRAPH", "CURVE_GRID", "LAYER_STACK", "IMAGE", "PARAM_LINK"}) {
            parser.SetElementOpenHandler(name, [this, name](const IConstNamedAttributes& iAttributes) {
                auto& attributes = elements.emplace_back(name, std::map<std::string, std::string>()).second;
                auto names = iAttributes.CreateNamesIterator();
                auto values = iAttributes.CreateValuesIterator();
                // The two iterators advance in step, so the end of the names also ends the values.
                for (names->MoveToBegin(), values->MoveToBegin(); !names->IsEnd();
                     names->MoveNext(), values->MoveNext())
                    attributes[names->GetValue()] = values->GetValue();
                return true;
            });
        }
        parsed = parser.Parse(kSkin.c_str());
    }

    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{log};
    bool parsed = false;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> elements;
};

TEST(FactorySkin, WidgetsUseOnlyPublishedNamesAndHaveTheirControls)
{
    SWidgets widgets;
    ASSERT_TRUE(widgets.parsed);
    EXPECT_EQ(Problems(widgets.log), "");
    std::map<std::string, int> counts;
    std::set<std::string> params;
    for (const auto& [element, attributes] : widgets.elements) {
        ++counts[element];
        for (const auto& [name, value] : attributes) {
            // A '$' left in a value would be a placeholder that no definition or repeat has filled
            // in.
            EXPECT_EQ(value.find('$'), std::string::npos) << element << " " << name << "=" << value;
            if (name == "param_id")
                params.insert(value);
            if (name == "curve_id") {
                EXPECT_EQ(value, "eq.response");
            }
            if (name == "action") {
                EXPECT_TRUE(kActions.contains(value)) << value;
            }
        }
    }
    std::set<std::string> inputs;
    for (int input = 0; input < kInputs; ++input)
        inputs.insert(InputName(input));
    // Equality works both ways: no widget names an unpublished parameter, and no published one
    // lacks a widget.
    EXPECT_EQ(params, inputs);

    // The links join names that the widgets publish: a fader's "mouse_over" to an image's "visible".
    std::map<std::string, std::string> ids;
    for (const auto& [element, attributes] : widgets.elements) {
        if (attributes.contains("id"))
            ids[attributes.at("id")] = element;
    }
    for (const auto& [element, attributes] : widgets.elements) {
        if (element != "PARAM_LINK")
            continue;
        const std::string from = attributes.at("from"), to = attributes.at("to");
        ASSERT_TRUE(from.ends_with(".mouse_over") && to.ends_with(".visible")) << from << " " << to;
        // The id is what precedes the first dot, so "x.mouse_over" looks up "x". An id that no
        // collected widget has yields an empty string and fails the comparison.
        EXPECT_EQ(ids[from.substr(0, from.find('.'))], "IMAGE_PARAM_SLIDER") << from;
        EXPECT_EQ(ids[to.substr(0, to.find('.'))], "IMAGE") << to;
    }
    EXPECT_EQ(counts["PARAM_LINK"], 9);
    // Gain and the nine bands have a fader, a name and a read-out each; the five buttons and the two switches.
    EXPECT_EQ(counts["IMAGE_PARAM_SLIDER"], 10);
    EXPECT_EQ(counts["PARAM_TEXT_CONTROL"], 20);
    EXPECT_EQ(counts["IMAGE_ACTION_BUTTON"], 5);
    EXPECT_EQ(counts["IMAGE_PARAM_BUTTON"], 2);
}

TEST(FactorySkin, GraphSpansTheFadersRangeWithALevelLineWhereTheirScalesHaveOne)
{
    CFactorySkinModel skin;
    const auto& faders = skin.mInputs[kFirstBand]->GetInfo();
    const auto& levels = skin.Curve().GetInfo().GetYInfo();
    EXPECT_EQ(levels.GetMin(), faders.GetMin());
    EXPECT_EQ(levels.GetMax(), faders.GetMax());
    EXPECT_EQ(levels.GetDefault(), 0);

    // The fader scales are marked every 10 dB from 0 dB; the grid counts its lines from the curve's default.
    SWidgets widgets;
    int grids = 0;
    for (const auto& [element, attributes] : widgets.elements) {
        if (element != "CURVE_GRID")
            continue;
        ++grids;
        const int lines = std::stoi(attributes.at("y_positions_count"));
        // With a line on both edges, n lines leave n - 1 gaps, so -40 to 40 dB at 10 dB a gap
        // takes 9 lines.
        EXPECT_EQ((levels.GetMax() - levels.GetMin()) / static_cast<float>(lines - 1), 10);
    }
    // Without this, a skin that lost its grid would pass the loop unchecked.
    EXPECT_EQ(grids, 1);
}

/// The width and height of a 24-bit BMP file, or 0 x 0 when it is not one.
std::pair<int, int> ReadBmpSize(const std::filesystem::path& iPath)
{
    std::ifstream file(iPath, std::ios::binary);
    // The 14-byte file header and the 40-byte info header; width is at 18, height at 22 and bits
    // per pixel at 28, little-endian.
    unsigned char header[54] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M' ||
        header[28] != 24)
        return {0, 0};
    // Puts the bytes together by hand, independent of the host's byte order; the top one is made
    // unsigned so that shifting it by 24 does not reach an int's sign bit.
    auto read32 = [&](int iOffset) {
        return static_cast<int>(static_cast<std::uint32_t>(header[iOffset]) | header[iOffset + 1] << 8 |
                                header[iOffset + 2] << 16 | static_cast<std::uint32_t>(header[iOffset + 3]) << 24);
    };
    const auto size = std::filesystem::file_size(iPath);
    // Rows are padded to multiples of 4 bytes: 5 pixels are 15 bytes and take 16. A file cut short
    // of its rows counts as no picture.
    const auto rowBytes = static_cast<std::uintmax_t>((read32(18) * 3 + 3) / 4 * 4);
    if (size < 54 + rowBytes * static_cast<std::uintmax_t>(read32(22)))
        return {0, 0};
    return {read32(18), read32(22)};
}

TEST(FactorySkin, EveryPictureIsBuiltWithMasksOfItsSize)
{
    const std::filesystem::path skins = Testing::BuildPath("Data/Skins");
    ASSERT_TRUE(std::filesystem::exists(skins / "default.xml")) << "build the target FactoryData first";
    SWidgets widgets;
    int pictures = 0;
    for (const auto& [element, attributes] : widgets.elements) {
        // A widget's pictures for its states have one size, so that it does not change size with its state.
        std::map<bool, std::pair<int, int>> stateSizes;
        for (const auto& [name, value] : attributes) {
            if (!value.ends_with(".bmp"))
                continue;
            const std::filesystem::path picture = skins / value;
            const auto size = ReadBmpSize(picture);
            EXPECT_GT(size.first, 0) << value;
            // The key tells the thumb pictures from the rest, as the two groups may differ in
            // size. emplace keeps an entry that is already there, so later pictures are compared
            // with the first of their group.
            const auto [first, added] = stateSizes.emplace(name.starts_with("thumb_"), size);
            EXPECT_EQ(first->second, size) << element << " " << value;
            // Masks are optional, but one that exists must fit: "a.bmp" goes with "a_mask.bmp" and
            // "a_mouse_mask.bmp".
            for (const char* suffix : {"_mask.bmp", "_mouse_mask.bmp"}) {
                std::filesystem::path mask = picture;
                mask.replace_extension().concat(suffix);
                if (std::filesystem::exists(mask)) {
                    EXPECT_EQ(ReadBmpSize(mask), size) << mask;
                }
            }
            ++pictures;
        }
        if (element == "SKIN") {
            EXPECT_EQ(ReadBmpSize(skins / attributes.at("background_image")),
                      std::make_pair(std::stoi(attributes.at("width")), std::stoi(attributes.at("height"))));
        }
    }
    // Guards against a skin in which the loop found few pictures or none. A file named by two
    // attributes counts twice.
    EXPECT_GT(pictures, 100);

    std::ifstream manual(Testing::BuildPath("Data/manual.pdf"), std::ios::binary);
    // One byte more than is read, so the text stays terminated; a missing file leaves it empty and
    // fails the comparison.
    char magic[5] = {};
    manual.read(magic, 4);
    EXPECT_STREQ(magic, "%PDF");
}

// Only the Windows presets build the DLLs, and with them their data folders.
#ifdef _WIN32
TEST(FactorySkin, EveryDllHasItsCopyOfTheData)
{
    const std::filesystem::path dist = Testing::BuildPath("dist");
    const std::filesystem::path stage = Testing::BuildPath("Data");
    for (const char* dll : {"TesselEqStereo", "TesselEqMono"}) {
        const std::filesystem::path data = dist / (std::string(dll) + " data");
        for (const char* file : {"manual.pdf", "Skins/default.xml", "Skins/default/background.bmp"}) {
            ASSERT_TRUE(std::filesystem::exists(data / file)) << data / file;
            // The copies are compared with the staged files by size, not by content.
            EXPECT_EQ(std::filesystem::file_size(data / file), std::filesystem::file_size(stage / file)) << file;
        }
    }
}
#endif

}  // namespace
}  // namespace Vireo::SkinEngine
