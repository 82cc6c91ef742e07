#pragma once

#include "Vireo/DataModel/Descriptors/ParamInfo.h"

namespace Vireo::DataModel::Objects {

/// Describes a surface z = f(x, y).
class IConstSurfaceInfo : public virtual IConstObjectInfo {
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;

    const IConstParamInfo& GetConstXInfo() const { return GetXInfo(); }
    const IConstParamInfo& GetConstYInfo() const { return GetYInfo(); }
    const IConstParamInfo& GetConstZInfo() const { return GetZInfo(); }
};

/// A change of an axis is also a change of the whole.
class CSurfaceInfo : public CBaseObjectInfo, public IConstSurfaceInfo {
public:
    CSurfaceInfo()
    {
        for (const CParamInfo* axis : {&mX, &mY, &mZ})
            mAxisConnections += axis->GetInfoChangedEventProvider().Connect([this] { NotifyChanged(); });
    }
    CSurfaceInfo(const CSurfaceInfo&) = delete;
    CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;

    const IConstParamInfo& GetXInfo() const override { return mX; }
    const IConstParamInfo& GetYInfo() const override { return mY; }
    const IConstParamInfo& GetZInfo() const override { return mZ; }

    CParamInfo& GetMutableXInfo() { return mX; }
    CParamInfo& GetMutableYInfo() { return mY; }
    CParamInfo& GetMutableZInfo() { return mZ; }
    void SetXInfo(const IConstParamInfo& iInfo) { mX.CopyFrom(iInfo); }
    void SetYInfo(const IConstParamInfo& iInfo) { mY.CopyFrom(iInfo); }
    void SetZInfo(const IConstParamInfo& iInfo) { mZ.CopyFrom(iInfo); }

private:
    CParamInfo mX;
    CParamInfo mY;
    CParamInfo mZ;
    Core::CConnections mAxisConnections;
};

}  // namespace Vireo::DataModel::Objects
