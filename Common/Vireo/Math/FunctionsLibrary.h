#pragma once

// Only SquareRoot looks at its argument; the others give the infinities and NaNs of IEEE arithmetic.
namespace Vireo::Math::FunctionsLibrary {

float Identity(float iX);
float Negate(float iX);
float Square(float iX);
/// 0 for anything that is not above 0.
float SquareRoot(float iX);
float Exp(float iX);
float Log(float iX);

// Tapers that map [0, 1] onto itself: ln(1 + kx) / ln(1 + k) and its inverse, for k = 1, 10, 100 and 1000.
float NormLog(float iX);
float NormExp(float iX);
float NormLog1(float iX);
float NormExp1(float iX);
float NormLog2(float iX);
float NormExp2(float iX);
float NormLog3(float iX);
float NormExp3(float iX);

float TodB(float iGain);
float FromdB(float iDecibels);

float Cos(float iX);
float Sin(float iX);
float Tan(float iX);
float Cosh(float iX);
float Sinh(float iX);
float Tanh(float iX);

float Floor(float iX);
float Ceil(float iX);
/// Halves go away from zero. NaN, and whatever no 32-bit integer holds, give -2147483648.
float Round(float iX);
float Abs(float iX);

float Average(float iX, float iY);
/// Both give iX for a tie and when either argument is NaN.
float Max(float iX, float iY);
float Min(float iX, float iY);
float Sum(float iX, float iY);
float Difference(float iX, float iY);
float Product(float iX, float iY);
float Power(float iX, float iY);
float Division(float iX, float iY);
/// The length of the vector (x, y).
float Module(float iX, float iY);
float Distance(float iX, float iY);
float X(float iX, float iY);
float Y(float iX, float iY);

// Results are 1 or 0. Every argument but 0 is true, NaN included.
float Not(float iX);
float And(float iX, float iY);
float Or(float iX, float iY);
float Equality(float iX, float iY);
float NotEqual(float iX, float iY);
float LowerThan(float iX, float iY);
float LowerThanEqual(float iX, float iY);
float GreaterThan(float iX, float iY);
float GreaterThanEqual(float iX, float iY);

}  // namespace Vireo::Math::FunctionsLibrary
