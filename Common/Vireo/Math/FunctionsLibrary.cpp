#include "Vireo/Math/FunctionsLibrary.h"

#include "Vireo/Core/Numbers.h"

#include <climits>
#include <cmath>

// Transcendental functions are computed in double and rounded once, so that run-time libraries agree on the result.
namespace Vireo::Math::FunctionsLibrary {

namespace {

float LogTaper(float iX, float iBend)
{
    return Log(iBend * iX + 1) / Log(iBend + 1);
}

float ExpTaper(float iX, float iBend)
{
    return static_cast<float>((std::exp(double{iX} * Log(iBend + 1)) - 1) * (1 / iBend));
}

}  // namespace

float Identity(float iX)
{
    return iX;
}

float Negate(float iX)
{
    return -iX;
}

float Square(float iX)
{
    return iX * iX;
}

float SquareRoot(float iX)
{
    return iX > 0 ? std::sqrt(iX) : 0;
}

float Exp(float iX)
{
    return static_cast<float>(std::exp(double{iX}));
}

float Log(float iX)
{
    return static_cast<float>(std::log(double{iX}));
}

float NormLog(float iX)
{
    return LogTaper(iX, 1);
}

float NormExp(float iX)
{
    return ExpTaper(iX, 1);
}

float NormLog1(float iX)
{
    return LogTaper(iX, 10);
}

float NormExp1(float iX)
{
    return ExpTaper(iX, 10);
}

float NormLog2(float iX)
{
    return LogTaper(iX, 100);
}

float NormExp2(float iX)
{
    return ExpTaper(iX, 100);
}

float NormLog3(float iX)
{
    return LogTaper(iX, 1000);
}

float NormExp3(float iX)
{
    return ExpTaper(iX, 1000);
}

float TodB(float iGain)
{
    return 20 * static_cast<float>(std::log10(double{iGain}));
}

float FromdB(float iDecibels)
{
    return Power(10, iDecibels * 0.05f);
}

float Cos(float iX)
{
    return static_cast<float>(std::cos(double{iX}));
}

float Sin(float iX)
{
    return static_cast<float>(std::sin(double{iX}));
}

float Tan(float iX)
{
    return static_cast<float>(std::tan(double{iX}));
}

float Cosh(float iX)
{
    return static_cast<float>(std::cosh(double{iX}));
}

float Sinh(float iX)
{
    return static_cast<float>(std::sinh(double{iX}));
}

float Tanh(float iX)
{
    return static_cast<float>(std::tanh(double{iX}));
}

float Floor(float iX)
{
    return std::floor(iX);
}

float Ceil(float iX)
{
    return std::ceil(iX);
}

float Round(float iX)
{
    constexpr float kLowest = INT_MIN;
    const float shifted = iX > 0 ? iX + 0.5f : iX - 0.5f;
    return shifted < -kLowest ? static_cast<float>(Core::ToInt(shifted)) : kLowest;
}

float Abs(float iX)
{
    return std::fabs(iX);
}

float Average(float iX, float iY)
{
    return (iX + iY) * 0.5f;
}

float Max(float iX, float iY)
{
    return iY > iX ? iY : iX;
}

float Min(float iX, float iY)
{
    return iX > iY ? iY : iX;
}

float Sum(float iX, float iY)
{
    return iX + iY;
}

float Difference(float iX, float iY)
{
    return iX - iY;
}

float Product(float iX, float iY)
{
    return iX * iY;
}

float Power(float iX, float iY)
{
    return static_cast<float>(std::pow(double{iX}, double{iY}));
}

float Division(float iX, float iY)
{
    return iX / iY;
}

float Module(float iX, float iY)
{
    return std::sqrt(iX * iX + iY * iY);
}

float Distance(float iX, float iY)
{
    return std::fabs(iX - iY);
}

float X(float iX, float)
{
    return iX;
}

float Y(float, float iY)
{
    return iY;
}

float Not(float iX)
{
    return iX == 0;
}

float And(float iX, float iY)
{
    return iX != 0 && iY != 0;
}

float Or(float iX, float iY)
{
    return iX != 0 || iY != 0;
}

float Equality(float iX, float iY)
{
    return iX == iY;
}

float NotEqual(float iX, float iY)
{
    return iX != iY;
}

float LowerThan(float iX, float iY)
{
    return iX < iY;
}

float LowerThanEqual(float iX, float iY)
{
    return iX <= iY;
}

float GreaterThan(float iX, float iY)
{
    return iX > iY;
}

float GreaterThanEqual(float iX, float iY)
{
    return iX >= iY;
}

}  // namespace Vireo::Math::FunctionsLibrary
