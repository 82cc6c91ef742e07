#pragma once

#include "Vireo/GUI/Native/WidgetDrawer.h"
#include "Vireo/GUI/Native/WidgetRoot.h"

namespace Vireo::GUI {

/// A control reports to its parent. The parent's widget sends these messages back to the control's own widget, under
/// these numbers and with the same parameters.
inline constexpr unsigned kReflectedBase = 0xBC00;
inline constexpr unsigned kReflectedNotify = 0xBC4E;
inline constexpr unsigned kReflectedCommand = 0xBD11;
inline constexpr unsigned kReflectedEditColor = 0xBD33;
inline constexpr unsigned kReflectedStaticColor = 0xBD38;

/// A widget on any window: invalidation, opacity, the cursor and the reflection of its controls' messages.
class CWidgetBase : public CWidgetRoot {
public:
    void SetEnabled(bool iEnabled) override;
    void SetOpacity(float iOpacity) override;
    bool IsTransparent() const override { return false; }

    /// Also while the widget is hidden, so that no offscreen goes stale.
    void InvalidateRect(const C2DRectangle& iArea) override;
    void Invalidate() override;
    void InvalidateSystemRect(const C2DRectangle& iArea, bool iIncludeChildren) override;

    Graphics::I2DDrawer& GetDrawer() override { return mDrawer; }
    const Graphics::I2DDrawer& GetConstDrawer() const override { return mDrawer; }
    void SetDrawBackground(bool) override {}
    void SetOffscreenType(EOffscreenType) override {}
    void SetUpdateOnInvalidate(bool iUpdate) override { mUpdateOnInvalidate = iUpdate; }

protected:
    CWidgetBase() = default;

    void Detach() override;
    EPreFilter PreFilterNativeEvent(INativeEvent& ioEvent) override;
    void NotifyNativeEvent(INativeEvent& ioEvent) override;
    void ApplyVisible(bool iVisible) override;

private:
    bool CanInvalidate() const { return IsCreated() && !IsDestroying(); }
    void PostUpdate();

    CWidgetDrawer mDrawer{*this};
    bool mUpdateOnInvalidate = false;
    bool mUpdatePending = false;
};

}  // namespace Vireo::GUI
