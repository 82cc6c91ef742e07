#include "Vireo/Audio/Plugin/Core/Presets.h"

#include "Vireo/Audio/Plugin/Core/PluginInternals.h"
#include "Vireo/Core/Random.h"
#include "Vireo/Serialization/Items.h"

#include <algorithm>

namespace Vireo::Audio::Plugin {

namespace {

Core::CCharString PresetItemName(int iIndex)
{
    return Serialization::MakeItemName("Preset", iIndex);
}

const DSP::ILegacyPreset* FindLegacyPreset(CAudioPluginInternalsBase* ioCore, int iIndex)
{
    const DSP::IFilter* filter = ioCore ? ioCore->GetFilter() : nullptr;
    if (!filter || iIndex < 0 || iIndex >= filter->GetLegacyPresets().GetCount())
        return nullptr;
    return &filter->GetLegacyPresets().GetPreset(iIndex);
}

}  // namespace

const char* CAudioPluginXMLPreset::GetName()
{
    if (!mCore)
        return "";
    CProgramNameDeSerializer reader;
    if (mCore->GetPresetsDocument().ReadObject(PresetItemName(mIndex), reader))
        mName = reader.GetName();
    return mName.GetText();
}

void CAudioPluginXMLPreset::Apply()
{
    if (mCore)
        mCore->GetPresetsDocument().ReadObject(PresetItemName(mIndex), *mCore);
}

const char* CAudioPluginLegacyPreset::GetName()
{
    const DSP::ILegacyPreset* preset = FindLegacyPreset(mCore, mIndex);
    return preset && preset->GetName() ? preset->GetName() : "";
}

void CAudioPluginLegacyPreset::Apply()
{
    const DSP::ILegacyPreset* preset = FindLegacyPreset(mCore, mIndex);
    if (!preset)
        return;
    // Its name belongs to its values.
    const CParamsApplication::CScope applying(mCore->GetParamsApplication());
    if (IParams* params = mCore->GetConnections().GetInputParams(); params && params->GetCount() > 0) {
        (*params)[0].SetValue(0);
        const DSP::IConstParamsValues& values = preset->GetValues();
        switch (preset->GetKind()) {
        case DSP::EPresetKind::kPlain:
            for (int index = 1; index < params->GetCount(); ++index)
                (*params)[index].SetValue(values.GetValueAt(index - 1));
            break;
        case DSP::EPresetKind::kRandom:
            // The framework's own generator: the same range on every platform, and a new series at every use.
            Core::InitRandomSeed();
            for (int index = 1; index < params->GetCount(); ++index) {
                if (values.GetValueAt(index - 1) == 0)
                    continue;
                DataModel::IParam& param = (*params)[index];
                const float min = param.GetInfo().GetMin();
                const float max = param.GetInfo().GetMax();
                // At the top of the generator's range the float arithmetic can land one step above the maximum.
                param.SetValue(std::clamp(Core::RandomFloat(min, max), std::min(min, max), std::max(min, max)));
            }
            break;
        }
    }
    mCore->SetProgramName(Core::ViewOf(preset->GetName()));
}

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase& ioCore)
{
    Serialization::CXmlDataObject& bank = ioCore.GetPresetsDocument();
    int count = 0;
    bank.ReadInt("PresetCount", count);
    // Every entry takes more than one character of the bank, which bounds the search whatever the count says. A gap
    // keeps its place, so that each entry keeps its index; what lies past the last entry is no preset.
    Core::CCharString text;
    bank.SaveToString(text);
    const int searched = std::min(count, text.GetLength());
    int listed = 0;
    for (int index = 0; index < searched; ++index) {
        if (bank.HasItem(PresetItemName(index)))
            listed = index + 1;
    }
    for (int index = 0; index < listed; ++index)
        Emplace(&ioCore, index);
}

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase& ioCore)
{
    const DSP::IFilter* filter = ioCore.GetFilter();
    const int count = filter ? filter->GetLegacyPresets().GetCount() : 0;
    for (int index = 0; index < count; ++index)
        Emplace(&ioCore, index);
}

}  // namespace Vireo::Audio::Plugin
