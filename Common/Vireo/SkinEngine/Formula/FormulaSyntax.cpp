#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"

#include <algorithm>
#include <memory>

// Last, and only here: these headers turn every token name into a macro.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Vireo::SkinEngine {
namespace {

constexpr std::pair<ANTLR3_UINT32, EFormulaNode> kNodeKinds[] = {
    {INTEGER, EFormulaNode::kNumber},
    {FLOAT, EFormulaNode::kNumber},
    {BOOLEAN, EFormulaNode::kBoolean},
    {STRING, EFormulaNode::kString},
    {DATETIME, EFormulaNode::kDateTime},
    {PARAM, EFormulaNode::kIdentifier},
    {IDENT, EFormulaNode::kCall},
    {NEGATE, EFormulaNode::kNegate},
    {NOT, EFormulaNode::kNot},
    {OR, EFormulaNode::kOr},
    {AND, EFormulaNode::kAnd},
    {EQUALS, EFormulaNode::kEquals},
    {NOTEQUALS, EFormulaNode::kNotEquals},
    {LTH, EFormulaNode::kLower},
    {LTEQ, EFormulaNode::kLowerOrEqual},
    {GT, EFormulaNode::kGreater},
    {GTEQ, EFormulaNode::kGreaterOrEqual},
    {PLUS, EFormulaNode::kPlus},
    {MINUS, EFormulaNode::kMinus},
    {MULT, EFormulaNode::kMultiply},
    {DIV, EFormulaNode::kDivide},
    {MOD, EFormulaNode::kModulo},
    {POW, EFormulaNode::kPower},
};

/// The objects of the ANTLR run time carry their own destructor.
struct SFree {
    void operator()(auto* ioObject) const { ioObject->free(ioObject); }
};

template <class T>
using TAntlrPointer = std::unique_ptr<T, SFree>;

/// A plug-in has no console to print to; whoever asked for the formula reports its failure.
void Silence(ANTLR3_BASE_RECOGNIZER& ioRecognizer)
{
    ioRecognizer.displayRecognitionError = [](pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*) {};
}

bool NestsTooDeeply(ANTLR3_COMMON_TOKEN_STREAM& ioTokens)
{
    const pANTLR3_VECTOR tokens = ioTokens.getTokens(&ioTokens);
    int depth = 0;
    for (ANTLR3_UINT32 i = 0; i < tokens->size(tokens); ++i) {
        const auto token = static_cast<pANTLR3_COMMON_TOKEN>(tokens->get(tokens, i));
        const ANTLR3_UINT32 type = token->getType(token);
        if (type == OPEN && ++depth > kMaxFormulaParentheses)
            return true;
        if (type == CLOSE)
            --depth;
    }
    return false;
}

pANTLR3_BASE_TREE GetChild(pANTLR3_BASE_TREE iTree, ANTLR3_UINT32 iIndex)
{
    return static_cast<pANTLR3_BASE_TREE>(iTree->getChild(iTree, iIndex));
}

const char* GetText(pANTLR3_BASE_TREE iTree)
{
    return reinterpret_cast<const char*>(iTree->getText(iTree)->chars);
}

/// ioTooDeep is set when the tree is deeper than the limit.
bool CopyTree(pANTLR3_BASE_TREE iTree, int iDepth, SFormulaNode& oNode, bool& ioTooDeep)
{
    const auto kind = std::ranges::find(kNodeKinds, iTree->getType(iTree), [](auto iRow) { return iRow.first; });
    ioTooDeep = iDepth > kMaxFormulaDepth;
    if (kind == std::end(kNodeKinds) || ioTooDeep)
        return false;

    oNode.kind = kind->second;
    if (oNode.kind == EFormulaNode::kIdentifier) {
        oNode.text = GetText(GetChild(iTree, 0));
        return true;
    }

    oNode.text = oNode.kind == EFormulaNode::kNegate ? "-" : GetText(iTree);
    oNode.children.resize(iTree->getChildCount(iTree));
    for (ANTLR3_UINT32 i = 0; i < oNode.children.size(); ++i) {
        if (!CopyTree(GetChild(iTree, i), iDepth + 1, oNode.children[i], ioTooDeep))
            return false;
    }
    return true;
}

const std::string kTooLong = "It is longer than " + std::to_string(kMaxFormulaLength) + " characters.";
const std::string kTooManyParentheses =
    "It nests more than " + std::to_string(kMaxFormulaParentheses) + " parentheses.";
const std::string kTooDeep = "It has more than " + std::to_string(kMaxFormulaDepth) + " operations inside each other.";

/// oLimit, when given, learns which limit the formula passed.
std::optional<SFormulaNode> Parse(const char* iText, const char** oLimit)
{
    std::string text(Core::ViewOf(iText));
    const auto pass = [oLimit](const char* iLimit) {
        if (oLimit)
            *oLimit = iLimit;
        return std::nullopt;
    };
    if (text.size() > kMaxFormulaLength)
        return pass(kTooLong.c_str());
    if (text.empty())
        return std::nullopt;

    ANTLR3_UINT8 name[] = "formula";
    const TAntlrPointer<ANTLR3_INPUT_STREAM> input(antlr3StringStreamNew(
        reinterpret_cast<pANTLR3_UINT8>(text.data()), ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(text.size()), name));
    const TAntlrPointer<FormulaLexer> lexer(input ? FormulaLexerNew(input.get()) : nullptr);
    const TAntlrPointer<ANTLR3_COMMON_TOKEN_STREAM> tokens(
        lexer ? antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(lexer)) : nullptr);
    const TAntlrPointer<FormulaParser> parser(tokens ? FormulaParserNew(tokens.get()) : nullptr);
    if (!parser)
        return std::nullopt;

    Silence(*lexer->pLexer->rec);
    Silence(*parser->pParser->rec);
    if (NestsTooDeeply(*tokens))
        return pass(kTooManyParentheses.c_str());

    const pANTLR3_BASE_TREE tree = parser->formula(parser.get()).tree;
    SFormulaNode root{};
    bool tooDeep = false;
    if (parser->pParser->rec->state->errorCount > 0 || !tree || !CopyTree(tree, 1, root, tooDeep))
        return tooDeep ? pass(kTooDeep.c_str()) : std::nullopt;
    return root;
}

}  // namespace

std::optional<SFormulaNode> ParseFormula(const char* iText)
{
    return Parse(iText, nullptr);
}

const char* FindFormulaLimitPassed(const char* iText)
{
    const char* limit = nullptr;
    Parse(iText, &limit);
    return limit;
}

Core::CCharString ExplainFormulaLimitPassed(const char* iText)
{
    const char* const limit = FindFormulaLimitPassed(iText);
    return limit ? Core::CCharString(" ") + limit : Core::CCharString();
}

}  // namespace Vireo::SkinEngine
