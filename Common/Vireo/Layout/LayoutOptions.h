#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/Layout/Align.h"

#include <optional>

namespace Vireo::Layout {

using Core::Align::EHAlign;
using Core::Align::EVAlign;

/// How a group places one of its children.
class ILayoutOptions {
public:
    virtual ~ILayoutOptions() = default;

    virtual void SetVAlign(EVAlign iAlign) = 0;
    virtual void SetHAlign(EHAlign iAlign) = 0;
    /// A fixed offset from the group's origin, in place of the alignment. Once set, it stays.
    virtual void SetHPosition(int iPosition) = 0;
    virtual void SetVPosition(int iPosition) = 0;
    /// A share of the group's size inside its margins; negative for none.
    virtual void SetRelativeWidth(float iShare) = 0;
    /// In a table, a share of the row's height.
    virtual void SetRelativeHeight(float iShare) = 0;
    /// The child's weight when a row or a column shares out its free space; 0 is rigid.
    virtual void SetFlex(float iFlex) = 0;

    virtual EVAlign GetVAlign() const = 0;
    virtual EHAlign GetHAlign() const = 0;
    virtual std::optional<int> GetHPosition() const = 0;
    virtual std::optional<int> GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;

    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
};

/// Starts centred and rigid.
class CLayoutOptions final : public ILayoutOptions {
public:
    void SetVAlign(EVAlign iAlign) override;
    void SetHAlign(EHAlign iAlign) override;
    void SetHPosition(int iPosition) override;
    void SetVPosition(int iPosition) override;
    void SetRelativeWidth(float iShare) override;
    void SetRelativeHeight(float iShare) override;
    void SetFlex(float iFlex) override;

    EVAlign GetVAlign() const override { return mVAlign; }
    EHAlign GetHAlign() const override { return mHAlign; }
    std::optional<int> GetHPosition() const override { return mHPosition; }
    std::optional<int> GetVPosition() const override { return mVPosition; }
    float GetRelativeWidth() const override { return mRelativeWidth; }
    float GetRelativeHeight() const override { return mRelativeHeight; }
    float GetFlex() const override { return mFlex; }

    Core::IEventProvider& GetChangedEventProvider() const override { return mChanged; }

private:
    void Change(auto& ioOption, auto iValue);

    EHAlign mHAlign = EHAlign::kCenter;
    EVAlign mVAlign = EVAlign::kCenter;
    std::optional<int> mHPosition;
    std::optional<int> mVPosition;
    float mRelativeWidth = -1;
    float mRelativeHeight = -1;
    float mFlex = 0;
    mutable Core::CEventProvider mChanged;
};

}  // namespace Vireo::Layout
