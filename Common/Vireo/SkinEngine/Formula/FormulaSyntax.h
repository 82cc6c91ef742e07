#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/SkinEngine/Formula/FormulaReader.h"

#include <optional>
#include <vector>

namespace Vireo::SkinEngine {

// Formulas come with downloaded skins, and parsing, evaluating and cloning them all recurse.
constexpr int kMaxFormulaLength = 65536;
constexpr int kMaxFormulaParentheses = 100;
/// A chain such as a + b + c is one level deeper with every operator.
constexpr int kMaxFormulaDepth = 500;

enum class EFormulaNode {
    kNumber,
    kBoolean,
    kString,
    kDateTime,
    kIdentifier,
    kCall,
    kNegate,
    kNot,
    kOr,
    kAnd,
    kEquals,
    kNotEquals,
    kLower,
    kLowerOrEqual,
    kGreater,
    kGreaterOrEqual,
    kPlus,
    kMinus,
    kMultiply,
    kDivide,
    kModulo,
    kPower
};

struct SFormulaNode {
    EFormulaNode kind;
    /// The literal, name or operator as it was written.
    Core::CCharString text;
    /// Where it stands in the formula, counted in characters from 1; 0 when that is not known.
    int position = 0;
    /// The operands or arguments.
    std::vector<SFormulaNode> children;
};

/// Nothing for a null text, a syntax error or a formula beyond the limits; then oFault, when given, says what is wrong
/// and where, as a sentence for the end of the message that refuses the formula ("A ')' is missing at character 14.").
/// Characters that form no token are skipped, and named only when the formula does not parse. Without a reader, one is
/// made for this formula alone.
std::optional<SFormulaNode> ParseFormula(const char* iText, Core::CCharString* oFault = nullptr,
                                         CFormulaReader* ioReader = nullptr);

/// Which limit the formula passes, as a sentence ("It is longer than 65536 characters."), or null when it passes none.
const char* FindFormulaLimitPassed(const char* iText);

}  // namespace Vireo::SkinEngine
