#pragma once

#include "Vireo/Core/Connection.h"
#include "Vireo/Core/Refresh.h"
#include "Vireo/Core/Value.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"

namespace Vireo::DataModel::GUIWidgets {

namespace PushableWidget {
/// What a button, switch, knob or text control shows; the slot of its picture or colour.
enum EStateValue { kDisabled, kNormal, kFocused, kHover, kPushed };
inline constexpr int kStatesCount = 5;
}  // namespace PushableWidget

namespace InactiveWidget {
enum EStateValue { kInactive, kActive };
}  // namespace InactiveWidget

/// The look of one light widget, from its own state and a pushed flag that its handlers set during a gesture.
/// Disabled wins over pushed, pushed over the mouse, and the mouse over the focus.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue>, public virtual Core::IUpdate {
public:
    /// The widget must outlive this.
    explicit CPushableWidgetState(const GUI::ILightWidget& iWidget);

    void SetPushed(bool iPushed);
    bool IsPushed() const { return mPushed; }
    void Update() override;

private:
    const GUI::ILightWidget& mWidget;
    bool mPushed = false;
    Core::CConnection mOnWidgetState;
};

/// Whether a read-only widget is enabled: the strip that a meter shows.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue>, public virtual Core::IUpdate {
public:
    explicit CInactiveWidgetState(const GUI::ILightWidget& iWidget);

    void Update() override;

private:
    const GUI::ILightWidget& mWidget;
    Core::CConnection mOnWidgetState;
};

}  // namespace Vireo::DataModel::GUIWidgets
