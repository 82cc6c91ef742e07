/*
 * Checks XML documents as data streams: what is printed, what is read back and what is refused.
 * The tests write items or load a text, then compare exact bytes or typed values. Loading replaces
 * the root and, when it fails, leaves the document without one, so later reads and writes fail
 * too. The depth limit matters because TinyXML parses nested elements by recursion, and endless
 * nesting would use up the stack.
 */
#include "Tests/Support/Xml.h"

#include "Tests/Support/TempFolder.h"
#include "Vireo/Core/ScopeExit.h"
#include "Vireo/Serialization/ContainerSerializers.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <clocale>

using namespace Vireo;
using namespace Vireo::Serialization;
using namespace Vireo::Testing;
using Core::CCharString;

namespace {

const std::string kDeclaration = R"(<?xml version="1.0" encoding="utf-8" ?>)";

// An empty document must also save with success, as an empty text: the check after the failed
// loads relies on it.
std::string Print(const CXmlDataObject& iDocument)
{
    CCharString text;
    EXPECT_TRUE(iDocument.SaveToString(text));
    return text.GetText();
}

TEST(Xml, PrintsExactBytesAndARewrittenItemMovesToTheEnd)
{
    CXmlDataObject preset("Preset");
    EXPECT_EQ(Print(preset), kDeclaration + "<Preset />");
    preset.WriteFloat("gain", 1);
    preset.WriteInt("version", 2);
    preset.WriteFloat("gain", 0.5f);
    EXPECT_EQ(Print(preset), kDeclaration + "<Preset><version>2</version><gain>0.5</gain></Preset>");
}

TEST(Xml, NumbersAreTheSameInAnyLocale)
{
    // Windows always has this locale; elsewhere the test may run in the classic one.
    if (!std::setlocale(LC_ALL, "German"))
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The locale belongs to the whole process, so later tests would run in it if it were not put
    // back.
    const Core::TScopeExit restore([] { std::setlocale(LC_ALL, "C"); });

    CXmlItems xml;
    xml.WriteFloat("f", 0.1f);
    xml.WriteDouble("d", 0.1);
    xml.WriteInt("i", -42000);
    xml.WriteBool("b", true);
    xml.WriteString("s", "");
    EXPECT_EQ(xml.GetItems(), "<f>0.10000000149</f><d>0.10000000000000000555</d><i>-42000</i><b>1</b><s></s>");

    float single = 0;
    double wide = 0;
    EXPECT_TRUE(xml.ReadFloat("f", single) && xml.ReadDouble("d", wide));
    EXPECT_EQ(single, 0.1f);
    EXPECT_EQ(wide, 0.1);
}

TEST(Xml, TypedReadsAreLenient)
{
    const struct {
        const char* items;
        bool found;
        // The reads start from 7 and true, and found does not mean converted: the word false and
        // the overflowing 99999999999 are found yet leave 7 and true. Of two items with one name
        // the first counts, so 0 is read and not 1.
        int number;
        bool flag;
    } cases[] = {
        {"", false, 7, true},
        {"<a />", false, 7, true},
        {"<a><b>0</b></a>", false, 7, true},
        {"<a> 0</a><a>1</a>", true, 0, false},
        {"<a>12abc</a>", true, 12, true},
        {"<a>false</a>", true, 7, true},
        {"<a>99999999999</a>", true, 7, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.items);
        CXmlItems xml(expected.items);
        int number = 7;
        bool flag = true;
        EXPECT_EQ(xml.ReadInt("a", number), expected.found);
        EXPECT_EQ(xml.ReadBool("a", flag), expected.found);
        EXPECT_EQ(number, expected.number);
        EXPECT_EQ(flag, expected.flag);
    }
}

TEST(Xml, TextsSurviveAStringAndAFile)
{
    const CTempFolder folder;
    for (const char* text : {"  two  words ", "", "Caf\xE9", "\xF0", "<a b='\"'>&amp;", "a\r\nb\t", "&#x41;", "&#x<"}) {
        CXmlDataObject saved("Preset"), fromString("Other"), fromFile("Other");
        saved.WriteString("name", text);
        // The zero character ends the text, so the broken tag after it must not make the load
        // fail.
        ASSERT_TRUE(fromString.LoadFromString(Print(saved) + '\0' + "<padding")) << text;
        ASSERT_TRUE(saved.SaveToFile(folder.GetPath("a")) && fromFile.LoadFromFile(folder.GetPath("a"))) << text;
        for (CXmlDataObject* loaded : {&fromString, &fromFile}) {
            // Starting from another text shows that the empty string is really read and not just
            // left alone.
            CCharString read = "unread";
            EXPECT_TRUE(loaded->ReadString("name", read));
            EXPECT_EQ(read, text);
        }
    }

    CXmlItems xml;
    xml.WriteString("name", "Caf\xE9");
    EXPECT_EQ(xml.GetItems(), "<name>Caf\xE9</name>");
}

TEST(Xml, BadBase64IsNotRead)
{
    CXmlItems xml("<good>AQI=</good><short>AQI</short><alien>A!I=</alien><empty />");
    std::vector<unsigned char> data;
    EXPECT_TRUE(xml.ReadData("good", data));
    // Each of these must leave data as the good read filled it. The first lacks its padding, the
    // second holds a character outside the Base64 alphabet.
    for (const char* name : {"short", "alien", "missing"})
        EXPECT_FALSE(xml.ReadData(name, data)) << name;
    EXPECT_EQ(data, (std::vector<unsigned char>{1, 2}));
    EXPECT_TRUE(xml.ReadData("empty", data) && data.empty());
}

TEST(Xml, AFailedLoadLeavesNothingToReadOrWrite)
{
    for (const char* text :
         {"", "text", "<r><a>1</a>", "<r><a>1</a><b></c></r>", "<r a='1' a='2'><a>1</a></r>", "<?xml"}) {
        CXmlItems xml("<a>1</a>");
        EXPECT_FALSE(xml.LoadFromString(text)) << text;
        EXPECT_FALSE(xml.HasItem("a") || xml.RemoveItem("a") || xml.WriteInt("a", 1)) << text;
        EXPECT_EQ(Print(xml), "");
    }
}

TEST(Xml, LoadsWhatOtherEditorsAdd)
{
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(xml.LoadFromString(kDeclaration +
                                   "<!DOCTYPE Any><Any note='a > b'><!-- <a> &# --><a><![CDATA[</a>]]></a>"
                                   "<b>&#65;&#x20AC;</b></Any>\n<!-- end -->"));
    CCharString a, b;
    EXPECT_TRUE(xml.ReadString("a", a) && xml.ReadString("b", b));
    EXPECT_EQ(a, "</a>");
    EXPECT_EQ(b, "A\xE2\x82\xAC");
}

TEST(Xml, DeepNestingIsRefusedHoweverItIsDisguised)
{
    CXmlDataObject xml("Preset");
    const auto nest = [](int iDepth) { return Repeat("<a>", iDepth) + Repeat("</a>", iDepth); };
    EXPECT_TRUE(xml.LoadFromString(nest(kMaxNestingDepth)));
    EXPECT_FALSE(xml.LoadFromString(nest(kMaxNestingDepth + 1)));
    EXPECT_FALSE(xml.LoadFromString(nest(100000)));
    // Outside every element an end tag is no end to the parser.
    EXPECT_FALSE(xml.LoadFromString(Repeat("</a>", 100000) + Repeat("<a>", 100000)));

    // Each of these opens an element and shows an end that the parser does not take for one, or hides a start that
    // it does take for one.
    for (const char* level :
         {"<a b='/>'>", "<a b=\"></a>\">", "<a><!-- ></a> -->", "<a><![CDATA[></a>]]>", "<a><!</a>", "<a>&#x</a>x41;",
          "<a b='&#x'/>x41;'>", "<a>\xE9</a>", "<a><?xml b=' version='></a>'?>", "<a><?xml version='></a>'?>",
          "<a><0 b='><a>'></a>", "<?xml b='><a>'?>", "<0 b='><a>'/>"}) {
        // 0xE9 looks like the first byte of a longer UTF-8 character, but the end tag after it
        // still counts. So these are 100000 neighbours one level below r, and they load.
        const bool isReallyClosed = level == std::string("<a>\xE9</a>");
        EXPECT_EQ(xml.LoadFromString(kDeclaration + Tag("r", Repeat(level, 100000))), isReallyClosed) << level;
    }
}

TEST(Xml, ATagWithTooManyAttributesIsRefused)
{
    // The parser compares every attribute with all those before it.
    const auto tag = [](int iCount) {
        std::string attributes;
        for (int i = 0; i < iCount; ++i)
            attributes += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
        return "<r" + attributes + "/>";
    };
    CXmlDataObject xml("Preset");
    // The names differ, so only their number decides: 256 attributes mean 256 * 255 / 2 = 32640
    // comparisons.
    EXPECT_TRUE(xml.LoadFromString(tag(256)));
    EXPECT_FALSE(xml.LoadFromString(tag(257)));
}

TEST(Xml, WhatIsTooDeepToLoadIsNotWritten)
{
    // The function calls itself with no end of its own: only a WriteItem that returns false at the
    // depth limit stops it, and that false comes back through all the levels.
    std::function<bool(IWriteDataStream&)> endless = [&](IWriteDataStream& ioStream) {
        return WriteItem(ioStream, "a", endless);
    };
    CXmlDataObject xml("Preset");
    EXPECT_FALSE(endless(xml));
    EXPECT_TRUE(xml.LoadFromString(Print(xml)));
}

TEST(Xml, LongLevelsBehaveLikeShortOnes)
{
    std::vector<int> written(30000), read;
    written.back() = 5;
    CXmlItems numbers;
    ASSERT_TRUE(TVectorSerializer(written, "n").Serialize(numbers));

    // A second n29999 follows at the end. Reads take the first, with 5; removing takes away only
    // that one, so the 6 shows; writing then replaces the 6.
    CXmlItems xml(numbers.GetItems() + "<n29999>6</n29999>");
    EXPECT_TRUE(TDynamicVectorDeSerializer(read, "n").DeSerialize(xml));
    EXPECT_EQ(read, written);

    int last = 0;
    EXPECT_TRUE(xml.RemoveItem("n29999") && xml.ReadInt("n29999", last));
    EXPECT_EQ(last, 6);
    EXPECT_TRUE(xml.WriteInt("n29999", 7) && xml.ReadInt("n29999", last));
    EXPECT_EQ(last, 7);
}

TEST(Xml, FilesAreIndentedAndKeepTheirByteOrderMark)
{
    const CTempFolder folder;
    // A carriage return, with or without a line feed, is read as one line feed. It is written back
    // as a character reference, which keeps it apart from the line breaks of the indentation.
    const CCharString path = folder.Write("a", "\xEF\xBB\xBF" + kDeclaration + "<P><a><b>x\r\ny\rz</b></a><c /></P>");
    CXmlDataObject xml("Preset");
    ASSERT_TRUE(xml.LoadFromFile(path) && xml.SaveToFile(path));
    const std::string saved =
        "\xEF\xBB\xBF" + kDeclaration +
        "\r\n<P>\r\n    <a>\r\n        <b>x&#x0A;y&#x0A;z</b>\r\n    </a>\r\n    <c />\r\n</P>\r\n";
    EXPECT_EQ(Core::ReadWholeFile(path), saved);

    EXPECT_FALSE(xml.SaveToFile(folder.GetPath("missing\\a")));
    EXPECT_FALSE(xml.LoadFromFile(folder.GetPath("missing")));
    // The failed load left no root. Saving must fail before it touches the file, or the good
    // content would be lost.
    EXPECT_FALSE(xml.SaveToFile(path));
    EXPECT_EQ(Core::ReadWholeFile(path), saved);
}

TEST(Xml, TypedAndAttributeLayouts)
{
    const std::pair<EXmlLayout, const char*> cases[] = {
        {EXmlLayout::kTyped,
         R"(<r><INTEGER name="n">3</INTEGER><OBJECT name="o"><FLOAT name="g">0.5</FLOAT></OBJECT></r>)"},
        {EXmlLayout::kAttributes, R"(<r n="3"><o g="0.5" /></r>)"},
    };
    for (const auto& [layout, expected] : cases) {
        TiXmlElement root("r");
        CXmlBaseDataObject xml(&root, layout);
        // In the typed layout the element is named after the type, so the number has to replace
        // the text by its name attribute, although the element's own name changes.
        xml.WriteString("n", "replaced");
        xml.WriteInt("n", 3);
        WriteItem(xml, "o", [](IWriteDataStream& ioStream) { return ioStream.WriteFloat("g", 0.5f); });
        std::string text;
        EXPECT_EQ(text << root, expected);

        float gain = 0;
        EXPECT_TRUE(ReadItem(xml, "o", [&](IReadDataStream& ioStream) { return ioStream.ReadFloat("g", gain); }));
        EXPECT_EQ(gain, 0.5f);
        EXPECT_TRUE(xml.HasItem("n"));
        // Clear has to remove attributes as well as child elements: in the second layout n is one
        // and o is the other.
        xml.Clear();
        EXPECT_FALSE(xml.HasItem("n") || xml.HasItem("o"));
    }
}

}  // namespace
