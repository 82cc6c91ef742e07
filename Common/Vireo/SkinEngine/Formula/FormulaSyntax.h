#pragma once

#include "Vireo/Core/CharString.h"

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
    /// The operands or arguments.
    std::vector<SFormulaNode> children;
};

/// Nothing for a null text, a syntax error or a formula beyond the limits. Characters that form no token are skipped.
std::optional<SFormulaNode> ParseFormula(const char* iText);

/// For the message about a formula that does not parse: which limit it passes, as a sentence ("It is longer than
/// 65536 characters."), or null when it passes none and is simply not a formula.
const char* FindFormulaLimitPassed(const char* iText);
/// That sentence after a blank, or nothing, for the end of a message that refuses the formula.
Core::CCharString ExplainFormulaLimitPassed(const char* iText);

}  // namespace Vireo::SkinEngine
