#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/Core/EventProvider.h"

#include <memory>
#include <optional>
#include <vector>

namespace Vireo::DataModel::Objects {

constexpr const char* kIntegerFormat = "%.0f";
constexpr const char* kFloatFormat = "%.2f";

/// Turns the value of a parameter into the text that the user sees.
class IParamValueToText {
public:
    virtual ~IParamValueToText() = default;
    virtual Core::CCharString ValueToText(float iValue) const = 0;
    virtual std::unique_ptr<IParamValueToText> Clone() const = 0;
};

/// Prints the number into a template, at "{value}". "{{" gives a brace, and unknown placeholders stay as they are.
class CParamValueToText : public IParamValueToText {
public:
    static constexpr int kAllDigits = -1;

    explicit CParamValueToText(const char* iFormat, const char* iTextTemplate = "{value}");

    Core::CCharString ValueToText(float iValue) const override;
    std::unique_ptr<IParamValueToText> Clone() const override;

    const char* GetFormat() const { return mFormat.GetText(); }

    void SetTextTemplate(const char* iTextTemplate);
    /// A printf format for one double; an empty one prints nothing. One that FormatNumber refuses prints as the format
    /// given to the constructor does.
    void SetFormat(const char* iFormat);
    /// Scales large and small positive numbers and appends the letter: 1500 shows as 1.50k.
    void SetUnitPrefix(bool iUnitPrefix);
    /// Less than 1 does not round.
    void SetSignificantDigits(int iDigits);

    /// Raised when an option really changes, so that shown texts are out of date.
    Core::IEventProvider& GetTextChangedEventProvider() const { return mTextChanged; }

protected:
    /// What stands for "{iName}", if the name is known.
    virtual std::optional<Core::CCharString> ExpandPlaceholder(std::string_view iName, float iValue) const;
    Core::CCharString NumberToText(float iValue) const;
    void NotifyTextChanged() const { mTextChanged.Notify(); }

private:
    template <class TOption>
    void SetOption(TOption& ioOption, TOption iValue);
    Core::CCharString PrintNumber(float iValue) const;

    Core::CCharString mTextTemplate;
    Core::CCharString mFormat;
    Core::CCharString mDefaultFormat;
    bool mUnitPrefix = false;
    int mSignificantDigits = kAllDigits;
    mutable Core::CEventProvider mTextChanged;
};

/// Shows whole values by name. Values without a name show as "Out Of Bounds".
class CEnumToText : public IParamValueToText {
public:
    /// The first name of a list such as "Off;On" stands for iStart.
    CEnumToText(int iStart, const char* iTexts) { SetTexts(iTexts, iStart); }

    void SetTexts(const char* iTexts, int iStart);

    Core::CCharString ValueToText(float iValue) const override;
    std::unique_ptr<IParamValueToText> Clone() const override;

private:
    std::vector<Core::CCharString> mTexts;
    int mStart = 0;
};

}  // namespace Vireo::DataModel::Objects
