#pragma once

#include "Vireo/GUI/Interfaces/Widget.h"
#include "Vireo/GUI/Resources/Cursor.h"

namespace Vireo::GUI {

/// What a widget, native or light, keeps about the mouse. It starts without a cursor.
class CWidgetMouseState : public virtual IWidgetBase {
public:
    void SetAutoFocus(bool iAutoFocus) override { mAutoFocus = iAutoFocus; }
    bool IsAutoFocus() const override { return mAutoFocus; }
    void SetFocusOnClick(bool iFocusOnClick) override { mFocusOnClick = iFocusOnClick; }
    bool IsFocusOnClick() const override { return mFocusOnClick; }
    bool IsMouseOver() const override { return mMouseOver; }

    Core::IEventProvider& GetMouseOverChangedEventProvider() const override { return mMouseOverChanged; }
    Core::TIArgEventProvider<const C2DPoint&>& GetMouseHoverEventProvider() const override { return mMouseHover; }

    void SetCursor(const ICursor* iCursor) override { mCursor = iCursor ? iCursor->Clone() : nullptr; }
    const ICursor* GetCursor() const override { return mCursor.get(); }

protected:
    bool mMouseOver = false;
    std::unique_ptr<ICursor> mCursor;
    mutable Core::CEventProvider mMouseOverChanged;
    mutable Core::TArgEventProvider<const C2DPoint&> mMouseHover;

private:
    bool mAutoFocus = false;
    bool mFocusOnClick = true;
};

}  // namespace Vireo::GUI
