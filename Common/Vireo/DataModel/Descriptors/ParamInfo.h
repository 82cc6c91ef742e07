#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/DataModel/Descriptors/ObjectInfo.h"
#include "Vireo/DataModel/Descriptors/ParamValueToText.h"
#include "Vireo/Runtime/TypeInfo.h"

namespace Vireo::DataModel::Objects {

// The kinds of parameter. A descriptor stores whatever integer it is given.
constexpr int kBooleanParam = 0;
/// Enumerations too.
constexpr int kIntegerParam = 1;
constexpr int kFloatParam = 2;
/// Two positions, like a boolean, but shown with decimals.
constexpr int kTwoStateParam = 3;

/// Describes a number. Nothing enforces min <= default <= max.
class IConstParamInfo : public virtual IConstObjectInfo {
public:
    virtual int GetType() const = 0;
    /// May be null.
    virtual const char* GetUnit() const = 0;
    virtual const IParamValueToText& GetValueToText() const = 0;
    virtual float GetMin() const = 0;
    virtual float GetDefault() const = 0;
    virtual float GetMax() const = 0;
};

/// Numbers notify when they change; texts, the converter and CopyFrom always do, once.
class IParamInfo : public IConstParamInfo, public virtual IObjectInfo {
public:
    virtual void SetType(int iType) = 0;
    virtual void SetUnit(const char* iUnit) = 0;
    virtual void SetMin(float iMin) = 0;
    virtual void SetDefault(float iDefault) = 0;
    virtual void SetMax(float iMax) = 0;
    /// Null stands for the default converter of the present kind.
    virtual void SetValueToText(Core::TOwnership<IParamValueToText> iConverter) = 0;
    virtual void CopyFrom(const IConstParamInfo& iSource) = 0;
};

class CParamInfo : public CBaseObjectInfo, public IParamInfo {
public:
    CParamInfo() : CParamInfo("") {}
    /// Without a converter, booleans and integers show no decimals and the other kinds two.
    explicit CParamInfo(const char* iName, int iType = kFloatParam, float iMax = 0,
                        std::unique_ptr<IParamValueToText> iConverter = nullptr);
    explicit CParamInfo(const IConstParamInfo& iSource);
    CParamInfo(const CParamInfo& iSource) : CParamInfo(static_cast<const IConstParamInfo&>(iSource)) {}
    /// As CopyFrom.
    CParamInfo& operator=(const CParamInfo& iSource);

    int GetType() const override { return mType; }
    const char* GetUnit() const override { return mUnit.Get(); }
    const IParamValueToText& GetValueToText() const override { return *mConverter; }
    float GetMin() const override { return mMin; }
    float GetDefault() const override { return mDefault; }
    float GetMax() const override { return mMax; }

    void SetType(int iType) override;
    void SetUnit(const char* iUnit) override;
    void SetMin(float iMin) override;
    void SetDefault(float iDefault) override;
    void SetMax(float iMax) override;
    void SetValueToText(Core::TOwnership<IParamValueToText> iConverter) override;
    void CopyFrom(const IConstParamInfo& iSource) override;

    void StoreType(int iType) { mType = iType; }
    void StoreUnit(const char* iUnit) { mUnit = iUnit; }
    void StoreMin(float iMin) { mMin = iMin; }
    void StoreDefault(float iDefault) { mDefault = iDefault; }
    void StoreMax(float iMax) { mMax = iMax; }

private:
    template <class TNumber>
    void SetNumber(TNumber& ioField, TNumber iValue);
    void StoreConverter(Core::TOwnership<IParamValueToText> iConverter);

    int mType = kFloatParam;
    CNullableText mUnit = "";
    float mMin = 0;
    float mMax = 0;
    float mDefault = 0;
    Core::TOwnership<IParamValueToText> mConverter;
};

/// A parameter descriptor as a row of a table.
struct SParamDescription {
    const char* name = "";
    int type = kFloatParam;
    float min = 0;
    float max = 1;
    float defaultValue = 0;
    const char* unit = "";
    /// Names for the values from 0 on, as in "Off;On".
    const char* valueNames = nullptr;
    /// A number format, as in "%.1f", in place of the kind's own.
    const char* format = nullptr;
};

CParamInfo MakeParamInfo(const SParamDescription& iDescription);

/// The maximum is tested first, and NaN passes.
float ClampToRange(float iValue, const IConstParamInfo& iInfo);
/// Maps the range onto 0..1, without clamping. An empty range gives the distance from its minimum.
float NormalizeValue(float iValue, const IConstParamInfo& iInfo);
/// Maps 0..1 onto the range, without clamping.
float DenormalizeValue(float iNormalized, const IConstParamInfo& iInfo);

}  // namespace Vireo::DataModel::Objects

namespace Vireo::Runtime {

template <>
inline constexpr const char* kTypeId<DataModel::Objects::IConstParamInfo> = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";

}  // namespace Vireo::Runtime
