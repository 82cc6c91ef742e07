/*
 * Copies a preset's values and its name, keeping a null name apart from an empty one, and counts
 * plain presets by scanning.
 */
#include "Vireo/Audio/DSP/LegacyPresets.h"

#include <algorithm>

namespace Vireo::Audio::DSP {

CLegacyPreset::CLegacyPreset(const IConstParamsValues& iValues, const char* iName, EPresetKind iKind)
    : mKind(iKind), mValues(iValues)
{
    if (iName)
        mName = iName;
}

int CLegacyPresets::GetPlainCount() const
{
    return static_cast<int>(std::ranges::count(mPresets, EPresetKind::kPlain, &CLegacyPreset::GetKind));
}

}  // namespace Vireo::Audio::DSP
