#pragma once

#include "Vireo/DataModel/Descriptors/ObjectInfo.h"

namespace Vireo::DataModel::Objects {

/// How a filter or a plug-in presents itself. The comment is the product's description.
class IConstProductInfo : public virtual IConstObjectInfo {
public:
    virtual const char* GetVersion() const = 0;
    virtual const char* GetCopyright() const = 0;
};

/// Never changes. A text that was given as null stays null.
class CProductInfo : public IConstProductInfo {
public:
    CProductInfo(const char* iName, const char* iVersion, const char* iCopyright, const char* iDescription)
        : mName(iName), mVersion(iVersion), mCopyright(iCopyright), mDescription(iDescription)
    {}

    explicit CProductInfo(const IConstProductInfo& iSource)
        : CProductInfo(iSource.GetName(), iSource.GetVersion(), iSource.GetCopyright(), iSource.GetComment())
    {}

    const char* GetName() const override { return mName.Get(); }
    const char* GetComment() const override { return mDescription.Get(); }
    const char* GetVersion() const override { return mVersion.Get(); }
    const char* GetCopyright() const override { return mCopyright.Get(); }
    Core::IEventProvider& GetInfoChangedEventProvider() const override { return mChanged; }

private:
    CNullableText mName;
    CNullableText mVersion;
    CNullableText mCopyright;
    CNullableText mDescription;
    mutable Core::CEventProvider mChanged;
};

}  // namespace Vireo::DataModel::Objects
