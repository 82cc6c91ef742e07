#pragma once

#include "Vireo/DataModel/Descriptors/ObjectInfo.h"

namespace Vireo::DataModel::Objects {

class IConstStringInfo : public virtual IConstObjectInfo {
public:
    /// Never null.
    virtual const char* GetDefaultValue() const = 0;
};

class CStringInfo : public CObjectInfo, public IConstStringInfo {
public:
    using CObjectInfo::CObjectInfo;
    using CObjectInfo::CopyFrom;

    const char* GetDefaultValue() const override { return mDefault.GetText(); }

    void SetDefaultValue(const char* iText)
    {
        mDefault = iText;
        NotifyChanged();
    }

    /// Takes the default text too, and notifies once.
    void CopyFrom(const IConstStringInfo& iSource)
    {
        mDefault = iSource.GetDefaultValue();
        CObjectInfo::CopyFrom(iSource);
    }

private:
    Core::CCharString mDefault;
};

}  // namespace Vireo::DataModel::Objects
