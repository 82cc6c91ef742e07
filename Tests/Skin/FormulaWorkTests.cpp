#include "Tests/Support/Slowdown.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"
#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Vireo::SkinEngine {
namespace {

using Core::CCharString;

using Testing::kSlowdown;

/// What a formula comes to, as text: its value or its fault.
std::string Evaluate(const std::string& iText, CFormulaReader* ioReader)
{
    CCharString fault;
    const auto constant =
        ioReader ? BuildConstantFormula(iText.c_str(), *ioReader, &fault) : BuildConstantFormula(iText.c_str(), &fault);
    return constant ? std::to_string(constant->GetValue()) : "fault: " + std::string(fault.GetText());
}

TEST(FormulaReader, ReadsFormulaAfterFormulaAsAFreshOneWould)
{
    // Faults of every kind between good formulas, so that what one leaves behind shows in the next.
    const std::string formulas[] = {"1+2*3",         "2*",  "sqrt(16)", "1 + 2;", "(1", "-2^2", "'abc'",
                                    "max(1, 7) - 1", "1 2", "#2008#",   "'\\q'",  "pi", "x",    "3 ",
                                    "((((1))))",     ")",   "7"};
    CFormulaReader reader;
    for (int turn = 0; turn < 30; ++turn) {
        for (const std::string& formula : formulas)
            ASSERT_EQ(Evaluate(formula, &reader), Evaluate(formula, nullptr)) << formula << ", turn " << turn;
    }

    // A formula refused for its nesting keeps the reader, since nothing went wrong in it; and one that fills the
    // reader to just below the size at which it is made anew is followed by one that it still reads.
    const auto nested = [](int iDepth) { return std::string(iDepth, '(') + "1" + std::string(iDepth, ')'); };
    std::string operations = "1";
    for (int i = 0; i < 600; ++i)
        operations += "^1";
    const std::string limits[] = {
        nested(101), "1+2", nested(10000), "2*3", operations, "4-1", "1" + std::string(2046, ' '), "7", "(1", "8"};
    CFormulaReader limited;
    for (const std::string& formula : limits)
        ASSERT_EQ(Evaluate(formula, &limited), Evaluate(formula, nullptr)) << formula.substr(0, 40);
}

TEST(FormulaReader, ManySmallFormulasShareOneLexerAndParser)
{
    CFormulaReader reader;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(Evaluate(std::to_string(i) + "*2+1", &reader), std::to_string(float(i * 2 + 1)));
    // A few kilobytes each.
    EXPECT_LE(reader.GetMakingsCount(), 10);

    // One that does not read is followed by a new one, and so is a long one.
    CFormulaReader after;
    Evaluate("1", &after);
    Evaluate("1+", &after);
    Evaluate(std::string(4000, '1'), &after);
    // The pools of a long one are let go at once, not kept until the next formula comes.
    EXPECT_FALSE(after.HoldsParts());
    Evaluate("1", &after);
    EXPECT_TRUE(after.HoldsParts());
    EXPECT_EQ(after.GetMakingsCount(), 3);
}

struct SReader {
    SReader() : parser(log)
    {
        parser.SetRootElementName("SKIN");
        parser.SetElementOpenHandler("SKIN", [](auto&) { return true; });
        parser.SetElementOpenHandler("A", [this](const IConstNamedAttributes& iAttributes) {
            last = GetTextAttribute(iAttributes, "v");
            ++count;
            return true;
        });
    }

    /// The seconds it took.
    double Read(const std::string& iContent)
    {
        log.ClearAllMessages();
        count = 0;
        const CCharString path = folder.Write("skin.xml", "<SKIN>" + iContent + "</SKIN>");
        const auto start = std::chrono::steady_clock::now();
        succeeded = parser.Parse(path);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string GetMessages() const
    {
        std::string messages;
        for (const auto& entry : log.GetEntries())
            messages += "[" + std::string(entry.text.GetText()) + "]";
        return messages;
    }

    Testing::CTempFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser;
    bool succeeded = false;
    CCharString last;
    int count = 0;
};

std::string RepeatFormula(int iCount, const std::string& iFormula, const char* iUse = "<A v='$v$'/>")
{
    return "<REPEAT count='" + std::to_string(iCount) + "'><VARIABLE id='v' override='true' formula='" + iFormula +
           "'/>" + iUse + "</REPEAT>";
}

TEST(PreprocessorFormulaWork, TenThousandSmallFormulasTakeAFewTenthsOfASecondAtMost)
{
    SReader reader;
    const double seconds = reader.Read(RepeatFormula(10000, "$index$*2+1"));
    EXPECT_TRUE(reader.succeeded) << reader.GetMessages();
    EXPECT_EQ(reader.count, 10000);
    EXPECT_EQ(reader.last, "19999");
    EXPECT_LT(seconds, 0.5 * kSlowdown);
}

TEST(PreprocessorFormulaWork, WorkBeyondTheBoundIsRefusedAtOnce)
{
    const std::string refusal = "[Invalid file: the formulas to evaluate take more work than 262144 characters of "
                                "formula text in all. The rest is ignored.]";
    std::string dense = "$index$";
    while (dense.size() < 400)
        dense += "+1";
    const struct {
        std::string content;
        /// Of the elements A handled before the refusal.
        int maxHandled;
    } cases[] = {
        // Each formula costs its own work besides its characters.
        {RepeatFormula(10000, "$index$", "") + RepeatFormula(10000, "$index$+1", "") +
             RepeatFormula(10000, "$index$+2", "<A/>"),
         9999},
        {RepeatFormula(10000, dense), 262144 / 400},
        // One that does not evaluate costs more, since its reader is made anew.
        {RepeatFormula(10000, "$index$+"), 262144 / 500},
    };
    for (const auto& [content, maxHandled] : cases) {
        SCOPED_TRACE(content.substr(0, 120));
        SReader reader;
        const double seconds = reader.Read(content);
        EXPECT_FALSE(reader.succeeded);
        EXPECT_TRUE(reader.GetMessages().ends_with(refusal)) << Excerpt(reader.GetMessages(), 300);
        EXPECT_LE(reader.count, maxHandled);
        EXPECT_LT(seconds, 1.0 * kSlowdown);
    }
}

TEST(PreprocessorFormulaWork, TheFormulasKeptAreAtMostWhatOneDocumentMayEvaluate)
{
    // Skin after skin, each with formulas of its own near the bound of one document, and each costing 27 at least.
    SReader reader;
    for (const char* const constant : {"+1000000", "+2000000", "+3000000"}) {
        reader.Read(RepeatFormula(8000, std::string("$index$") + constant + "+1+1+1+1+1+1+1"));
        EXPECT_TRUE(reader.succeeded) << Excerpt(reader.GetMessages(), 300);
    }
    EXPECT_LE(reader.parser.GetKeptFormulasCount(), kMaxFormulaWork / 27);
}

TEST(PreprocessorFormulaWork, ARackOfStripsLoadsWithAWideMargin)
{
    // What an author writes: a strip template with a few formulas of its index, nine times over, and that a hundred
    // times still fits.
    const std::string strip = "<TEMPLATE id='STRIP' band='0'>"
                              "<LOCAL_VARIABLE id='x' formula='20 + ($band$) * 96'/>"
                              "<LOCAL_VARIABLE id='hue' formula='floor(255 * ($band$) / 8)'/>"
                              "<LOCAL_VARIABLE id='db' formula='max(-12, min(12, ($band$ - 4) * 3))'/>"
                              "<A v='$x$,$hue$,$db$'/>"
                              "</TEMPLATE>";
    const auto rack = [&](int iRacks) {
        return strip + "<REPEAT count='" + std::to_string(iRacks) +
               "' index_name='rack'><REPEAT count='9' index_name='b'><STRIP band='$b$+$rack$*9'/></REPEAT></REPEAT>";
    };
    SReader reader;
    reader.Read(rack(1));
    EXPECT_TRUE(reader.succeeded) << reader.GetMessages();
    EXPECT_EQ(reader.last, "788,255,12");
    reader.Read(rack(100));
    EXPECT_TRUE(reader.succeeded) << Excerpt(reader.GetMessages(), 300);
    EXPECT_EQ(reader.count, 900);
}

}  // namespace
}  // namespace Vireo::SkinEngine
