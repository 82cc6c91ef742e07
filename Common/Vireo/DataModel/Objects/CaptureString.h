#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::DataModel::Objects {

class CConstCaptureString : public TDescribedObject<IConstString, CStringInfo> {
public:
    explicit CConstCaptureString(const char* iText = "") : mText(iText) {}

    const char* GetValue() const override { return mText.GetText(); }

protected:
    void StoreText(const char* iText) { mText = iText; }

private:
    Core::CCharString mText;
};

class CCaptureString : public virtual IString, public TCapturable<CConstCaptureString> {
public:
    using TCapturable::TCapturable;

    /// Notifies only when the text differs.
    void SetValue(const char* iText) override;
    /// Does not notify. Every new text passes through here.
    virtual void StoreValue(const char* iText) { StoreText(iText); }
};

/// A list such as "left;center;right" that names the values of a parameter, from its minimum on.
class CParamTextEnumValueBuilderString : public CCaptureString {
public:
    /// The descriptor must live for as long as this string is written.
    explicit CParamTextEnumValueBuilderString(IParamInfo& ioTarget);

    void StoreValue(const char* iText) override;

private:
    IParamInfo& mTarget;
};

}  // namespace Vireo::DataModel::Objects
