#pragma once

#include <cmath>
#include <cstdlib>

namespace Vireo::Testing {

/// A fuzz target's check: a broken promise ends the run, so that the fuzzer keeps the input.
inline void Require(bool iCondition)
{
    if (!iCondition)
        std::abort();
}

/// Two results of one computation agree, NaN included.
inline void RequireSame(float iLeft, float iRight)
{
    Require(iLeft == iRight || (std::isnan(iLeft) && std::isnan(iRight)));
}

}  // namespace Vireo::Testing
