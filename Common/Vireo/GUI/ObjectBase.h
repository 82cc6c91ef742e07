#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/GUI/Interfaces/Object.h"

namespace Vireo::GUI {

/// The state and the events of every window and widget, native or light. The setters are the derived class's.
class CObjectBase : public virtual IObject {
public:
    CObjectBase() = default;
    CObjectBase(const CObjectBase&) = delete;
    CObjectBase& operator=(const CObjectBase&) = delete;

    bool IsVisible() const override { return mVisible; }
    bool IsEnabled() const override { return mEnabled; }
    float GetOpacity() const override { return mOpacity; }
    void MoveBy(const C2DPoint& iOffset) override { SetPosition(GetPosition() + iOffset); }

    Core::IEventProvider& GetVisibleChangedEventProvider() const override { return mVisibleChanged; }
    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }
    Core::IEventProvider& GetOpacityChangedEventProvider() const override { return mOpacityChanged; }
    Core::IEventProvider& GetFocusChangedEventProvider() const override { return mFocusChanged; }
    Core::IEventProvider& GetSizeChangedEventProvider() const override { return mSizeChanged; }
    Core::TIArgEventProvider<const IEvent&>& GetEventProvider() const override { return mEventHandled; }

    /// Any target or listener may delete the object: whoever goes on after calling one asks this first.
    Core::CLifetimeWatch WatchLifetime() const { return mLifetime.Watch(); }

protected:
    bool mVisible = true;
    bool mEnabled = true;
    float mOpacity = 1;

    mutable Core::CEventProvider mVisibleChanged;
    mutable Core::CEventProvider mEnabledChanged;
    mutable Core::CEventProvider mOpacityChanged;
    mutable Core::CEventProvider mFocusChanged;
    mutable Core::CEventProvider mSizeChanged;
    mutable Core::TArgEventProvider<const IEvent&> mEventHandled;

private:
    Core::CLifetime mLifetime;
};

}  // namespace Vireo::GUI
