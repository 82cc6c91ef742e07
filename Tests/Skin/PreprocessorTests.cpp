/*
 * Writes small skin documents into a temporary folder, runs them through a skin parser and
 * compares a text trace of the handler calls, the logged messages and the result with what is
 * expected. A reader struct owns the folder, log, parser and object dictionary, and its handlers
 * append to the trace. Many tests pass a table of cases to one checking function, which sends them
 * in order through a single reader, so state that outlives a parse changes the case after it.
 * Tests that need extra files or handlers prepare the reader first and then hand it over. Others
 * drive recorded content, stored templates, file lookups or threads directly.
 */
#include "Tests/Support/Slowdown.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace Vireo::SkinEngine {
namespace {

using Core::CCharString;

/// A parser that knows the elements A, B, C and O, and writes <A v="1"><B/></A> down as "A1(B())". An O puts an object
/// under its id into a dictionary that reports into the parser's log, as a model does.
struct SReader {
    // The handlers capture this, so a reader must stay where it was built: a copied or moved one
    // would write into the trace of the old object. A smaller iMaxDocumentSize lets a test reach
    // the size limit sooner.
    explicit SReader(std::size_t iMaxDocumentSize = kMaxDocumentSize) : parser(log, iMaxDocumentSize)
    {
        parser.SetRootElementName("SKIN");
        parser.SetElementOpenHandler("SKIN", [](auto&) { return true; });
        for (const char* name : {"A", "B", "C", "O"}) {
            parser.SetElementOpenHandler(name, [this, name](const IConstNamedAttributes& iAttributes) {
                // The values of v and w are joined without a separator: v='1' w='4' on an A gives
                // "A14(". The bracket stays open until the close handler runs, so a missing ")" in
                // an expected trace means that no end was delivered.
                trace += name + GetTextAttribute(iAttributes, "v") + GetTextAttribute(iAttributes, "w") + "(";
                // The result of AddObject is ignored, so an id that is already taken shows only as
                // a message in the log and does not make the parse fail.
                if (*name == 'O')
                    objects.AddObject(GetTextAttribute(iAttributes, "id"), {&object, false});
                // The value "bad" stands for a handler that reports failure. Parsing goes on after
                // it, but the whole parse then returns false.
                return !AttributeEquals(iAttributes, "v", "bad");
            });
            parser.SetElementCloseHandler(name, [this] {
                trace += ")";
                return true;
            });
        }
    }

    // Clears what the reader itself collects, but leaves the parser as the last parse left it. The
    // tables rely on this to notice state that the parser fails to reset.
    bool ReadDocument(const std::string& iDocument)
    {
        trace.Empty();
        log.ClearAllMessages();
        // Without this, an id added by one case would count as taken in the next and add a message
        // that the case does not expect.
        objects.RemoveAll();
        return parser.Parse(folder.Write("skin.xml", iDocument));
    }

    bool Read(const std::string& iContent) { return ReadDocument("<SKIN>" + iContent + "</SKIN>"); }

    /// Each with the initial of its type, and without the folder.
    std::string GetMessages() const
    {
        CCharString messages;
        // The letter is picked by the numeric value of the type, so this depends on error, warning
        // and information being 0, 1 and 2.
        for (const auto& [type, text] : log.GetEntries())
            messages += std::string{'[', "EWI"[static_cast<int>(type)], ' '} + text + "]";
        // The temporary folder has a different path from run to run; with it cut out, the expected
        // texts can name files relative to it.
        messages.ReplaceAll(folder.GetPath().GetText(), "");
        return messages.GetText();
    }

    Testing::CTempFolder folder;
    // Must stay above parser and objects: members are built in the order of their declaration, and
    // both of these take the log when they are built.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser;
    // One object serves every O element, so a clash in the dictionary comes from the id and never
    // from the object.
    Runtime::CDynamicObject object;
    CDynamicObjectsDictionary objects{&log};
    CCharString trace;
};

// Builds the expected text with the same function that the engine offers for it. The cases
// therefore pin down which ids clash and in what order, but not the wording.
std::string Taken(const std::string& iId)
{
    return "[E " + std::string(MakeTakenIdentifierMessage(iId.c_str()).GetText()) + "]";
}

// A case with only content and trace expects a silent, successful parse. Messages and result are
// checked apart, because they do not follow from each other: an invalid DEFINE logs errors and
// still succeeds.
struct SCase {
    std::string content;
    const char* trace;
    std::string messages = "";
    bool succeeds = true;
};

/// All through one parser, so that whatever leaks from one parse shows in the next.
void Check(std::initializer_list<SCase> iCases, SReader&& ioReader = SReader())
{
    // ioReader is a reference, so callers that write std::move(reader) move nothing: the handlers
    // keep pointing at the same object, along with any files and handlers the caller added.
    for (const auto& [content, trace, messages, succeeds] : iCases) {
        // Some contents are many kilobytes long, so a failure shows only their beginning.
        SCOPED_TRACE(content.substr(0, 300));
        EXPECT_EQ(ioReader.Read(content), succeeds);
        EXPECT_EQ(ioReader.trace, trace);
        EXPECT_EQ(ioReader.GetMessages(), messages);
    }
}

TEST(Preprocessor, ElementsReachTheirHandlers)
{
    // An unknown tag loses its own start and end, but its children are still handled: <X><A/></X>
    // gives "A()". A handler that fails still gets its end and its children too, hence
    // "Abad(B())C()".
    Check({
        {"<A v='1'>text<B/></A><C/>", "A1(B())C()"},
        {"<X><A/></X>", "A()", "[I Skipping 'X': unknown tag]"},
        // Names are read as they are written: a skin knows no namespaces.
        {"<q:X xmlns=''><A/></q:X>", "A()", "[I Skipping 'q:X': unknown tag]"},
        {"<A v='bad'><B/></A><C/>", "Abad(B())C()", "", false},
        {"<SKIN><A/></SKIN>", "A()", "[E Invalid file: 'SKIN' is reserved for root element]", false},
        {"<SCRIPT src='a'/>", "", "[W SCRIPT: current engine does not supports scripts.]"},
        {"<SCRIPT/>", "", "[E SCRIPT: missing mandatory src attribute.]", false},
    });

    // A start that was refused has no end.
    SReader reader;
    // The wrong root is refused, yet its child B is handled. A has a close handler that would add
    // ")", so the bare "B()" shows that it was not called.
    EXPECT_FALSE(reader.ReadDocument("<A><B/></A>"));
    EXPECT_EQ(reader.trace, "B()");
    EXPECT_EQ(reader.GetMessages(), "[E Invalid file: root element must be 'SKIN']");
}

TEST(Preprocessor, Variables)
{
    // A name without a variable stays in the text as written. A formula wins over a value, and
    // variables are replaced in it before it is evaluated: with a as 6, '$a$/4' becomes 6/4 and
    // gives 1.5. Defining a name again takes effect with or without override; override only keeps
    // the warning away. A local variable ends with the element, repeat pass or template around it,
    // but with override it changes the outer variable, so C still sees 1 after A has closed.
    Check({
        {"<A v='$a$'/><VARIABLE id='a' value='x'/><A v='$a$$b$'/>", "A$a$()Ax$b$()"},
        {"<VARIABLE id='a' formula='2*3' value='x'/><VARIABLE id='b' formula='$a$/4'/><A v='$a$,$b$'/>", "A6,1.5()"},
        {"<VARIABLE id='a' formula='2^31'/><VARIABLE id='b' formula='1/0'/><A v='$a$,$b$'/>", "A2147483648,inf()"},
        {"<VARIABLE id='a'/><VARIABLE id='a' value='2' override='true'/><A v='$a$'/>", "A2()"},
        {"<VARIABLE id='a'/><VARIABLE id='a' value='2'/><A v='$a$'/>", "A2()",
         "[W a variable already in use. New definition will overwrite previous one.]"},
        {"<VARIABLE id='a' formula='x'/><A v='$a$'/>", "A$a$()",
         "[E a:'x' is an invalid formula. 'x' at character 1 is not a name that it knows: it knows only pi.]", false},
        // Each formula's own value, also when one comes again.
        {"<REPEAT count='3'><VARIABLE id='a' formula='$index$*2' override='true'/><A v='$a$'/></REPEAT>",
         "A0()A2()A4()"},
        {"<VARIABLE id='a' formula='x'/><VARIABLE id='b' formula='x'/>", "",
         "[E a:'x' is an invalid formula. 'x' at character 1 is not a name that it knows: it knows only pi.][E b:'x' is an invalid formula. 'x' at character 1 is not a name that it knows: it knows only pi.]",
         false},
        {"<VARIABLE id=''/>", "", "[E mandatory id for VARIABLE attribute empty or missing]", false},
        {"<A><LOCAL_VARIABLE id='a' value='1'/><B/><B v='$a$'/></A><C v='$a$'/>", "A(B()B1())C$a$()"},
        {"<VARIABLE id='a'/><A><LOCAL_VARIABLE id='a' value='1' override='true'/></A><C v='$a$'/>", "A()C1()"},
        {"<REPEAT count='2'><LOCAL_VARIABLE id='a' value='$index$'/><A v='$a$'/></REPEAT>", "A0()A1()"},
        {"<TEMPLATE id='T'><LOCAL_VARIABLE id='a' value='1'/><A v='$a$'/></TEMPLATE><T/><A v='$a$'/>", "A1()A$a$()"},
    });
}

TEST(Preprocessor, MessagesQuoteALineOfTheSkinAndSayWhichLimitAFormulaPassed)
{
    const auto repeat = [](const std::string& iText, std::size_t iCount) {
        std::string text;
        for (std::size_t i = 0; i < iCount; ++i)
            text += iText;
        return text;
    };
    // A quote that was cut is kMaxQuoteLength characters long including the three dots, so the
    // text kept is three shorter.
    const auto excerpt = [](const std::string& iText) { return iText.substr(0, kMaxQuoteLength - 3) + "..."; };
    // The nesting goes far beyond the limit of 100, while the 20001 characters stay under the
    // length limit, so the message must be the one about parentheses.
    const std::string parentheses = repeat("(", 10000) + "1" + repeat(")", 10000);
    // One digit and 40000 times "+1" make 80001 characters, which is over the 65536 that a formula
    // may have.
    const std::string sum = "1" + repeat("+1", 40000);
    const std::string name = repeat("X", 300);
    const std::string longId = repeat("v", 300);
    // The 65000 minus signs stay under the length limit, so the syntax is what gets reported: one
    // sign is accepted, the second is out of place. In the repeat's count, "1" and 88 times "+1"
    // fill 177 characters, which puts the stray ")" at character 178, beyond the part that is
    // quoted.
    Check({
        {"<VARIABLE id='v' formula='2*'/>", "", "[E v:'2*' is an invalid formula. A value is missing at the end.]",
         false},
        {"<VARIABLE id='v' formula='" + parentheses + "'/>", "",
         "[E v:'" + excerpt(parentheses) + "' is an invalid formula. It nests more than 100 parentheses.]", false},
        {"<VARIABLE id='" + longId + "' formula='" + repeat("-", 65000) + "'/>", "",
         "[E " + excerpt(longId) + ":'" + excerpt(repeat("-", 65000)) +
             "' is an invalid formula. '-' at character 2 (in '--------------...') is out of place.]",
         false},
        // A formula that a repeat's count builds is quoted only in part: the place of the fault is quoted by itself.
        {"<VARIABLE id='f' value='1" + repeat("+1", 88) + ")'/><REPEAT count='$f$'><A/></REPEAT>", "",
         "[E Line 1:'" + excerpt("1" + repeat("+1", 88)) +
             "' is an invalid formula. ')' at character 178 (in '...+1+1+1+1+1+1)') is out of place.]",
         false},
        // An unclosed tag is found where the enclosing one ends, or at the end of the file.
        {"\n<A>\n<B v='1'>\n</A>\n", "A(B1(",
         "[E Fatal error line 4: expected end of tag 'B' (opened at line 3) (skin.xml)]", false},
        {"<REPEAT count='" + sum + "'><A/></REPEAT>", "",
         "[E Line 1:'" + excerpt(sum) + "' is an invalid formula. It is longer than 65536 characters.]", false},
        {"<" + name + "/>", "", "[I Skipping '" + excerpt(name) + "': unknown tag]"},
    });

    SReader reader;
    EXPECT_FALSE(reader.ReadDocument("<SKIN>\n<A>\n<B/>\n"));
    EXPECT_TRUE(reader.GetMessages().ends_with("(opened at line 2) (skin.xml)]")) << reader.GetMessages();
}

TEST(Preprocessor, Repeat)
{
    // A count is cut to a whole number: 1+2.9 gives 3 passes, and from -1 they are -1, 0 and 1.
    // The index goes on past 2147483647 without wrapping. A negative or absent count means no
    // passes and no message. With index_list the number of entries decides, so one entry gives one
    // pass despite count='3'. A count over the limit is refused as a whole, not cut down to 10000
    // passes.
    Check({
        {"<REPEAT count='1+2.9' start='-1'><A v='$index$'/></REPEAT>", "A-1()A0()A1()"},
        {"<REPEAT count='2' start='2147483647'><A v='$index$'/></REPEAT>", "A2147483647()A2147483648()"},
        {"<REPEAT count='-1'><A/></REPEAT><REPEAT><A/></REPEAT><B/>", "B()"},
        {"<REPEAT index_list='a;b' index_name='i'><REPEAT count='2'><A v='$i$$index$'/></REPEAT></REPEAT>",
         "Aa0()Aa1()Ab0()Ab1()"},
        {"<REPEAT index_list='a' count='3'><A v='$index$'/></REPEAT>", "Aa()",
         "[W REPEAT: index_list attribute overrides count attribute]"},
        {"\n<REPEAT count='abc'><A/></REPEAT><B/>", "B()",
         "[E Line 2:'abc' is an invalid formula. 'abc' at character 1 is not a name that it knows: it knows only pi.]",
         false},
        {"<REPEAT count='0/0' start='99999999999'/>", "",
         "[E Line 1:'0/0' is an invalid formula.][E Line 1:'99999999999' is an invalid formula.]", false},
        {"<REPEAT count='2000000000'><A/></REPEAT><B/>", "B()", "[E REPEAT: cannot repeat more than 10000 times]",
         false},
    });
}

TEST(Preprocessor, Templates)
{
    // Declares p with a default and uses q without declaring it. The B inside
    // TEMPLATE_INNER_CONTENT is a placeholder and no fallback: it appears neither when T is given
    // content nor when T is empty.
    const std::string box = "<TEMPLATE id='T' p='ok'><A><B v='$p$'/><TEMPLATE_INNER_CONTENT><B/>"
                            "</TEMPLATE_INNER_CONTENT></A><B v='$q$'/></TEMPLATE>";
    // In the nested use, q='$p$' is replaced where T is used, so it takes x from the variable and
    // not the template's own default ok. Without a TEMPLATE_INNER_CONTENT the content follows the
    // body, which gives "B()C()". A template inside a template exists only once the outer one is
    // used, and keeps the p it was given then. When an id is defined twice, the first definition
    // stays in force and the second is dropped with everything in it.
    Check({
        {box + "<T p='no' q='1'><C/></T>", "A(Bno()C())B1()"},
        {box + "<VARIABLE id='p' value='x'/><VARIABLE id='q' value='y'/><T><T q='$p$'/></T>",
         "A(Bok()A(Bok())Bx())By()"},
        {"<TEMPLATE id='A'><B/></TEMPLATE><A><C/></A>", "B()C()"},
        {"<TEMPLATE id='T'><REPEAT count='2'><A><TEMPLATE_INNER_CONTENT/></A></REPEAT></TEMPLATE>"
         "<T><B v='$index$'/></T>",
         "A(B0())A(B1())"},
        {"<TEMPLATE id='T'><TEMPLATE id='U'><A v='$p$'><TEMPLATE_INNER_CONTENT/></A></TEMPLATE></TEMPLATE>"
         "<U/><T p='1'/><U><B/></U>",
         "A1(B())", "[I Skipping 'U': unknown tag]"},
        {"<TEMPLATE id='T'><A/></TEMPLATE><TEMPLATE id='T'><B/><TEMPLATE id='U'/></TEMPLATE><T/>", "A()",
         "[E 'T': template already defined.]", false},
        {"<TEMPLATE><A/></TEMPLATE><B/>", "B()", "[E id attribute missing in template definition.]", false},
        {"<TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T><A/></T>", "A()",
         "[W TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE]"
         "[I Skipping 'TEMPLATE_INNER_CONTENT': unknown tag]"},
        // A parameter given that the template neither declares nor uses is named, as information: stored skins do it.
        {"<TEMPLATE id='K' param='' x='1'><A v='$param$'/></TEMPLATE><K parm='p'/>", "A()",
         "[I 'K': the template has no parameter 'parm' (it has param, x)]"},
        {"<TEMPLATE id='K'><A v='$param$'/></TEMPLATE><K parm='p'/>", "A$param$()",
         "[I 'K': the template has no parameter 'parm']"},
        // A parameter left out that makes an id clash is named once, before the first clash that it leads to.
        {"<TEMPLATE id='K' name='' v='1'><B><O id='k$name$' v='$v$'/></B></TEMPLATE>"
         "<K v='2'/><K/><K/><K name='2'/><K name='2'/><K name='3'/>",
         "B(O2())B(O1())B(O1())B(O1())B(O1())B(O1())",
         "[W 'K': the parameter 'name' is left out and takes its default '', which makes the id 'k' again]" +
             Taken("k") + Taken("k") + Taken("k2")},
        {"<TEMPLATE id='K' a='' b='-'><O id='$a$$b$'/></TEMPLATE><K a='1'/><K a='1'/>", "O()O()",
         "[W 'K': the parameter 'b' is left out and takes its default '-', which makes the id '1-' again]" +
             Taken("1-")},
        // Nothing where the id made twice clashes with nothing: a stored skin that did that loaded silently.
        {"<TEMPLATE id='K' name=''><A id='k$name$'/><O id='k$name$'/></TEMPLATE><K/><K name='2'/><K name='2'/>",
         "A()O()A()O()A()O()", Taken("k2")},
        // Nor while what is still to be replaced may tell the ids apart, or when the parameter was given.
        {"<TEMPLATE id='K' name=''><O id='k$name$$item_id$'/></TEMPLATE><K/><K/>", "O()O()", Taken("k$item_id$")},
        {"<TEMPLATE id='K' name=''><O id='k$name$'/></TEMPLATE><K name=''/><K name=''/>", "O()O()", Taken("k")},
    });
}

TEST(Preprocessor, RecursionEndsAtTheFirstHit)
{
    // Each body would call T more than once per level. If the parser went on with the second call
    // after the limit was hit, the work would double with every level on the way back.
    for (const char* body :
         {"<A><T/><T/></A>", "<TEMPLATE_INNER_CONTENT/><A><T/><T/></A>", "<A><REPEAT count='9'><T/></REPEAT></A>"}) {
        SCOPED_TRACE(body);
        SReader reader;
        EXPECT_FALSE(reader.Read(std::string("<TEMPLATE id='T'>") + body + "</TEMPLATE><T/><B/>"));
        // Exactly one warning is expected, although hundreds of further calls were still waiting
        // when the limit was reached.
        EXPECT_EQ(reader.GetMessages(),
                  "[W Recursion detected: 'T has been recursively instantiated more than 256 times.]");
        EXPECT_EQ(reader.trace.CountOccurrences("A("), 256);
        // The deepest A is followed directly by all 256 ends, so no level started its remaining
        // calls while unwinding. B shows that the document goes on after the recursion.
        EXPECT_TRUE(reader.trace.GetView().ends_with("A(" + std::string(256, ')') + "B()"));
    }
}

TEST(Preprocessor, Definitions)
{
    // Attributes at the use win over those of the definition, and a derived definition wins over
    // its base: D w='4' becomes A with v=1, w=4, and E becomes A with v=3, w=2. Defining D again
    // replaces it whole, so the old v is gone. An element closes as what it was opened as:
    // undefining D, or defining a template A, while the element is open does not lose or redirect
    // its end.
    Check({
        {"<DEFINE><D base_type='A' v='1' w='2'><E base_type='D' v='3'/></D></DEFINE><D w='4'/><E><B/></E>",
         "A14()A32(B())"},
        {"<VARIABLE id='t' value='A'/><DEFINE><D base_type='$t$' v='$u$'/></DEFINE><VARIABLE id='u' value='1'/><D/>",
         "A1()"},
        {"<DEFINE><D base_type='A' v='1'/><D base_type='B'/></DEFINE><D/>", "B()",
         "[W D: this element has already been defined. The new definition overrides the previous one.]"},
        {"<DEFINE><D/><E base_type='E'/></DEFINE>", "",
         "[E D: invalid definition, the mandatory 'base_type' attribute is not defined]"
         "[E E: base_type cannot be the same as the defined element name.]"},
        {"<DEFINE><D base_type='E'/><E base_type='D'/></DEFINE><D><A/></D>", "A()",
         "[E D: base_type leads back to this element.]", false},
        // No end reaches a handler that did not see the start, and none is lost.
        {"<DEFINE><A base_type='B'/></DEFINE><UNDEFINE><A/></UNDEFINE>", "",
         "[E A: you cannot redefine reserved elements. Please choose another name for your definition]", false},
        {"<DEFINE><D base_type='A'/></DEFINE><D><UNDEFINE><D/></UNDEFINE></D><D/>", "A()",
         "[I Skipping 'D': unknown tag]"},
        {"<A><TEMPLATE id='A'><B/></TEMPLATE></A><A/>", "A()B()"},
    });
}

TEST(Preprocessor, Includes)
{
    SReader reader;
    reader.folder.Write("a.xml", "<A/>");
    // Names a.xml without a folder although the including file lies in parts, so the name has to
    // be found in the folder of the main file. The variable b is read after the include has ended.
    reader.folder.Write("parts\\b.xml", "<B><VARIABLE id='b' value='1'/><INCLUDE file='a.xml'/></B>");
    reader.folder.Write("loop.xml", "<A><INCLUDE file='loop.xml'/></A>");
    // Every round puts another "./" before the path: spiral.xml, ./spiral.xml, ././spiral.xml. The
    // same file thus comes under a new name each time, and the limit on depth has to end it
    // instead of the check for a file that includes itself.
    reader.folder.Write("spiral.xml",
                        "<VARIABLE id='p' value='./$p$' override='true'><INCLUDE file='$p$'/></VARIABLE>");
    // The third case still gets a.xml through INCLUDE_ONCE after the second case used it up, so
    // the list of files included once starts anew with each parse. It also shows that a plain
    // INCLUDE does not count as that one time.
    Check(
        {
            {"<INCLUDE file='parts/b.xml'/><C v='$b$'/>", "B(A())C1()"},
            {"<INCLUDE_ONCE file='a.xml'/><INCLUDE_ONCE file='a.xml'/><B/><INCLUDE file='a.xml'/>", "A()B()A()"},
            {"<INCLUDE file='a.xml'/><INCLUDE_ONCE file='a.xml'/>", "A()A()"},
            {"<INCLUDE file='none.xml'/><B/>", "B()", "[E none.xml: file does not exist]", false},
            {"<INCLUDE file='loop.xml'/><B/>", "A()B()", "[E loop.xml: file includes itself]", false},
            {"<VARIABLE id='p' value='spiral.xml'/><INCLUDE file='$p$'/>", "",
             "[E Invalid file: files are included too deeply. The rest is ignored.]", false},
        },
        std::move(reader));
}

TEST(Preprocessor, TheIncludingFileGoesOnAfterABrokenOne)
{
    // Each ending breaks off while content is being recorded for later. If that recording outlived
    // the broken file, the B of the including file would be swallowed by it and be missing from
    // the trace.
    for (const char* unfinished : {"<REPEAT count='2'><A>", "<TEMPLATE id='T'><A>", "<DEFINE>", "<LIST><A>"}) {
        SCOPED_TRACE(unfinished);
        SReader reader;
        reader.parser.SetElementOpenHandler("LIST", [&](auto&) {
            reader.parser.StartRecordingContent();
            return true;
        });
        reader.folder.Write("parts\\broken.xml", std::string("<C><LOCAL_VARIABLE id='a'/>\n") + unfinished);
        EXPECT_FALSE(reader.Read("<A><INCLUDE file='parts/broken.xml'/><B v='$a$'/></A>"));
        // Two ends for three starts: B and A are closed by the including file, while C, opened in
        // the broken one, never gets an end.
        EXPECT_EQ(reader.trace, "A(C(B$a$())");
        EXPECT_TRUE(reader.GetMessages().starts_with("[E Fatal error line 2: "));
        EXPECT_TRUE(reader.GetMessages().ends_with(" (parts\\broken.xml)]"));
    }
}

TEST(Preprocessor, AFileBrokenBeforeItsFirstElementGetsTheReadersMessageAlone)
{
    SReader reader;
    for (const char* document : {"", "text", "<!DOCTYPE SKIN [<!ENTITY>]><SKIN/>"}) {
        SCOPED_TRACE(document);
        EXPECT_FALSE(reader.ReadDocument(document));
        const std::string messages = reader.GetMessages();
        EXPECT_TRUE(messages.starts_with("[E Fatal error line 1: ")) << messages;
        EXPECT_TRUE(messages.ends_with(" (skin.xml)]")) << messages;
        // Only one message may appear. In particular, no complaint about a missing or wrong root
        // element may follow the one from the reader.
        EXPECT_EQ(std::ranges::count(messages, '['), 1) << messages;
    }
}

TEST(Preprocessor, AThrowingHandlerFailsOnlyThatParse)
{
    SReader reader;
    reader.parser.SetElementOpenHandler("C", [](auto&) -> bool { throw std::runtime_error("C"); });
    // The exception comes out of a template that is being replayed. The parser catches it, drops
    // the rest of the document, so the first B is not handled, and must leave nothing of the
    // replay behind for the second case.
    Check({{"<TEMPLATE id='T'><C/></TEMPLATE><T/><B/>", "", "[E Internal error]", false}, {"<B/>", "B()"}},
          std::move(reader));
}

TEST(Preprocessor, NoDocumentGrowsWithoutBound)
{
    std::string deep, ring;
    // Nests 2000 elements that need no handler, so the depth is counted for the parser's own
    // elements too.
    for (int i = 0; i < 2000; ++i)
        deep = "<VARIABLE id='a' override='true'>" + deep + "</VARIABLE>";
    // T0 uses T1 and so on until T49 uses T0 again. Counted per template, 256 uses of each of 50
    // would allow 12800 levels, so the limit on nesting has to stop this first.
    for (int i = 0; i < 50; ++i)
        ring += "<TEMPLATE id='T" + std::to_string(i) + "'><T" + std::to_string((i + 1) % 50) + "/></TEMPLATE>";

    const char* const tooDeep = "[E Invalid file: elements are nested too deeply. The rest is ignored.]";
    const char* const tooLarge = "[E Invalid file: an element is too large. The rest is ignored.]";
    // Doubling a text reaches 1 MB after about 20 rounds, well within 99 repeats or 256 levels of
    // recursion, so the size of an element needs its own limit. The three nested repeats each stay
    // below 10000 passes but multiply to nearly 10^12. Once such a limit is passed, not even open
    // elements are closed, hence "A(". The last case shows that the parser is usable again.
    Check(
        {
            {deep, "", tooDeep, false},
            {ring + "<T0/>", "", tooDeep, false},
            {"<TEMPLATE id='T' p='x'><T p='$p$$p$'/></TEMPLATE><T/>", "", tooLarge, false},
            {"<VARIABLE id='a' value='x'/><REPEAT count='99'><VARIABLE id='a' value='$a$$a$' override='true'/></REPEAT>",
             "", tooLarge, false},
            {"<A><REPEAT count='9999'><REPEAT count='9999'><REPEAT count='9999'/></REPEAT></REPEAT></A><B/>", "A(",
             "[E Invalid file: the expanded document is too large. The rest is ignored.]", false},
            {"<B/>", "B()"},
        },
        SReader(8 << 20));
}

TEST(Preprocessor, AReadingStopsAtTheFirstLimit)
{
    // Read to its end, this file would take the reader time that grows with the square of its depth.
    std::string deep;
    // All starts come before all ends, which makes a well-formed document 200000 levels deep.
    for (const char* piece : {"<A>", "</A>"}) {
        for (int i = 0; i < 200000; ++i)
            deep += piece;
    }
    SReader reader;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader.Read(deep));
    // The message alone would also appear if the parser merely ignored the rest while the reader
    // read on; the time shows that the reading itself stops.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(reader.GetMessages(), "[E Invalid file: elements are nested too deeply. The rest is ignored.]");
}

// The duration counts in floating-point seconds, so that a slowdown factor with a fraction can be
// used as it is.
constexpr auto kRefusedAtOnce = std::chrono::duration<double>(2 * Testing::kSlowdown);

TEST(Preprocessor, WorkInsideEveryCountIsBoundedByWhatItCosts)
{
    // Each stays inside the limits on counts, sizes and depths, and would take seconds or hundreds of megabytes.
    std::string uses, lookups, longFormula = "$index$";
    // Each use is a few characters long but expands to 900 KB, so all 120 would come to more than
    // 100 MB.
    for (int i = 0; i < 120; ++i)
        uses += "<A w='$big$'/>";
    // About 341000 lookups in a single attribute, so what it costs lies in the replacing and not
    // in the number of elements.
    while (lookups.size() < (1000 << 10))
        lookups += "$a$";
    // Ends at 60001 characters, below the limit for one formula, so only the total can refuse it:
    // the fifth evaluation passes 262144. The $index$ in front makes the text differ in every
    // pass. The fourth case cuts it off with substr(7), so its formula is the same each time, and
    // there the size of the document is the limit that is met.
    while (longFormula.size() < 60000)
        longFormula += "+1";
    const std::string tooLarge = "[E Invalid file: the expanded document is too large. The rest is ignored.]";
    const std::string tooManyFormulas =
        "[E Invalid file: the formulas to evaluate take more work than 262144 characters of formula text in all. The "
        "rest is ignored.]";
    const struct {
        std::string content;
        std::string lastMessage;
        /// Of the elements A that are handled before the refusal.
        std::size_t maxHandled;
    } cases[] = {
        {"<VARIABLE id='big' value='" + std::string(900 << 10, 'x') + "'/>" + uses, tooLarge, 20},
        {"<VARIABLE id='a' value=''/><REPEAT count='10000'><A w='" + lookups + "'/></REPEAT>", tooLarge, 4},
        {"<REPEAT count='10000'><VARIABLE id='v' override='true' formula='" + longFormula + "'/></REPEAT><A/>",
         tooManyFormulas, 0},
        {"<REPEAT count='10000'><VARIABLE id='v' override='true' formula='" + longFormula.substr(7) +
             ")'/></REPEAT><A/>",
         tooLarge, 0},
        {"<REPEAT count='10000'><REPEAT count='10000'><A/></REPEAT></REPEAT>", tooLarge, 150000},
    };
    SReader reader;
    for (const auto& [content, lastMessage, maxHandled] : cases) {
        SCOPED_TRACE(content.substr(0, 100));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(reader.Read(content));
        EXPECT_LT(std::chrono::steady_clock::now() - start, kRefusedAtOnce);
        // Only the end is compared, since other messages may come first, such as the one about the
        // invalid formula in the fourth case.
        EXPECT_TRUE(reader.GetMessages().ends_with(lastMessage)) << reader.GetMessages().substr(0, 300);
        // Each handled A wrote one "(" into the trace, so counting them tells how far the parse
        // got before it was refused.
        EXPECT_LE(std::ranges::count(reader.trace.GetView(), '('), maxHandled);
    }
}

TEST(Preprocessor, AFileOrAnAttributeFarTooLargeSaysWhichLimitItPassed)
{
    SReader reader(8 << 20);
    const CCharString large = reader.folder.Write("large.xml", "<A/>");
    // Growing the file makes it 9 MB without building such a text in memory. The limit of this
    // reader is 8 MB, and the refused include does not keep B from being handled.
    std::filesystem::resize_file(Core::ToNativePath(large).GetText(), 9 << 20);
    EXPECT_FALSE(reader.Read("<INCLUDE file='large.xml'/><B/>"));
    EXPECT_EQ(reader.trace, "B()");
    EXPECT_EQ(reader.GetMessages(), "[E large.xml: the file is larger than a document may be (8 MB)]");

    // With the document limit raised to kMaxXmlMemory, a file with an attribute of just over half
    // that size still passes the check on file size. The memory that the reader needs at once is
    // then what refuses it.
    SReader unbounded(kMaxXmlMemory);
    EXPECT_FALSE(unbounded.Read("<A v='" + std::string(kMaxXmlMemory / 2 + 1, 'x') + "'/>"));
    EXPECT_EQ(
        unbounded.GetMessages(),
        "[E Out of memory: reading the file takes more than 64 MB at once, so an element or an attribute in it is "
        "far too long (an element may hold 1 MB)]");
}

TEST(Preprocessor, OnlyInternalEntitiesWork)
{
    SReader reader;
    EXPECT_TRUE(reader.ReadDocument("<!DOCTYPE SKIN [<!ENTITY e '7'>]><SKIN><A v='&e;&lt;'/></SKIN>"));
    EXPECT_EQ(reader.trace, "A7<()");

    const auto write = [&](const char* iName, const char* iContent) {
        return std::string(Core::ToNativePath(reader.folder.Write(iName, iContent)).GetText());
    };
    // An external DTD is accepted but not applied: had its default for v been read, the trace
    // would be "Asecret()".
    EXPECT_TRUE(reader.ReadDocument("<!DOCTYPE SKIN SYSTEM '" + write("a.dtd", "<!ATTLIST A v CDATA 'secret'>") +
                                    "'><SKIN><A/></SKIN>"));
    EXPECT_EQ(reader.trace, "A()");
    // An entity that points to a file makes the parse fail, and the empty trace shows that the A
    // in that file was not taken in.
    EXPECT_FALSE(
        reader.ReadDocument("<!DOCTYPE SKIN [<!ENTITY e SYSTEM '" + write("a.xml", "<A/>") + "'>]><SKIN>&e;</SKIN>"));
    EXPECT_EQ(reader.trace, "");
}

TEST(Preprocessor, EntityExpansionIsCapped)
{
    // The list of declarations stays open, so that each use below can close it in its own way.
    std::string entities = "<!DOCTYPE SKIN [<!ENTITY e0 'x'>";
    for (int i = 1; i <= 50; ++i) {
        const std::string previous = "&e" + std::to_string(i - 1) + ";";
        // Each entity is twice the one before, so e50 stands for 2^50 characters, written in a few
        // lines.
        entities += "<!ENTITY e" + std::to_string(i) + " '" + previous + previous + "'>";
    }
    SReader reader;
    // The second use hides the entity in the default of an attribute, where it would expand
    // although the document itself never refers to it.
    for (const char* use : {"]><SKIN>&e50;</SKIN>", "<!ATTLIST SKIN v CDATA '&e50;'>]><SKIN/>"})
        EXPECT_FALSE(reader.ReadDocument(entities + use)) << use;
}

TEST(Preprocessor, EntityTextCountsTowardsOneTotalAcrossIncludes)
{
    // Each reading of the file stays far within its reader's own limits, and expands to 6 MB of dropped text.
    std::string references;
    // 100 references to 60 KB are about 5.9 MB per include. Two includes give 11.7 MB and pass;
    // the third brings the total to 17.6 MB, over the 16 MB allowed.
    for (int i = 0; i < 100; ++i)
        references += "&e;";
    SReader reader;
    reader.folder.Write("part.xml",
                        "<!DOCTYPE A [<!ENTITY e '" + std::string(60 << 10, 'x') + "'>]><A>" + references + "</A>");
    const std::string include = "<INCLUDE file='part.xml'/>";
    const auto start = std::chrono::steady_clock::now();
    // Both cases share one parser, so the total must start at zero for each document. If the 11.7
    // MB of the first were kept, the second would already stop in its first include.
    Check({{include + include + "<B/>", "A()A()B()"},
           {include + include + include + "<B/>", "A()A()A(",
            "[E Invalid file: entities expand to more than 16 MB of text between elements. The rest is ignored.]",
            false}},
          std::move(reader));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(Preprocessor, RecordedContentReplaysLaterIntoAnotherParser)
{
    SReader reader;
    CNamedAttributes owner;
    std::unique_ptr<IParsedTemplate> content;
    Serialization::CMemDataObject state;
    reader.parser.SetElementOpenHandler("LIST", [&](const IConstNamedAttributes& iAttributes) {
        // The attributes go in with the start of the recording and come back through
        // StopRecordingContent, which is how owner gets the id.
        reader.parser.StartRecordingContent(iAttributes);
        return true;
    });
    reader.parser.SetElementCloseHandler("LIST", [&] {
        content = reader.parser.StopRecordingContent(&owner);
        // The state is stored while the variable a and the template T are known, since the replay
        // needs both. The inner LIST is part of the recorded content, so its start and end do not
        // reach these handlers, and owner keeps "outer".
        return reader.parser.GetPublicState().Serialize(state);
    });
    reader.folder.Write("c.xml", "<C/>");
    EXPECT_TRUE(reader.Read("<VARIABLE id='a' value='1'/><TEMPLATE id='T'><A v='$a$$item$'/></TEMPLATE>"
                            "<LIST id='outer'><T/><LIST id='inner'/><INCLUDE file='c.xml'/></LIST><B/>"));
    // Nothing inside LIST was handled during the recording; only the B after it was.
    EXPECT_EQ(reader.trace, "B()");
    EXPECT_STREQ(owner.GetValue("id"), "outer");

    SReader later;
    // Recorded content has no SKIN around it, so the check for a root element is switched off.
    later.parser.SetRootElementName("");
    EXPECT_TRUE(later.parser.GetPublicState().DeSerialize(state));
    EXPECT_FALSE(content->Instantiate(CNamedAttributes{{"item", "[2]"}}, later.parser));
    // $a$ comes from the stored state and $item$ from the attributes given to Instantiate, which
    // makes "1" and "[2]". C is there although c.xml was never written to this reader's own
    // folder.
    EXPECT_EQ(later.trace, "A1[2]()C()");
    EXPECT_EQ(later.GetMessages(), "[I Skipping 'LIST': unknown tag]");
}

TEST(Preprocessor, TemplatesAndDefinitionsSurviveBeingStored)
{
    CTemplateParser templates("", "", nullptr), templatesCopy("", "", nullptr);
    templates.BeginTemplate(CNamedAttributes{{"id", "T"}, {"p", "1"}});
    templates.RecordStartElement("A", CNamedAttributes());
    // Neither A nor B gets a recorded end, yet the replay closes both. $id$ stays unreplaced,
    // because the id names the template and is not one of its parameters, unlike p.
    templates.RecordStartElement("B", CNamedAttributes{{"v", "$p$$id$"}});
    templates.EndTemplate();
    CDefineParser defines(nullptr), definesCopy(nullptr);
    defines.AddDefinition("D", CNamedAttributes{{"base_type", "A"}});

    Serialization::CMemDataObject data;
    EXPECT_TRUE(data.WriteObject("t", templates.GetTemplatesMap()) && data.WriteObject("d", defines));
    // An assertion, because the lines below use what was read: going on without the template T
    // would dereference a missing one.
    ASSERT_TRUE(data.ReadObject("t", templatesCopy.GetTemplatesMap()) && data.ReadObject("d", definesCopy));
    EXPECT_STREQ(definesCopy.GetBaseType("D"), "A");
    SReader reader;
    reader.parser.SetRootElementName("");
    templatesCopy.GetTemplatesMap().DetachTemplate("T")->Instantiate(CNamedAttributes(), reader.parser);
    EXPECT_EQ(reader.trace, "A(B1$id$())");
}

TEST(Preprocessor, FileAttributesFallBackToFilesThatExist)
{
    SReader reader;
    CSkinParser& parser = reader.parser;
    CCharString found;
    // An attribute that names the parts outright, such as image_on, is taken even if its file does
    // not exist. Otherwise the parts are put into the name in image, and only files that exist
    // count.
    parser.SetElementOpenHandler("A", [&](const IConstNamedAttributes& iAttributes) {
        found = parser.GetFileAttributeByParts(iAttributes, {"image", "_on"}) + " " +
                parser.GetSuffixedFileAttribute(iAttributes, {"image", "_on"}, {"_mouse", "_mask"});
        found.ReplaceAll(reader.folder.GetPath().GetText(), "");
        return true;
    });
    const auto find = [&](const std::string& iAttributes) {
        // The result travels through found, which the handler sets. The lambda returns a copy, so
        // a later call does not change it.
        reader.Read("<A image='k.png' " + iAttributes + "/>");
        return found;
    };

    EXPECT_EQ(find("image_on='x/a.png' image_on_mouse_mask='b.png'"), "x\\a.png b.png");
    EXPECT_EQ(find(""), " ");
    // Each new file beats those before it, but only once the parser looks again.
    const std::pair<const char*, const char*> steps[] = {
        {"k.png", "k.png "},
        {"k_mask.png", "k.png k_mask.png"},
        {"k_mouse_mask.png", "k.png k_mouse_mask.png"},
        {"k_on_mask.png", "k.png k_on_mask.png"},
        {"k_on_mouse_mask.png", "k.png k_on_mouse_mask.png"},
        {"k_on.png", "k_on.png k_on_mouse_mask.png"},
    };
    for (const auto& [file, expected] : steps) {
        // The files are created from the weakest match to the strongest, so each step must change
        // the answer. For the mask the order is k_on_mouse_mask, k_on_mask, k_mouse_mask, k_mask.
        const CCharString before = found;
        reader.folder.Write(file, "");
        // That a file is absent is remembered as well, so a new file goes unnoticed until the
        // cache is cleared.
        EXPECT_EQ(find(""), before);
        parser.ClearFileExistsCache();
        EXPECT_EQ(find(""), expected);
    }
}

TEST(Preprocessor, ASkinReachesOnlyFilesInsideItsFolder)
{
    SReader reader;
    // Lies beside the folder of the skin and not in it, so a trace with "Asecret()" would mean
    // that a path had led out.
    reader.folder.Write("secret.xml", "<A v='secret'/>");
    reader.folder.Write("skin.d\\parts\\a.xml", "<A v='in'/>");
    reader.folder.Write("skin.d\\k.png", "");
    reader.folder.Write("skin.d\\k_on.png", "");
    CCharString images;
    reader.parser.SetElementOpenHandler("IMAGE", [&](const IConstNamedAttributes& iAttributes) {
        images += "[" + reader.parser.GetFileAttributeByParts(iAttributes, {"image", "_on"}) + "]";
        return true;
    });

    // What counts is whether the path steps out on its way, not where it ends: '../skin.d/k.png'
    // comes back to the skin's folder and is still refused. It is asked for twice and gives two
    // empty results, but one message.
    struct {
        std::string content;
        const char* trace;
        const char* images;
        const char* messages;
    } const cases[] = {
        {"<INCLUDE file='parts/../parts/a.xml'/><IMAGE image='k.png'/>", "Ain()", "[skin.d\\k_on.png]", ""},
        {"<IMAGE image='parts\\..\\k.png' image_on='./k.png'/>", "", "[skin.d\\.\\k.png]", ""},
        {"<INCLUDE file='../secret.xml'/><A/>", "A()", "",
         "[E '../secret.xml': the path leads outside the folder of the skin]"},
        {"<INCLUDE_ONCE file='parts\\..\\..\\secret.xml'/>", "", "",
         "[E 'parts\\..\\..\\secret.xml': the path leads outside the folder of the skin]"},
        {"<IMAGE image='../skin.d/k.png'/><IMAGE image='../skin.d/k.png'/>", "", "[][]",
         "[E '../skin.d/k.png': the path leads outside the folder of the skin]"},
        // A leading separator is no root: the name is joined to the folder.
        {"<IMAGE image='k.png' image_on='/etc/passwd'/>", "", "[skin.d\\etc\\passwd]", ""},
        {"<INCLUDE file='C:\\secret.xml'/>", "", "",
         "[E 'C:\\secret.xml': the path leads outside the folder of the skin]"},
        {"<INCLUDE file='NUL'/><IMAGE image='con.png'/>", "", "[]",
         "[E 'NUL': the path names a device, not a file]"
         "[E 'con.png': the path names a device, not a file]"},
        {"<INCLUDE file='parts'/>", "", "", "[E skin.d\\parts: the path is not a file]"},
        // The parser knows no cursors: a system cursor's name, given for a file, is a path like any other.
        {"<IMAGE image='system::hand'/><IMAGE image='system::size_up_left'/><IMAGE image='system::no-such'/>", "",
         "[][][]",
         "[E 'system::hand': the path leads outside the folder of the skin]"
         "[E 'system::size_up_left': the path leads outside the folder of the skin]"
         "[E 'system::no-such': the path leads outside the folder of the skin]"},
        {"<IMAGE image='system::../x'/>", "", "[]",
         "[E 'system::../x': the path leads outside the folder of the skin]"},
    };
    for (const auto& [content, trace, expectedImages, messages] : cases) {
        SCOPED_TRACE(content);
        reader.trace.Empty();
        reader.log.ClearAllMessages();
        images.Empty();
        // Parses directly instead of through Read, because the document has to lie in skin.d,
        // which makes that the folder of the skin. The clearing above is therefore done by hand.
        const bool loaded =
            reader.parser.Parse(reader.folder.Write("skin.d\\skin.xml", "<SKIN>" + content + "</SKIN>"));
        images.ReplaceAll(reader.folder.GetPath().GetText(), "");
        // The IMAGE handler returns true in any case, so a refused path makes the parse fail
        // through the parser itself.
        EXPECT_EQ(loaded, std::string_view(messages).empty());
        EXPECT_EQ(reader.trace, trace);
        EXPECT_EQ(images, expectedImages);
        EXPECT_EQ(reader.GetMessages(), messages);
    }
}

TEST(Preprocessor, ParsersRunOnSeveralThreadsAtOnce)
{
    // Every call builds its own reader with its own folder, log and parser, so the threads can
    // meet only in state that the whole process shares. The sum in count brings the formulas into
    // it.
    const auto parse = [] {
        SReader reader;
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE(reader.Read("<REPEAT count='1+1'><A/></REPEAT>"));
    };
    // Joins when it goes out of scope, which is before parse is destroyed, because it was declared
    // after it.
    const std::jthread other(parse);
    parse();
}

}  // namespace
}  // namespace Vireo::SkinEngine
