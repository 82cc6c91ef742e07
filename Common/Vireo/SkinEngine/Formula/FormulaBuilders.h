#pragma once

#include "Vireo/SkinEngine/Formula/ParametrizedFunction.h"

// The text of a formula as an ordinary function object. The result is null for a null or invalid text; nothing is
// logged, but oFault, when given, learns what is wrong and where, as a sentence for the end of the message that
// refuses the formula ("A ')' is missing at character 14."). Besides the operators, a formula knows pi, true, false,
// min, max, exp, log, sqrt, abs, floor, ceil, round and the circular and hyperbolic functions.
namespace Vireo::SkinEngine {

class CFormulaReader;

std::unique_ptr<Math::IConstant> BuildConstantFormula(const char* iText, Core::CCharString* oFault = nullptr);
/// The same, read with a reader that serves many formulas in turn.
std::unique_ptr<Math::IConstant> BuildConstantFormula(const char* iText, CFormulaReader& ioReader,
                                                      Core::CCharString* oFault = nullptr);
std::unique_ptr<Math::IFunction> BuildFunctionFormula(const char* iText, const Core::CCharString& iVariable = "x",
                                                      Core::CCharString* oFault = nullptr);

// In these, every other name is left open.
std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> BuildParametrizedConstantFormula(
    const char* iText, Core::CCharString* oFault = nullptr);
std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> BuildParametrizedCurveFormula(
    const char* iText, const Core::CCharString& iVariable = "x", Core::CCharString* oFault = nullptr);
/// The second variable is always "y".
std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> BuildParametrizedSurfaceFormula(
    const char* iText, const Core::CCharString& iFirstVariable = "x", Core::CCharString* oFault = nullptr);

/// The name of a call as a message names it: in a formula whose other names are left open, a built-in function called
/// with another number of arguments is taken for a curve or a surface of that name, so that the author, told that no
/// such object exists, is also told why ("min, which takes two arguments"). Otherwise the name alone.
Core::CCharString DescribeBuiltInFunctionCall(const char* iName, int iArguments);
/// The fault after a blank, or nothing, for the end of a message.
Core::CCharString ExplainFormulaFault(const Core::CCharString& iFault);
/// What is wrong with the text as a constant formula, after a blank, or nothing when it builds.
Core::CCharString ExplainConstantFormulaFault(const char* iText);

}  // namespace Vireo::SkinEngine
