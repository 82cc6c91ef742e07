/*
 * Checks formula text on its way from syntax tree to function: what parses, how it groups, what it
 * evaluates to and what a refusal says. The constant, curve and surface builders must agree on a
 * formula without variables. The parametrized builders leave unknown names open, and the last
 * tests set such names and evaluate again. Limits on parentheses and depth are tested at the last
 * accepted size and just past it.
 */
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"
#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vireo::SkinEngine {
namespace {

// Writes the tree in prefix form. A leaf is its bare text, but a call without arguments keeps its
// brackets, so that f() prints as (f) and differs from the name f.
std::string Print(const SFormulaNode& iNode)
{
    std::string text = iNode.text.GetText();
    if (iNode.children.empty() && iNode.kind != EFormulaNode::kCall)
        return text;
    for (const SFormulaNode& child : iNode.children)
        text += " " + Print(child);
    return "(" + text + ")";
}

std::string Repeat(const std::string& iText, int iCount)
{
    std::string text;
    for (int i = 0; i < iCount; ++i)
        text += iText;
    return text;
}

std::string Nest(const std::string& iOpening, int iDepth, const std::string& iInner)
{
    return Repeat(iOpening, iDepth) + iInner + Repeat(")", iDepth);
}

TEST(FormulaSyntax, TokensAndPrecedence)
{
    // The trees show how tightly operators bind: a sign or a not first, then ^, then * and %, +
    // and -, comparisons, and, or. Equal ranks group from the left. Word operators count only as
    // whole lower-case words, which leaves order, or.a and Or as names.
    const std::pair<const char*, const char*> cases[] = {
        {"a or b and c == d < e + f * g ^ -h", "(or a (and b (== c (< d (+ e (* f (^ g (- h))))))))"},
        {"!a^b%c-d>=e<>f&&g||h", "(|| (&& (<> (>= (- (% (^ (! a) b) c) d) e) f) g) h)"},
        {"a-b-c", "(- (- a b) c)"},
        {"(1 +\t.5)\r\n*2.25", "(* (+ 1 .5) 2.25)"},
        {"-(-x)", "(- (- x))"},
        {"f() + g(a, not b, 3)", "(+ (f) (g a (not b) 3))"},
        {"order or or.a or Or or true1", "(or (or (or order or.a) Or) true1)"},
        {"$x + _ + dsp.output_curve0", "(+ (+ $x _) dsp.output_curve0)"},
        {R"('it\'s \u00e9' = #2008-01-31#)", R"((= 'it\'s \u00e9' #2008-01-31#))"},
        {"[a] + \xE9 2;", "(+ a 2)"},
    };
    for (const auto& [text, tree] : cases) {
        const auto root = ParseFormula(text);
        ASSERT_TRUE(root) << text;
        EXPECT_EQ(Print(*root), tree);
    }
}

TEST(FormulaSyntax, ErrorsGiveNothing)
{
    // A sign cannot follow another sign directly, and a number needs digits after its point,
    // though .5 is fine. Text left over after a complete formula fails it as well.
    const char* const cases[] = {nullptr, "",   " ",  "--1", "-!1", "+1",   "1 2",   "sin x", "1e3",   "1.5.2",
                                 "5.",    "1+", "(1", "1)",  "()",  "f(1,", "f(,1)", "'abc",  "f(x) y"};
    for (const char* text : cases)
        EXPECT_FALSE(ParseFormula(text)) << text;
}

TEST(FormulaBuilders, ConstantsCurvesAndSurfacesAgree)
{
    // In the comparison and logic rows the weights keep the partial results apart: the first of
    // them is 1 + 0 + 4 + 0 = 5. Logic yields 1 or 0 and not an operand, so (0 or 3) counts 1. As
    // for grouping, 2^3^2 is (2^3)^2 = 64 and -2^2 is (-2)^2 = 4.
    const std::pair<const char*, float> cases[] = {
        {"1+2*3", 7},
        {"2^3^2", 64},
        {"-2^2", 4},
        {"1 + 2;", 3},
        {"7 - 1/4", 6.75f},
        {"1/0", INFINITY},
        {"pi*2", 6.2831855f},
        {"true + true + false", 2},
        {"(1<2) + 2*(2<2) + 4*(2<=2) + 8*(3<=2)", 5},
        {"(3>2) + 2*(2>2) + 4*(2>=2) + 8*(1>=2)", 5},
        {"(2=2) + 2*(1==2) + 4*(1!=2) + 8*(2<>2)", 5},
        {"(0 or 3) + 2*(0||0) + 4*(2 and 3) + 8*(1&&0) + 16*!0 + 32*not 5", 21},
        {"min(3, 2) + 10*max(3, 2)", 32},
        {"sqrt(abs(-9))", 3},
        {"floor(1.7) + 10*ceil(1.2) + 100*round(2.5) + 1000*round(1.2)", 1321},
        {"exp(1) + 10*log(2)", std::exp(1.f) + 10 * std::log(2.f)},
        {"sin(1) + 10*cos(1) + 100*tan(1)", std::sin(1.f) + 10 * std::cos(1.f) + 100 * std::tan(1.f)},
        {"sinh(1) + 10*cosh(1) + 100*tanh(1)", std::sinh(1.f) + 10 * std::cosh(1.f) + 100 * std::tanh(1.f)},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const auto constant = BuildConstantFormula(text);
        ASSERT_TRUE(constant);
        EXPECT_FLOAT_EQ(constant->GetValue(), value);
        EXPECT_FLOAT_EQ(BuildFunctionFormula(text)->Evaluate(9), value);
        EXPECT_FLOAT_EQ(BuildParametrizedSurfaceFormula(text)->GetFunction().Evaluate(9, 8), value);
    }
}

TEST(FormulaBuilders, WhatHasNoMeaningGivesNull)
{
    // These fail even where names may stay open. A fault inside an argument fails the whole
    // formula, although g itself could stay open.
    for (const char* text : {"7 % 2", "--1", "1e3", "'abc' + 1", "##", "f()", "min(1, 2, 3)", "g(1, 7 % 2)"}) {
        EXPECT_FALSE(BuildConstantFormula(text)) << text;
        EXPECT_FALSE(BuildParametrizedCurveFormula(text)) << text;
    }
    // Here only the closed builders refuse. The parametrized one takes sqrt(4, 1) and max(1) as
    // calls of open functions, and sin without arguments as an open parameter.
    for (const char* text : {"sqrt(4, 1)", "max(1)", "foo(1)", "X", "sin"}) {
        EXPECT_FALSE(BuildConstantFormula(text)) << text;
        EXPECT_FALSE(BuildFunctionFormula(text)) << text;
        EXPECT_TRUE(BuildParametrizedCurveFormula(text)) << text;
    }
}

TEST(FormulaBuilders, VariablesGoByTheirNames)
{
    EXPECT_FALSE(BuildConstantFormula("x"));
    EXPECT_FALSE(BuildFunctionFormula("x", "t"));
    EXPECT_EQ(BuildFunctionFormula("min(3, t) - t", "t")->Evaluate(5), -2);
    // The constant pi wins over a variable of that name, so the 5 is ignored.
    EXPECT_FLOAT_EQ(BuildFunctionFormula("pi", "pi")->Evaluate(5), 3.1415927f);
    EXPECT_EQ(BuildParametrizedSurfaceFormula("-t + 10*y", "t")->GetFunction().Evaluate(1, 2), 19);
    // y is the second variable unless the first one takes the name: the value is then 1, not 2.
    EXPECT_EQ(BuildParametrizedSurfaceFormula("y", "y")->GetFunction().Evaluate(1, 2), 1);
}

TEST(FormulaBuilders, DepthIsLimited)
{
    EXPECT_EQ(BuildConstantFormula(Nest("abs(", kMaxFormulaParentheses, "1").c_str())->GetValue(), 1);
    // The innermost number counts as a level too, so 499 additions reach a depth of 500, and one
    // more passes the limit.
    EXPECT_EQ(BuildConstantFormula(("1" + Repeat("+1", kMaxFormulaDepth - 1)).c_str())->GetValue(), kMaxFormulaDepth);

    // The last would take 2^90 steps if a failed argument were tried again as that of an open name.
    for (const std::string& text : {Nest("(", 30000, "1"), "1" + Repeat("+1", 30000), Repeat("(+)", 20000),
                                    Repeat("1", kMaxFormulaLength + 1), Nest("sin(", 90, "7 % 2")})
        EXPECT_FALSE(BuildParametrizedConstantFormula(text.c_str())) << text.substr(0, 20);
}

TEST(FormulaSyntax, AFormulaPastALimitSaysWhichOne)
{
    // A null limit means that no limit was passed, not that the formula is good: "1 + (2" and the
    // row of minus signs do not parse.
    const std::pair<std::string, const char*> cases[] = {
        {"1 + (2", nullptr},
        {Nest("(", kMaxFormulaParentheses, "1"), nullptr},
        {Repeat("1", kMaxFormulaLength + 1), "It is longer than 65536 characters."},
        {Repeat("-", 65000), nullptr},
        {Nest("(", kMaxFormulaParentheses + 1, "1"), "It nests more than 100 parentheses."},
        {"1" + Repeat("+1", kMaxFormulaDepth), "It has more than 500 operations inside each other."},
    };
    for (const auto& [text, limit] : cases)
        EXPECT_STREQ(FindFormulaLimitPassed(text.c_str()), limit) << text.substr(0, 20);
}

// Said after the refusal of the object whose formula it is, so that the author finds the fault without counting.
TEST(FormulaBuilders, AFormulaThatDoesNotBuildSaysWhatIsWrongAndWhere)
{
    // The builder decides which names are known: kConstant knows only pi, kLink also x, and kOpen
    // takes any name.
    enum EBuilder { kConstant, kLink, kOpen };
    // Positions count from 1, and a line break is one character: in the formula of two lines the
    // second minus is the 8th.
    const std::tuple<const char*, EBuilder, const char*> cases[] = {
        {"(gain + 2 * 3", kOpen, "A ')' is missing at the end."},
        {"max(gain, 2 3)", kOpen, "'3' at character 13 is out of place."},
        {"1 +", kOpen, "A value is missing at the end."},
        {"1 + * 2", kOpen, "'*' at character 5 is out of place."},
        {"gain + 2 3", kOpen, "'3' at character 10 is out of place."},
        {"2 *\n  --gain", kOpen, "'-' at character 8 is out of place."},
        {"gain ; 2", kOpen, "';' at character 6 cannot stand in a formula."},
        {"'abc", kOpen, "It ends in the middle of a text, a date or a number."},
        {"  ", kOpen, "It is empty."},
        {nullptr, kOpen, "It is missing."},
        {"1 + 'abc'", kOpen, "''abc'' at character 5 is a text, and a formula counts with numbers only."},
        {"#2008-01-31#", kOpen, "'#2008-01-31#' at character 1 is a date, and a formula counts with numbers only."},
        {"7 % 2", kOpen, "'%' at character 3 has no meaning in a formula."},
        {"1 + f()", kOpen, "'f' at character 5 has no argument."},
        {"min(1, 2, 3)", kOpen, "'min' at character 1 has 3 arguments, and a function takes one or two."},
        {"2*gain", kLink, "'gain' at character 3 is not a name that it knows: it knows only x and pi."},
        {"x + y", kConstant, "'x' at character 1 is not a name that it knows: it knows only pi."},
        {"sqrt(4, x)", kLink, "'sqrt' at character 1 takes one argument."},
        {"max(x)", kLink, "'max' at character 1 takes two arguments."},
        {"foo(x)", kLink, "'foo' at character 1 is not a function that it knows."},
    };
    for (const auto& [text, builder, fault] : cases) {
        Core::CCharString found;
        const bool built = builder == kConstant ? !!BuildConstantFormula(text, &found)
                           : builder == kLink   ? !!BuildFunctionFormula(text, "x", &found)
                                                : !!BuildParametrizedCurveFormula(text, "x", &found);
        EXPECT_FALSE(built) << (text ? text : "null");
        EXPECT_STREQ(found.GetText(), fault) << (text ? text : "null");
    }
    EXPECT_EQ(ExplainConstantFormulaFault("1 +"), " A value is missing at the end.");
    EXPECT_EQ(ExplainConstantFormulaFault("1 + 2"), "");
}

TEST(ParametrizedFunction, OpenNamesAreSetByKind)
{
    const auto formula = BuildParametrizedCurveFormula("a*x + a + g(x) + 100*g(f) + f(x, 1)");
    const Math::IFunction& curve = formula->GetFunction();
    // Unset, a is 0 and g returns its argument: 0 for the terms with a, g(3) = 3, 100 * g(0) = 0,
    // and 2 for the open f(3, 1).
    EXPECT_EQ(curve.Evaluate(3), 0 + 3 + 0 + 2);

    std::string names;
    EXPECT_TRUE(RegisterFormulaVariableNames([&](const char* iName) { names += iName; }, formula.get()));
    // A name comes once for each kind it is used as: the parameters a and f, then the function g,
    // then the function f of two variables.
    EXPECT_EQ(names, "afgf");
    EXPECT_FALSE(RegisterFormulaVariableNames({}, nullptr));

    const auto before = curve.Clone();
    EXPECT_TRUE(formula->SetParamValue("a", 2));
    EXPECT_TRUE(formula->SetFunction("g", *BuildFunctionFormula("x + 1")));
    EXPECT_TRUE(formula->SetBinaryFunction("f", BuildParametrizedSurfaceFormula("1000*(x - y)")->GetFunction()));
    EXPECT_FALSE(formula->SetParamValue("g", 1));
    EXPECT_FALSE(formula->SetFunction("f", curve));
    // With a = 2 the first terms give 2*3 + 2 = 8, then g(3) = 4, 100 * g(0) = 100 as the
    // parameter f is still 0, and 1000 * (3 - 1) = 2000. The reference taken before the changes
    // sees them, the clone does not.
    EXPECT_EQ(curve.Evaluate(3), 8 + 4 + 100 + 2000);
    EXPECT_EQ(before->Evaluate(3), 5);
}

TEST(ParametrizedFunction, OneThatIsGivenItselfStopsGrowing)
{
    for (const char* text : {"f(x) + 1", "f(x) + f(x)"}) {
        const auto formula = BuildParametrizedCurveFormula(text);
        ASSERT_TRUE(formula->SetFunction("f", formula->GetFunction()));
        ASSERT_TRUE(formula->SetFunction("f", formula->GetFunction()));
        // Each round puts in the function as it stood before the call: x + 1 becomes x + 2 and
        // then x + 3, which is 4 at 1, and 2x becomes 4x and then 8x.
        EXPECT_EQ(formula->GetFunction().Evaluate(1), text == std::string("f(x) + 1") ? 4 : 8);

        int rounds = 0;
        // Each accepted round makes the formula larger, so SetFunction has to refuse in the end,
        // before 500 rounds have passed.
        while (formula->SetFunction("f", formula->GetFunction()))
            ASSERT_LT(++rounds, 500) << text;
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine
