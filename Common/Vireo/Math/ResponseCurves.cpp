#include "Vireo/Math/ResponseCurves.h"

#include "Vireo/Math/Functions.h"

namespace Vireo::Math {

namespace {

using namespace FunctionsLibrary;

struct SResponseCurve {
    const char* skinName;
    const char* text;
    IFunction& (*getFunction)();
};

constexpr SResponseCurve kCurves[kResponseCurvesCount] = {
    {"log3", "Log3", TFunction<NormLog3>::GetStaticInstance},
    {"log2", "Log2", TFunction<NormLog2>::GetStaticInstance},
    {"log1", "Log1", TFunction<NormLog1>::GetStaticInstance},
    {nullptr, "Log0", TFunction<Identity>::GetStaticInstance},
    {"square_root", "Square Root", TFunction<SquareRoot>::GetStaticInstance},
    {"log", "Log", TFunction<NormLog>::GetStaticInstance},
    {nullptr, "Linear", TFunction<Identity>::GetStaticInstance},
    {"exp", "Exp", TFunction<NormExp>::GetStaticInstance},
    {"square", "Square", TFunction<Square>::GetStaticInstance},
    {nullptr, "Exp0", TFunction<Identity>::GetStaticInstance},
    {"exp1", "Exp1", TFunction<NormExp1>::GetStaticInstance},
    {"exp2", "Exp2", TFunction<NormExp2>::GetStaticInstance},
    {"exp3", "Exp3", TFunction<NormExp3>::GetStaticInstance},
};

int ToKnownCode(int iCode)
{
    return iCode >= 0 && iCode < kResponseCurvesCount ? iCode : kCurveLinear;
}

}  // namespace

SResponseCurveFunctions GetResponseCurveFunctions(int iCode)
{
    const int code = ToKnownCode(iCode);
    const int mirrored = kResponseCurvesCount - 1 - code;
    return {&kCurves[code].getFunction(), &kCurves[mirrored].getFunction()};
}

const char* GetResponseCurveText(int iCode)
{
    return kCurves[ToKnownCode(iCode)].text;
}

EParamValueCurve FindResponseCurve(std::string_view iSkinName)
{
    for (int code = 0; code < kResponseCurvesCount; ++code) {
        if (kCurves[code].skinName && iSkinName == kCurves[code].skinName)
            return static_cast<EParamValueCurve>(code);
    }
    return kCurveLinear;
}

}  // namespace Vireo::Math
