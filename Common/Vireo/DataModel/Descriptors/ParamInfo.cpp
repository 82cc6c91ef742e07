#include "Vireo/DataModel/Descriptors/ParamInfo.h"

namespace Vireo::DataModel::Objects {

CParamInfo::CParamInfo(const char* iName, int iType, float iMax, std::unique_ptr<IParamValueToText> iConverter)
    : CBaseObjectInfo(iName), mType(iType), mMax(iMax)
{
    StoreConverter(std::move(iConverter));
}

CParamInfo::CParamInfo(const IConstParamInfo& iSource)
{
    CParamInfo::CopyFrom(iSource);
}

CParamInfo& CParamInfo::operator=(const CParamInfo& iSource)
{
    CopyFrom(iSource);
    return *this;
}

template <class TNumber>
void CParamInfo::SetNumber(TNumber& ioField, TNumber iValue)
{
    if (iValue == ioField)
        return;
    ioField = iValue;
    NotifyChanged();
}

void CParamInfo::SetType(int iType)
{
    SetNumber(mType, iType);
}

void CParamInfo::SetMin(float iMin)
{
    SetNumber(mMin, iMin);
}

void CParamInfo::SetDefault(float iDefault)
{
    SetNumber(mDefault, iDefault);
}

void CParamInfo::SetMax(float iMax)
{
    SetNumber(mMax, iMax);
}

void CParamInfo::SetUnit(const char* iUnit)
{
    StoreUnit(iUnit);
    NotifyChanged();
}

void CParamInfo::SetValueToText(Core::TOwnership<IParamValueToText> iConverter)
{
    StoreConverter(std::move(iConverter));
    NotifyChanged();
}

void CParamInfo::StoreConverter(Core::TOwnership<IParamValueToText> iConverter)
{
    if (iConverter)
        mConverter = std::move(iConverter);
    else
        mConverter = std::make_unique<CParamValueToText>(mType <= kIntegerParam ? kIntegerFormat : kFloatFormat);
}

void CParamInfo::CopyFrom(const IConstParamInfo& iSource)
{
    StoreNameAndComment(iSource);
    mType = iSource.GetType();
    mUnit = iSource.GetUnit();
    mMin = iSource.GetMin();
    mMax = iSource.GetMax();
    mDefault = iSource.GetDefault();
    StoreConverter(iSource.GetValueToText().Clone());
    NotifyChanged();
}

CParamInfo MakeParamInfo(const SParamDescription& iDescription)
{
    CParamInfo info(iDescription.name, iDescription.type, iDescription.max);
    info.StoreMin(iDescription.min);
    info.StoreDefault(iDescription.defaultValue);
    info.StoreUnit(iDescription.unit);
    if (iDescription.valueNames)
        info.SetValueToText(std::make_unique<CEnumToText>(0, iDescription.valueNames));
    else if (iDescription.format)
        info.SetValueToText(std::make_unique<CParamValueToText>(iDescription.format));
    return info;
}

float ClampToRange(float iValue, const IConstParamInfo& iInfo)
{
    if (iValue > iInfo.GetMax())
        return iInfo.GetMax();
    return iValue < iInfo.GetMin() ? iInfo.GetMin() : iValue;
}

float NormalizeValue(float iValue, const IConstParamInfo& iInfo)
{
    const float min = iInfo.GetMin();
    const float max = iInfo.GetMax();
    return max == min ? iValue - min : (iValue - min) / (max - min);
}

float DenormalizeValue(float iNormalized, const IConstParamInfo& iInfo)
{
    return iInfo.GetMin() + (iInfo.GetMax() - iInfo.GetMin()) * iNormalized;
}

}  // namespace Vireo::DataModel::Objects
