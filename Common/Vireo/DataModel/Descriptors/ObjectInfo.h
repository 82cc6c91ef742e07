#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/Core/EventProvider.h"

namespace Vireo::DataModel {

/// What an object of the data model is called and what it is for.
/// The texts of parameter, curve, surface and product descriptors may be null: read them through Core::ViewOf.
class IConstObjectInfo {
public:
    virtual ~IConstObjectInfo() = default;
    virtual const char* GetName() const = 0;
    virtual const char* GetComment() const = 0;
    /// Raised when any field changes.
    virtual Core::IEventProvider& GetInfoChangedEventProvider() const = 0;
};

/// Text setters notify on every call, whether or not the text differs.
class IObjectInfo : public virtual IConstObjectInfo {
public:
    virtual void SetName(const char* iName) = 0;
    virtual void SetComment(const char* iComment) = 0;
};

/// A copy of a C text that keeps "no text" apart from the empty text.
class CNullableText {
public:
    CNullableText(const char* iText) : mText(iText), mIsNull(!iText) {}
    const char* Get() const { return mIsNull ? nullptr : mText.GetText(); }

private:
    Core::CCharString mText;
    bool mIsNull;
};

/// The name, comment and change event of every descriptor that can be edited. Texts come back as they were given.
class CBaseObjectInfo : public virtual IObjectInfo {
public:
    const char* GetName() const override { return mName.Get(); }
    const char* GetComment() const override { return mComment.Get(); }
    Core::IEventProvider& GetInfoChangedEventProvider() const override { return mChanged; }
    void SetName(const char* iName) override;
    void SetComment(const char* iComment) override;

    // The Store operations do not notify: they are for filling a descriptor before it is published.
    void StoreName(const char* iName) { mName = iName; }
    void StoreComment(const char* iComment) { mComment = iComment; }

protected:
    explicit CBaseObjectInfo(const char* iName = "") : mName(iName) {}
    CBaseObjectInfo(const CBaseObjectInfo&) = default;
    CBaseObjectInfo& operator=(const CBaseObjectInfo&) = default;

    void StoreNameAndComment(const IConstObjectInfo& iSource);
    void NotifyChanged() const { mChanged.Notify(); }

private:
    CNullableText mName;
    CNullableText mComment = "";
    mutable Core::CEventProvider mChanged;
};

/// A name and a comment, neither of which is ever null.
class CObjectInfo : public CBaseObjectInfo {
public:
    explicit CObjectInfo(const char* iName = "") : CBaseObjectInfo(iName) {}

    const char* GetName() const override;
    const char* GetComment() const override;
    /// Notifies once.
    virtual void CopyFrom(const IConstObjectInfo& iSource);
};

}  // namespace Vireo::DataModel
