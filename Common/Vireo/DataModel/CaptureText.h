#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::DataModel {

/// A text without a descriptor. Unlike a string object it notifies on every write, even of the same text.
class CCaptureText : public virtual ICaptureText, public TCapturable<CCaptureEvents> {
public:
    explicit CCaptureText(const char* iText = "") : mText(iText) {}

    const char* GetValue() const override { return mText.GetText(); }

    void SetValue(const char* iText) override
    {
        mText = iText;
        NotifyValueChanged();
    }

private:
    Core::CCharString mText;
};

}  // namespace Vireo::DataModel
