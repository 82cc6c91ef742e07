#pragma once

#include "Vireo/Containers/Iterator.h"
#include "Vireo/Math/Function.h"

#include <functional>

namespace Vireo::Math {

/// The names that a formula leaves open, in three separate tables: values, as a in "a*x"; curves, as g in "g(x)"; and
/// surfaces, as h in "h(x, 1)". Until they are set they are 0, the identity and the average.
class IFormulaParameters {
public:
    using NamesIterator = Containers::TIConstValueIterator<const char*>;

    virtual ~IFormulaParameters() = default;

    /// False for a name that the formula does not use in that way.
    virtual bool SetParamValue(const Core::CCharString& iName, float iValue) = 0;
    /// These keep a clone, and the function may be the formula's own. They refuse one that would make the formula
    /// grow beyond reason, as formulas do that name each other.
    virtual bool SetFunction(const Core::CCharString& iName, const IFunction& iFunction) = 0;
    virtual bool SetBinaryFunction(const Core::CCharString& iName, const IBinaryFunction& iFunction) = 0;

    virtual std::unique_ptr<NamesIterator> CreateParamNamesIterator() const = 0;
    virtual std::unique_ptr<NamesIterator> CreateFunctionNamesIterator() const = 0;
    virtual std::unique_ptr<NamesIterator> CreateBinaryFunctionNamesIterator() const = 0;
};

/// A formula with open names. T is IConstant, IFunction or IBinaryFunction.
template <class T>
class TIParametrizedFunction : public IFormulaParameters {
public:
    /// The same object for as long as this one lives; it follows what is set.
    virtual const T& GetFunction() const = 0;
};

}  // namespace Vireo::Math

namespace Vireo::SkinEngine {

/// Hands every open name of the three tables to iRequest. False for a null formula.
bool RegisterFormulaVariableNames(const std::function<void(const char*)>& iRequest,
                                  const Math::IFormulaParameters* iFormula);

}  // namespace Vireo::SkinEngine
