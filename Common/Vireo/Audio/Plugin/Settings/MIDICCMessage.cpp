/*
 * Stores a MIDI control change and carries news of it across threads: a write raises the message's
 * event, the proxy's listener only sets a flag, and the timer turns that flag into the proxy's own
 * event.
 */
#include "Vireo/Audio/Plugin/Settings/MIDICCMessage.h"

namespace Vireo::Audio::Plugin {

void CMIDICCMessage::Set(std::atomic<int>& ioField, int iValue)
{
    if (ioField.exchange(iValue) != iValue)
        mChanged.Notify();
}

void CMIDICCMessage::Assign(const IConstMIDICCMessage& iSource, bool iForce)
{
    const int value = iSource.GetValue();
    const int channel = iSource.GetChannel();
    const int controller = iSource.GetController();
    if (!iForce && value == mValue && channel == mChannel && controller == mController)
        return;
    mValue = value;
    mChannel = channel;
    mController = controller;
    // Raised after all three fields are stored, so a listener finds the new message whole.
    mChanged.Notify();
}

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage& iSource,
                                                             System::ITimerProvider& ioTimers)
    : mTimers(ioTimers), mSource(iSource), mTimer([this] { OnTimer(); })
{
    mSourceConnection = mSource.GetEventProvider().Connect([this] { mSourceChanged = true; });
    mTimer.Start(mTimers, mPeriodMs);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    mSourceConnection.Disconnect();
    mTimer.Stop();
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int iMs)
{
    mPeriodMs = iMs;
    mTimer.Start(mTimers, mPeriodMs);
}

void CConstMIDICCMessageTimerProxy::OnTimer()
{
    // The flag is cleared before notifying, so a change arriving meanwhile is kept for the next
    // tick.
    if (mSourceChanged.exchange(false))
        mChanged.Notify();
}

}  // namespace Vireo::Audio::Plugin
