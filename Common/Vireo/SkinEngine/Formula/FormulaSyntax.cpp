#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"

#include "Vireo/Core/ScopeExit.h"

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

/// Counted in characters from 1, from what the run time gives as a token's start: a pointer into the text read. 0 when
/// it lies outside, as for a token that the parser made up.
int FindPosition(std::string_view iText, ANTLR3_MARKER iStart)
{
    const auto begin = reinterpret_cast<ANTLR3_MARKER>(iText.data());
    const auto end = begin + static_cast<ANTLR3_MARKER>(iText.size());
    return iStart >= begin && iStart < end ? static_cast<int>(iStart - begin) + 1 : 0;
}

/// The first error that a recognizer reports, and where it stands.
struct SRecognitionError {
    explicit SRecognitionError(std::string_view iText) : text(iText) {}

    std::string_view text;
    bool found = false;
    ANTLR3_UINT32 type = 0;
    /// The token type that the parser looked for, when it looked for one.
    ANTLR3_UINT32 expecting = 0;
    bool atEnd = false;
    /// What stands where the error is, and where, counted from 1.
    std::string token;
    int position = 0;
};

/// A plug-in has no console to print to: the first error is kept for the message of whoever asked for the formula.
void RecordErrors(ANTLR3_BASE_RECOGNIZER& ioRecognizer, SRecognitionError& oError)
{
    ioRecognizer.state->userp = &oError;
    ioRecognizer.displayRecognitionError = [](pANTLR3_BASE_RECOGNIZER ioRecognizer, pANTLR3_UINT8*) {
        auto& error = *static_cast<SRecognitionError*>(ioRecognizer->state->userp);
        const pANTLR3_EXCEPTION exception = ioRecognizer->state->exception;
        if (error.found || !exception)
            return;
        error.found = true;
        error.type = exception->type;
        error.expecting = exception->expecting;
        if (ioRecognizer->type == ANTLR3_TYPE_LEXER) {
            error.atEnd = exception->c == ANTLR3_CHARSTREAM_EOF;
            error.token = std::string(1, static_cast<char>(exception->c));
            error.position = FindPosition(error.text, exception->index);
            return;
        }
        // A token that the parser assumed stands nowhere: the error is where the parser is.
        auto token = static_cast<pANTLR3_COMMON_TOKEN>(exception->token);
        if (exception->type == ANTLR3_MISSING_TOKEN_EXCEPTION) {
            const pANTLR3_TOKEN_STREAM tokens = static_cast<pANTLR3_PARSER>(ioRecognizer->super)->tstream;
            token = tokens->_LT(tokens, 1);
        }
        error.atEnd = !token || token->getType(token) == ANTLR3_TOKEN_EOF;
        if (error.atEnd)
            return;
        const pANTLR3_STRING text = token->getText(token);
        error.token = text ? reinterpret_cast<const char*>(text->chars) : "";
        error.position = FindPosition(error.text, token->getStartIndex(token));
    };
}

/// The characters around a place in a long formula, which the message's quote of the whole may cut, as when a repeat
/// has built it: " (in '...(b + 2)) * 3...')". Nothing for a short formula or an unknown place.
std::string Around(std::string_view iText, int iPosition)
{
    constexpr std::size_t kShort = 40;
    constexpr std::size_t kSide = 12;
    if (iText.size() <= kShort || iPosition <= 0 || static_cast<std::size_t>(iPosition) > iText.size())
        return "";
    const std::size_t at = static_cast<std::size_t>(iPosition) - 1;
    const std::size_t begin = at > kSide ? at - kSide : 0;
    const std::size_t end = std::min(iText.size(), at + kSide + 1);
    std::string excerpt(iText.substr(begin, end - begin));
    std::ranges::replace_if(
        excerpt, [](char iCharacter) { return static_cast<unsigned char>(iCharacter) < ' '; }, ' ');
    return " (in '" + std::string(begin > 0 ? "..." : "") + excerpt + (end < iText.size() ? "..." : "") + "')";
}

/// "'*' at character 5", or without the place when it is not known. A long token is cut.
std::string NameAt(std::string_view iText, std::string_view iToken, int iPosition)
{
    constexpr std::size_t kLongest = 24;
    std::string name = "'" + std::string(iToken.substr(0, kLongest)) + (iToken.size() > kLongest ? "...'" : "'");
    return iPosition > 0 ? name + " at character " + std::to_string(iPosition) + Around(iText, iPosition) : name;
}

std::string DescribeLexerError(const SRecognitionError& iError)
{
    if (iError.atEnd)
        return "It ends in the middle of a text, a date or a number.";
    const auto code = static_cast<unsigned char>(iError.token[0]);
    if (code > ' ' && code < 127)
        return NameAt(iError.text, iError.token, iError.position) + " cannot stand in a formula.";
    return "The character at " + std::to_string(iError.position) + Around(iError.text, iError.position) +
           " cannot stand in a formula.";
}

std::string DescribeParserError(const SRecognitionError& iError)
{
    const bool missing =
        iError.type == ANTLR3_MISSING_TOKEN_EXCEPTION || iError.type == ANTLR3_MISMATCHED_TOKEN_EXCEPTION;
    if (missing && iError.expecting == CLOSE)
        return "A ')' is missing " +
               (iError.atEnd
                    ? "at the end"
                    : "at character " + std::to_string(iError.position) + Around(iError.text, iError.position)) +
               ".";
    if (iError.atEnd)
        return "A value is missing at the end.";
    return NameAt(iError.text, iError.token, iError.position) + " is out of place.";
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

int FindPosition(std::string_view iText, pANTLR3_BASE_TREE iTree)
{
    const pANTLR3_COMMON_TOKEN token = iTree->getToken(iTree);
    return token ? FindPosition(iText, token->getStartIndex(token)) : 0;
}

/// ioTooDeep is set when the tree is deeper than the limit.
bool CopyTree(std::string_view iText, pANTLR3_BASE_TREE iTree, int iDepth, SFormulaNode& oNode, bool& ioTooDeep)
{
    const auto kind = std::ranges::find(kNodeKinds, iTree->getType(iTree), [](auto iRow) { return iRow.first; });
    ioTooDeep = iDepth > kMaxFormulaDepth;
    if (kind == std::end(kNodeKinds) || ioTooDeep)
        return false;

    oNode.kind = kind->second;
    if (oNode.kind == EFormulaNode::kIdentifier) {
        oNode.text = GetText(GetChild(iTree, 0));
        oNode.position = FindPosition(iText, GetChild(iTree, 0));
        return true;
    }
    oNode.position = FindPosition(iText, iTree);

    oNode.text = oNode.kind == EFormulaNode::kNegate ? "-" : GetText(iTree);
    oNode.children.resize(iTree->getChildCount(iTree));
    for (ANTLR3_UINT32 i = 0; i < oNode.children.size(); ++i) {
        if (!CopyTree(iText, GetChild(iTree, i), iDepth + 1, oNode.children[i], ioTooDeep))
            return false;
    }
    return true;
}

const std::string kTooLong = "It is longer than " + std::to_string(kMaxFormulaLength) + " characters.";
const std::string kTooManyParentheses =
    "It nests more than " + std::to_string(kMaxFormulaParentheses) + " parentheses.";
const std::string kTooDeep = "It has more than " + std::to_string(kMaxFormulaDepth) + " operations inside each other.";

/// A reader whose pools have grown past this is let go at once, so that what it keeps stays some hundred kilobytes: one
/// long formula grows them to tens of megabytes, which the document's parser would otherwise keep for its life.
constexpr std::size_t kCharactersPerReader = 2048;

}  // namespace

struct CFormulaReader::SParts {
    // In the order of making: each uses the one before it, and they are freed the other way round.
    TAntlrPointer<ANTLR3_INPUT_STREAM> input;
    TAntlrPointer<FormulaLexer> lexer;
    TAntlrPointer<ANTLR3_COMMON_TOKEN_STREAM> tokens;
    TAntlrPointer<FormulaParser> parser;
};

CFormulaReader::CFormulaReader() = default;
CFormulaReader::~CFormulaReader() = default;

/// The reader's lexer and parser, set to the start of a text.
struct SFormulaReading {
    static CFormulaReader::SParts* Start(CFormulaReader& ioReader, std::string& ioText)
    {
        static ANTLR3_UINT8 name[] = "formula";
        const auto data = reinterpret_cast<pANTLR3_UINT8>(ioText.data());
        const auto size = static_cast<ANTLR3_UINT32>(ioText.size());
        if (CFormulaReader::SParts* const parts = ioReader.mParts.get()) {
            parts->input->reuse(parts->input.get(), data, size, name);
            parts->lexer->reset(parts->lexer.get());
            parts->tokens->reset(parts->tokens.get());
            parts->parser->reset(parts->parser.get());
            ioReader.mCharactersRead += ioText.size();
            return parts;
        }

        auto parts = std::make_unique<CFormulaReader::SParts>();
        parts->input.reset(antlr3StringStreamNew(data, ANTLR3_ENC_8BIT, size, name));
        parts->lexer.reset(parts->input ? FormulaLexerNew(parts->input.get()) : nullptr);
        parts->tokens.reset(parts->lexer ? antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(parts->lexer))
                                         : nullptr);
        parts->parser.reset(parts->tokens ? FormulaParserNew(parts->tokens.get()) : nullptr);
        if (!parts->parser)
            return nullptr;
        ++ioReader.mMakings;
        ioReader.mCharactersRead = ioText.size();
        ioReader.mParts = std::move(parts);
        return ioReader.mParts.get();
    }

    /// After a formula: lets the lexer and the parser go when it failed or when they have read enough.
    static void Finish(CFormulaReader& ioReader, bool iFailed)
    {
        if (iFailed || ioReader.mCharactersRead > kCharactersPerReader)
            ioReader.mParts.reset();
    }
};

namespace {

/// oLimit, when given, learns which limit the formula passed, and oFault what is wrong with it.
std::optional<SFormulaNode> Parse(const char* iText, const char** oLimit, Core::CCharString* oFault,
                                  CFormulaReader& ioReader)
{
    const auto refuse = [oLimit, oFault](const char* iLimit, const std::string& iFault) {
        if (oLimit)
            *oLimit = iLimit;
        if (oFault)
            *oFault = iFault.c_str();
        return std::nullopt;
    };
    if (!iText)
        return refuse(nullptr, "It is missing.");
    std::string text(iText);
    if (text.size() > kMaxFormulaLength)
        return refuse(kTooLong.c_str(), kTooLong);
    if (text.find_first_not_of(" \t\n\f\r") == std::string::npos)
        return refuse(nullptr, "It is empty.");

    CFormulaReader::SParts* const parts = SFormulaReading::Start(ioReader, text);
    if (!parts)
        return refuse(nullptr, "It takes more memory than there is.");
    FormulaLexer& lexer = *parts->lexer;
    FormulaParser& parser = *parts->parser;

    SRecognitionError lexerError(text), parserError(text);
    RecordErrors(*lexer.pLexer->rec, lexerError);
    RecordErrors(*parser.pParser->rec, parserError);
    // After an error the recognizers keep flags and exceptions that no reset clears. The tree is the parser's.
    const Core::TScopeExit discard([&] {
        SFormulaReading::Finish(ioReader,
                                lexerError.found || parserError.found || parser.pParser->rec->state->errorCount > 0);
    });
    if (NestsTooDeeply(*parts->tokens))
        return refuse(kTooManyParentheses.c_str(), kTooManyParentheses);

    const pANTLR3_BASE_TREE tree = parser.formula(&parser).tree;
    SFormulaNode root{};
    bool tooDeep = false;
    if (parser.pParser->rec->state->errorCount > 0 || !tree) {
        // A character that the lexer skipped is most likely what broke the formula.
        return refuse(nullptr, lexerError.found    ? DescribeLexerError(lexerError)
                               : parserError.found ? DescribeParserError(parserError)
                                                   : "It is not a formula.");
    }
    if (!CopyTree(text, tree, 1, root, tooDeep))
        return tooDeep ? refuse(kTooDeep.c_str(), kTooDeep) : refuse(nullptr, "It is not a formula.");
    return root;
}

}  // namespace

std::optional<SFormulaNode> ParseFormula(const char* iText, Core::CCharString* oFault, CFormulaReader* ioReader)
{
    CFormulaReader own;
    return Parse(iText, nullptr, oFault, ioReader ? *ioReader : own);
}

const char* FindFormulaLimitPassed(const char* iText)
{
    const char* limit = nullptr;
    CFormulaReader own;
    Parse(iText, &limit, nullptr, own);
    return limit;
}

}  // namespace Vireo::SkinEngine
