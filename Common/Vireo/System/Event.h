#pragma once

#include <memory>

namespace Vireo::System {

constexpr int kWaitForever = -1;

/// A signal between threads that stays set until it is reset. It starts unset.
class CEvent {
public:
    CEvent() : CEvent(EReset::kManual) {}
    virtual ~CEvent();

    bool Set();
    bool Reset();
    /// False only when the wait itself failed: a time-out is true as well.
    bool Wait(int iMs = kWaitForever);

protected:
    enum class EReset { kManual, kAutomatic };
    explicit CEvent(EReset iReset);

private:
    struct SNative;
    const std::unique_ptr<SNative> mNative;
};

/// An event that releases one waiter and resets itself.
class CWaitableEvent : public CEvent {
public:
    CWaitableEvent() : CEvent(EReset::kAutomatic) {}
};

}  // namespace Vireo::System
