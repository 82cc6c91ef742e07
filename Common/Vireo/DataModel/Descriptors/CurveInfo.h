#pragma once

#include "Vireo/DataModel/Descriptors/ParamInfo.h"
#include "Vireo/Math/Function.h"

namespace Vireo::DataModel::Objects {

/// Describes a curve y = f(x).
class IConstCurveInfo : public virtual IConstObjectInfo {
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    /// Valid until the descriptor next changes.
    virtual const Math::IFunction& GetDefaultCurve() const = 0;

    const IConstParamInfo& GetConstXInfo() const { return GetXInfo(); }
    const IConstParamInfo& GetConstYInfo() const { return GetYInfo(); }
};

/// A change of an axis is also a change of the whole.
class CCurveInfo : public CBaseObjectInfo, public IConstCurveInfo {
public:
    CCurveInfo();
    explicit CCurveInfo(const IConstCurveInfo& iSource);
    CCurveInfo(const CCurveInfo& iSource) : CCurveInfo(static_cast<const IConstCurveInfo&>(iSource)) {}
    /// As CopyFrom.
    CCurveInfo& operator=(const CCurveInfo& iSource);

    const IConstParamInfo& GetXInfo() const override { return mX; }
    const IConstParamInfo& GetYInfo() const override { return mY; }
    /// Unless one was set, the constant at the default of the y axis.
    const Math::IFunction& GetDefaultCurve() const override;

    CParamInfo& GetMutableXInfo() { return mX; }
    CParamInfo& GetMutableYInfo() { return mY; }
    void SetXInfo(const IConstParamInfo& iInfo) { mX.CopyFrom(iInfo); }
    void SetYInfo(const IConstParamInfo& iInfo) { mY.CopyFrom(iInfo); }
    /// Takes a copy, and does not notify.
    void SetDefaultCurve(const Math::IFunction& iCurve);
    /// Notifies once.
    void CopyFrom(const IConstCurveInfo& iSource);

private:
    void ListenToAxes();

    CParamInfo mX;
    CParamInfo mY;
    std::unique_ptr<const Math::IFunction> mDefaultCurve;
    mutable std::unique_ptr<const Math::IFunction> mConstantCurve;
    Core::CConnections mAxisConnections;
};

}  // namespace Vireo::DataModel::Objects
