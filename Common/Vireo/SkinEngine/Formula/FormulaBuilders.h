#pragma once

#include "Vireo/SkinEngine/Formula/ParametrizedFunction.h"

// The text of a formula as an ordinary function object. The result is null for a null or invalid text; nothing is
// logged. Besides the operators, a formula knows pi, true, false, min, max, exp, log, sqrt, abs, floor, ceil, round
// and the circular and hyperbolic functions.
namespace Vireo::SkinEngine {

std::unique_ptr<Math::IConstant> BuildConstantFormula(const char* iText);
std::unique_ptr<Math::IFunction> BuildFunctionFormula(const char* iText, const Core::CCharString& iVariable = "x");

// In these, every other name is left open.
std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> BuildParametrizedConstantFormula(const char* iText);
std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> BuildParametrizedCurveFormula(
    const char* iText, const Core::CCharString& iVariable = "x");
/// The second variable is always "y".
std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> BuildParametrizedSurfaceFormula(
    const char* iText, const Core::CCharString& iFirstVariable = "x");

}  // namespace Vireo::SkinEngine
