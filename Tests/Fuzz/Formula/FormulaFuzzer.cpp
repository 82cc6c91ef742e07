/*
 * Builds the fuzzed text as a curve and as a surface and requires that both fail or both agree,
 * also with the constant form and with a clone.
 */
#include "Tests/Support/Fuzzing.h"
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"

#include <cstdint>

using namespace Vireo::SkinEngine;
using namespace Vireo::Testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    const std::string text(iData, iData + iSize);
    const auto curve = BuildParametrizedCurveFormula(text.c_str());
    const auto surface = BuildParametrizedSurfaceFormula(text.c_str());
    Require(!curve == !surface);
    if (!curve)
        return 0;

    curve->SetParamValue("y", 3);
    RequireSame(curve->GetFunction().Evaluate(2), surface->GetFunction().Evaluate(2, 3));
    if (const auto constant = BuildConstantFormula(text.c_str()))
        RequireSame(constant->GetValue(), curve->GetFunction().Evaluate(2));

    // The formula becomes its own f, so a text that calls f refers to itself, and evaluation must
    // still end.
    curve->SetFunction("f", curve->GetFunction());
    curve->SetBinaryFunction("g", surface->GetFunction());
    RequireSame(curve->GetFunction().Evaluate(2), curve->GetFunction().Clone()->Evaluate(2));
    return 0;
}
