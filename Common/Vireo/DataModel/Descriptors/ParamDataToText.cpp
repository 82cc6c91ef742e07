#include "Vireo/DataModel/Descriptors/ParamDataToText.h"

namespace Vireo::DataModel::Objects {

void CParamDataToText::SetParamInfo(const IConstParamInfo& iInfo)
{
    mInfo.CopyFrom(iInfo);
    NotifyTextChanged();
}

std::unique_ptr<IParamValueToText> CParamDataToText::Clone() const
{
    return std::make_unique<CParamDataToText>(*this);
}

std::optional<Core::CCharString> CParamDataToText::ExpandPlaceholder(std::string_view iName, float iValue) const
{
    if (iName == "text_value")
        return mInfo.GetValueToText().ValueToText(iValue);
    if (iName == "unit")
        return mInfo.GetUnit();
    if (iName == "name")
        return mInfo.GetName();
    if (iName == "comment")
        return mInfo.GetComment();
    if (iName == "min")
        return NumberToText(mInfo.GetMin());
    if (iName == "max")
        return NumberToText(mInfo.GetMax());
    if (iName == "default")
        return NumberToText(mInfo.GetDefault());
    return CParamValueToText::ExpandPlaceholder(iName, iValue);
}

}  // namespace Vireo::DataModel::Objects
