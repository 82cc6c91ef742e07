#pragma once

#include "Vireo/Core/Refresh.h"
#include "Vireo/Runtime/TypeInfo.h"
#include "Vireo/System/MTEventProvider.h"
#include "Vireo/System/TimerProvider.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

/// A MIDI control change: channel 1 to 16, controller and value 0 to 127, as the host sent them. Nothing checks them.
class IConstMIDICCMessage {
public:
    virtual ~IConstMIDICCMessage() = default;
    virtual int GetChannel() const = 0;
    virtual int GetController() const = 0;
    virtual int GetValue() const = 0;
    virtual Core::IEventProvider& GetEventProvider() const = 0;
};

class IMIDICCMessage : public IConstMIDICCMessage {
public:
    /// Each notifies when the value changes.
    virtual void SetChannel(int iChannel) = 0;
    virtual void SetController(int iController) = 0;
    virtual void SetValue(int iValue) = 0;
    /// Takes all three fields and notifies once; unless forced, an equal message changes nothing.
    virtual void Assign(const IConstMIDICCMessage& iSource, bool iForce) = 0;
};

/// Written by the host's MIDI calls and watched from the editor's threads, so its event is a locked one. Every
/// function: Any thread; takes no lock but its event's listener list, under which its listeners run on the writer's
/// thread.
class CMIDICCMessage : public IMIDICCMessage {
public:
    int GetChannel() const override { return mChannel; }
    int GetController() const override { return mController; }
    int GetValue() const override { return mValue; }
    Core::IEventProvider& GetEventProvider() const override { return mChanged; }

    void SetChannel(int iChannel) override { Set(mChannel, iChannel); }
    void SetController(int iController) override { Set(mController, iController); }
    void SetValue(int iValue) override { Set(mValue, iValue); }
    void Assign(const IConstMIDICCMessage& iSource, bool iForce) override;

private:
    void Set(std::atomic<int>& ioField, int iValue);

    std::atomic<int> mChannel = 0;
    std::atomic<int> mController = 0;
    std::atomic<int> mValue = 0;
    mutable System::CMTEventProvider mChanged;
};

/// Shows a message that changes on another thread. The source's event only sets a flag; the proxy's own event is
/// raised from its timer, at most once a period, on the timer provider's thread. Reads go to the source. Every
/// function: the timer provider's thread, but for its listener of the source, which runs on the source's and takes no
/// lock; takes no lock of its own.
class CConstMIDICCMessageTimerProxy : public IConstMIDICCMessage, public Core::IRefreshTime {
public:
    /// Both outlive the proxy, which is made and destroyed on the timer provider's thread.
    CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage& iSource, System::ITimerProvider& ioTimers);
    ~CConstMIDICCMessageTimerProxy() override;

    int GetChannel() const override { return mSource.GetChannel(); }
    int GetController() const override { return mSource.GetController(); }
    int GetValue() const override { return mSource.GetValue(); }
    Core::IEventProvider& GetEventProvider() const override { return mChanged; }

    void SetRefreshTime(int iMs) override;
    int GetRefreshTime() const override { return mPeriodMs; }

private:
    void OnTimer();

    mutable Core::CEventProvider mChanged;
    System::ITimerProvider& mTimers;
    const IConstMIDICCMessage& mSource;
    std::atomic<bool> mSourceChanged = false;
    Core::CConnection mSourceConnection;
    System::CScopedTimer mTimer;
    int mPeriodMs = Core::kDefaultRefreshTimeMs;
};

}  // namespace Vireo::Audio::Plugin

namespace Vireo::Runtime {

template <>
inline constexpr const char* kTypeId<Audio::Plugin::IConstMIDICCMessage> = "{5A7B21E4-3C0D-4E8B-9F52-1D6C84A3B07E}";

}  // namespace Vireo::Runtime
