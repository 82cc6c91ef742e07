#pragma once

#include "Vireo/DataModel/Descriptors/ParamInfo.h"
#include "Vireo/Math/Function.h"

namespace Vireo::DataModel::Objects {

/// How the value of one parameter becomes that of another.
struct SParamMapping {
    const IConstParamInfo& from;
    const IConstParamInfo& to;
    /// The response works between the two ranges taken as 0..1, not on the plain values.
    bool normalized;
    /// The response is mirrored within the range that it leads to.
    bool reversed;

    float Map(float iValue, const Math::IFunction& iResponse) const
    {
        const float response = iResponse.Evaluate(normalized ? NormalizeValue(iValue, from) : iValue);
        return normalized ? DenormalizeValue(Reverse(response), to) : Reverse(response);
    }

    /// Undoes Map, given the inverse of its response.
    float MapBack(float iValue, const Math::IFunction& iInverse) const
    {
        const float origin = iInverse.Evaluate(Reverse(normalized ? NormalizeValue(iValue, to) : iValue));
        return normalized ? DenormalizeValue(origin, from) : origin;
    }

    float Reverse(float iResponse) const
    {
        if (!reversed)
            return iResponse;
        return normalized ? 1 - iResponse : to.GetMin() + (to.GetMax() - iResponse);
    }
};

}  // namespace Vireo::DataModel::Objects
