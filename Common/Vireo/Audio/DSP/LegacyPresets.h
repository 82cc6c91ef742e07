#pragma once

#include "Vireo/Audio/DSP/ParamsValues.h"

#include <optional>
#include <string>
#include <vector>

namespace Vireo::Audio::DSP {

enum class EPresetKind {
    /// Every parameter takes the preset's value.
    kPlain,
    /// A parameter whose value is not 0 is drawn at random from its range; the others stay as they are.
    kRandom,
};

/// A preset that is built into a filter. The presets are filled when the filter is built and only read afterwards.
/// Every function of this file: the owner's thread while they are filled, then any thread; takes no lock.
class ILegacyPreset {
public:
    virtual ~ILegacyPreset() = default;

    virtual EPresetKind GetKind() const = 0;
    /// May be null.
    virtual const char* GetName() const = 0;
    virtual const char* GetComment() const = 0;
    /// One for each input parameter.
    virtual const IConstParamsValues& GetValues() const = 0;
};

class ILegacyPresets {
public:
    virtual ~ILegacyPresets() = default;

    virtual int GetCount() const = 0;
    virtual int GetPlainCount() const = 0;
    /// iIndex is below the count.
    virtual const ILegacyPreset& GetPreset(int iIndex) const = 0;
};

class CLegacyPreset : public ILegacyPreset {
public:
    CLegacyPreset(const IConstParamsValues& iValues, const char* iName, EPresetKind iKind = EPresetKind::kPlain);

    EPresetKind GetKind() const override { return mKind; }
    const char* GetName() const override { return mName ? mName->c_str() : nullptr; }
    const char* GetComment() const override { return ""; }
    const IConstParamsValues& GetValues() const override { return mValues; }

private:
    EPresetKind mKind;
    std::optional<std::string> mName;
    CParamsValues mValues;
};

class CLegacyPresets : public ILegacyPresets {
public:
    explicit CLegacyPresets(std::vector<CLegacyPreset> iPresets = {}) : mPresets(std::move(iPresets)) {}

    int GetCount() const override { return static_cast<int>(mPresets.size()); }
    int GetPlainCount() const override;
    const ILegacyPreset& GetPreset(int iIndex) const override { return mPresets[iIndex]; }

private:
    std::vector<CLegacyPreset> mPresets;
};

}  // namespace Vireo::Audio::DSP
