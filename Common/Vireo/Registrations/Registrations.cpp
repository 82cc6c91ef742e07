#include "Vireo/Registrations/Registrations.h"

#include "Vireo/Audio/DSP/Algorithm/FrequencyResponse.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"
#include "Vireo/Math/Combinations.h"
#include "Vireo/Math/Compositions.h"
#include "Vireo/Math/Constants.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/LUTFunctions.h"
#include "Vireo/Math/Proxies.h"
#include "Vireo/Math/SweptFunctions.h"
#include "Vireo/Runtime/ObjectFactory.h"
#include "Vireo/Serialization/DataBuffer.h"

#include <algorithm>
#include <array>

#ifdef _WIN32
#define VIREO_EXPORT [[gnu::dllexport]]
#else
#define VIREO_EXPORT
#endif

namespace Vireo::Runtime {

/// Each instance adds one data export to the DLL, true once class T can be created as I.
template <class T, class I>
struct TStaticFactory {
    VIREO_EXPORT static inline bool registered = false;
};

namespace {

using namespace Audio::DSP::Algorithm;
using namespace Audio::Plugin;
using namespace Math;
using namespace Math::FunctionsLibrary;

template <class T, class I>
constexpr SRegistration kRegistration = {kTypeId<T>, kTypeId<I>, &RegisterFactory<T, I>,
                                         &TStaticFactory<T, I>::registered};

/// A class is registered as itself, and then as the interface that its users hold, if it has one.
template <class T, class... I>
constexpr std::array kClass = {kRegistration<T, T>, kRegistration<T, I>...};

template <std::size_t... kSizes>
constexpr auto Join(const std::array<SRegistration, kSizes>&... iClasses)
{
    std::array<SRegistration, (kSizes + ...)> all{};
    auto next = all.begin();
    ((next = std::ranges::copy(iClasses, next).out), ...);
    return all;
}

// clang-format off
constexpr auto kRegistrations = Join(
    kClass<CConstantFunction, IFunction>,
    kClass<CMIDICCSetting>,
    kClass<TFunction<Identity>, IFunction>,
    kClass<TFunction<Negate>, IFunction>,
    kClass<TFunction<Square>, IFunction>,
    kClass<TFunction<SquareRoot>, IFunction>,
    kClass<TFunction<Exp>, IFunction>,
    kClass<TFunction<Log>, IFunction>,
    kClass<TFunction<NormExp>, IFunction>,
    kClass<TFunction<NormLog>, IFunction>,
    kClass<TFunction<NormExp1>, IFunction>,
    kClass<TFunction<NormLog1>, IFunction>,
    kClass<TFunction<NormExp2>, IFunction>,
    kClass<TFunction<NormLog2>, IFunction>,
    kClass<TFunction<NormExp3>, IFunction>,
    kClass<TFunction<NormLog3>, IFunction>,
    kClass<TFunction<TodB>, IFunction>,
    kClass<TFunction<FromdB>, IFunction>,
    kClass<TFunction<Not>, IFunction>,
    kClass<TFunction<Cos>, IFunction>,
    kClass<TFunction<Sin>, IFunction>,
    kClass<TFunction<Tan>, IFunction>,
    kClass<TFunction<Cosh>, IFunction>,
    kClass<TFunction<Sinh>, IFunction>,
    kClass<TFunction<Tanh>, IFunction>,
    kClass<TFunction<Floor>, IFunction>,
    kClass<TFunction<Ceil>, IFunction>,
    kClass<TFunction<Round>, IFunction>,
    kClass<TFunction<Abs>, IFunction>,
    kClass<TLUTFunction<Core::CNearestTable>, IFunction>,
    kClass<TLUTFunction<Core::CLinearTable>, IFunction>,
    kClass<TLUTFunction<Core::CSplineTable>, IFunction>,
    kClass<TCircularLUTFunction<Core::CSplineTable>, IFunction>,
    kClass<TDeprecatedCircularLUTFunction<Core::CSplineTable>, IFunction>,
    kClass<Serialization::CDataBuffer>,
    kClass<TFunctionsOperation<Difference>, IFunction>,
    kClass<TFunctionsOperation<Division>, IFunction>,
    kClass<TFunctionsOperation<Sum>, IFunction>,
    kClass<TFunctionsOperation<Product>, IFunction>,
    kClass<CFunctionsCombination, IFunction>,
    kClass<CBinaryFunctionComposition, IBinaryFunction>,
    kClass<CConstant, IConstant>,
    kClass<CBinaryFunctionProxy, IBinaryFunction>,
    kClass<TBinaryFunction<Average>, IBinaryFunction>,
    kClass<TBinaryFunction<Max>, IBinaryFunction>,
    kClass<TBinaryFunction<Min>, IBinaryFunction>,
    kClass<TBinaryFunction<Sum>, IBinaryFunction>,
    kClass<TBinaryFunction<Difference>, IBinaryFunction>,
    kClass<TBinaryFunction<Product>, IBinaryFunction>,
    kClass<TBinaryFunction<Power>, IBinaryFunction>,
    kClass<TBinaryFunction<Division>, IBinaryFunction>,
    kClass<TBinaryFunction<Module>, IBinaryFunction>,
    kClass<TBinaryFunction<Distance>, IBinaryFunction>,
    kClass<TBinaryFunction<Equality>, IBinaryFunction>,
    kClass<TBinaryFunction<NotEqual>, IBinaryFunction>,
    kClass<TBinaryFunction<LowerThan>, IBinaryFunction>,
    kClass<TBinaryFunction<LowerThanEqual>, IBinaryFunction>,
    kClass<TBinaryFunction<GreaterThan>, IBinaryFunction>,
    kClass<TBinaryFunction<GreaterThanEqual>, IBinaryFunction>,
    kClass<TBinaryFunction<And>, IBinaryFunction>,
    kClass<TBinaryFunction<Or>, IBinaryFunction>,
    kClass<TBinaryFunction<X>, IBinaryFunction>,
    kClass<TBinaryFunction<Y>, IBinaryFunction>,
    kClass<CFunctionProxy, IFunction>,
    kClass<CBinaryFunctionsCombination, IBinaryFunction>,
    kClass<CFunctionsComposition, IFunction>,
    kClass<CConstantsCombination, IConstant>,
    kClass<CConstantBinaryFunction, IBinaryFunction>,
    kClass<CConstantComposition, IConstant>,
    kClass<CFilterCascadeGainResponse, IFunction>,
    kClass<CBiquadGain, IFunction>,
    kClass<CBiquadPhaseShift, IFunction>,
    kClass<CTodBFunction, IFunction>,
    kClass<CSweptValues, IFunction>,
    kClass<CSweptCurvesFunction, IBinaryFunction>,
    kClass<CMonoQuadGain, IFunction>,
    kClass<CMonoQuadPhaseShift, IFunction>);
// clang-format on

bool RegisterAll()
{
    for (const SRegistration& registration : kRegistrations)
        *registration.registered = registration.registerFactory();
    return true;
}

[[maybe_unused]] const bool kRegisteredAtLoad = RegisterAll();

}  // namespace

std::span<const SRegistration> GetRegistrations()
{
    return kRegistrations;
}

}  // namespace Vireo::Runtime
