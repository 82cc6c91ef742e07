#pragma once

#include "Vireo/Math/Function.h"

#include <string_view>

namespace Vireo::Math {

/// The tapers that controls, links and MIDI mappings offer. The codes are stored; c and 12 - c mirror each other.
enum EParamValueCurve : int {
    kCurveLog3,
    kCurveLog2,
    kCurveLog1,
    kCurveLog0,  ///< Linear, in spite of its name.
    kCurveSquareRoot,
    kCurveLog,
    kCurveLinear,
    kCurveExp,
    kCurveSquare,
    kCurveExp0,  ///< Linear, in spite of its name.
    kCurveExp1,
    kCurveExp2,
    kCurveExp3,
};

constexpr int kResponseCurvesCount = kCurveExp3 + 1;

/// Shared instances, never null.
struct SResponseCurveFunctions {
    const IFunction* curve;    ///< From a position in [0, 1] to a value in [0, 1].
    const IFunction* inverse;  ///< From the value back to the position.
};

/// An unknown code is linear.
SResponseCurveFunctions GetResponseCurveFunctions(int iCode);
/// As a list of values shows it: "Square Root".
const char* GetResponseCurveText(int iCode);
/// By the name that skins use: "square_root". An unknown name is linear.
EParamValueCurve FindResponseCurve(std::string_view iSkinName);

}  // namespace Vireo::Math
