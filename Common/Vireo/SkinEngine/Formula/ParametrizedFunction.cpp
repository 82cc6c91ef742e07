/*
 * Lists the names that a formula leaves open by walking its tables in turn: values, curves,
 * surfaces. A name found in two tables is requested twice.
 */
#include "Vireo/SkinEngine/Formula/ParametrizedFunction.h"

namespace Vireo::SkinEngine {

bool RegisterFormulaVariableNames(const std::function<void(const char*)>& iRequest,
                                  const Math::IFormulaParameters* iFormula)
{
    if (!iFormula)
        return false;
    // The list owns the iterators until the loop ends.
    for (const auto& names : {iFormula->CreateParamNamesIterator(), iFormula->CreateFunctionNamesIterator(),
                              iFormula->CreateBinaryFunctionNamesIterator()}) {
        for (; !names->IsEnd(); names->MoveNext())
            iRequest(names->GetValue());
    }
    return true;
}

}  // namespace Vireo::SkinEngine
