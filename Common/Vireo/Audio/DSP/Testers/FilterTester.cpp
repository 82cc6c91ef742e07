/*
 * Hands the init values or their defaults to the derived tester first, and only then applies the
 * input parameters' defaults.
 */
#include "Vireo/Audio/DSP/Testers/FilterTester.h"

namespace Vireo::Audio::DSP::Testers {

void CBaseFilterTester::Initialize(const IConstParamsValues* iInitValues)
{
    const CParamsValues defaults = GetDefaultValues(GetConstInitParamsInfo());
    OnInitialize(iInitValues ? *iInitValues : defaults);
    SetInputParamsValues(GetDefaultValues(GetConstInputParamsInfo()));
}

}  // namespace Vireo::Audio::DSP::Testers
