#include "VireoExt/DXPlugin/Logic/ControllerMapping.h"

#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace VireoExt::DXPlugin {

float ControllerToValue(int iControllerValue, float iMin, float iMax, const Vireo::Math::IFunction& iCurve)
{
    constexpr float kFrom7Bits = 0.007874016f;
    const float position = static_cast<float>(iControllerValue & 0x7F) * kFrom7Bits;
    const double shaped = iCurve.Evaluate(position);
    return static_cast<float>(iMin + shaped * (static_cast<double>(iMax) - iMin));
}

int ValueToController(float iValue, float iMin, float iMax, const Vireo::Math::IFunction& iCurve)
{
    double norm = iMax == iMin ? 0.0 : (static_cast<double>(iValue) - iMin) / (static_cast<double>(iMax) - iMin);
    norm = std::isnan(norm) ? 0.0 : std::clamp(norm, 0.0, 1.0);
    const double shaped = iCurve.Evaluate(static_cast<float>(norm));
    return std::clamp(Vireo::Core::ToInt(shaped * 127 + 0.5), 0, 127);
}

SShortMessage MakeControlChange(int iChannel, int iController, int iValue)
{
    return {0xB0 | (iChannel & 0x0F), iController & 0x7F, iValue & 0x7F};
}

}  // namespace VireoExt::DXPlugin
