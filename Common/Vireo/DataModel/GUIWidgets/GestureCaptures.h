#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/Core/EventProvider.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace Vireo::DataModel::GUIWidgets {

/// What begins a gesture. Each holds at most one at a time. A momentary gesture (a wheel turn, a typed character)
/// begins and ends within one event.
enum class EGestureSource { kLeftButton, kRightButton, kKey, kMomentary, kDialog };

/// The captures that the gestures of one widget hold on its controls.
///
/// The mouse, the keys and a fine-edit dialog may each hold some of the controls at once: a control stays captured
/// while any of them holds it, so that no source ends another's gesture (releasing Shift ends no drag). Every gesture
/// that begins ends exactly once: by its own end, when the widget is disabled, or when this object dies.
class CGestureCaptures {
public:
    /// The controls, in the order of the bits of a mask, are not owned and must outlive this.
    CGestureCaptures(GUI::ILightWidget& ioWidget, std::initializer_list<Core::ICapture*> iControls);
    ~CGestureCaptures() { EndAll(); }
    CGestureCaptures(const CGestureCaptures&) = delete;
    CGestureCaptures& operator=(const CGestureCaptures&) = delete;

    static constexpr unsigned kAllControls = ~0u;

    /// Adds the controls of the mask to what the source holds.
    void Begin(EGestureSource iSource, unsigned iControls = kAllControls);
    /// Lets go of everything the source holds.
    void End(EGestureSource iSource);
    void EndAll();
    bool IsHeld(EGestureSource iSource) const { return mHeld[Index(iSource)] != 0; }

    /// Runs when the widget is disabled, just before every gesture is ended, for the handlers to drop their state.
    Core::CConnection OnCancelled(std::function<void()> iListener) { return mCancelled.Connect(std::move(iListener)); }

private:
    static std::size_t Index(EGestureSource iSource) { return static_cast<std::size_t>(iSource); }
    bool IsHeldByAny(std::size_t iControl) const;
    void OnEnabledChanged();

    GUI::ILightWidget& mWidget;
    std::vector<Core::ICapture*> mControls;
    std::array<unsigned, 5> mHeld{};
    Core::CEventProvider mCancelled;
    Core::CConnection mOnEnabledChanged;
};

}  // namespace Vireo::DataModel::GUIWidgets
