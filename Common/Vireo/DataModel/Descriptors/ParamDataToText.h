#pragma once

#include "Vireo/DataModel/Descriptors/ParamInfo.h"

namespace Vireo::DataModel::Objects {

/// A converter whose template may also name the fields of a descriptor: "{name}", "{unit}", "{comment}", "{min}",
/// "{max}", "{default}", and "{text_value}" for what the descriptor's own converter makes of the value.
class CParamDataToText : public CParamValueToText {
public:
    CParamDataToText() : CParamValueToText("%.1f", "{text_value} {unit}") {}
    /// Copies the options but not the descriptor.
    CParamDataToText(const CParamDataToText& iOther) : CParamValueToText(iOther) {}
    CParamDataToText& operator=(const CParamDataToText&) = delete;

    /// Takes a copy, which does not follow later changes, and raises the text-changed event.
    void SetParamInfo(const IConstParamInfo& iInfo);
    const IConstParamInfo& GetParamInfo() const { return mInfo; }

    std::unique_ptr<IParamValueToText> Clone() const override;

protected:
    std::optional<Core::CCharString> ExpandPlaceholder(std::string_view iName, float iValue) const override;

private:
    CParamInfo mInfo;
};

}  // namespace Vireo::DataModel::Objects
