/*
 * Carries values and gestures between a source on one thread and a proxy on another. A source
 * change is copied into mPending on the thread that raised it, and a posted update moves it into
 * mCurrent on the proxy's thread and notifies. Writes go the other way: mCurrent is replaced
 * first, then the source is set through its thread's invoker. mLock covers both copies where the
 * threads meet.
 */
#include "Vireo/DataModel/Proxies/MTProxy.h"

namespace Vireo::DataModel {

template <class T, class TInfo>
TConstCaptureValueMTProxy<T, TInfo>::TConstCaptureValueMTProxy(const TIConstCaptureObject<T, TInfo>& iSource,
                                                               System::IThreadInvoker& ioProxyThread,
                                                               System::IThreadInvoker& ioSourceThread)
    : mSource(iSource), mProxyThread(ioProxyThread), mSourceThread(ioSourceThread)
{
    RunOnSourceThreadOrHere([this] { ConnectSource(); });
}

template <class T, class TInfo>
TConstCaptureValueMTProxy<T, TInfo>::~TConstCaptureValueMTProxy()
{
    RunOnSourceThreadOrHere([this] { mSourceConnections.Disconnect(); });
}

template <class T, class TInfo>
void TConstCaptureValueMTProxy<T, TInfo>::RunOnSourceThreadOrHere(const std::function<void()>& iWork)
{
    // A thread that has ended no longer touches the source.
    if (!mSourceThread.Call(iWork))
        iWork();
}

template <class T, class TInfo>
void TConstCaptureValueMTProxy<T, TInfo>::ConnectSource()
{
    // Filled before the value listener exists, because StorePending dereferences mCurrent.
    mCurrent.emplace(mSource.GetValue());
    mSourceConnections = FollowCapture(mSource, [this] { OnSourceCaptureChanged(); });
    mSourceConnections += mSource.GetValueChangedEventProvider().Connect([this] { OnSourceValueChanged(); });
}

template <class T, class TInfo>
void TConstCaptureValueMTProxy<T, TInfo>::OnSourceCaptureChanged()
{
    // The flag is read when the posted work runs, not now: after a quick begin and end, both posts
    // may see false and the gesture passes unannounced.
    mProxyThread.Post(mLifetime.Guard([this] { SetCaptured(IsSourceCaptured()); }));
}

template <class T, class TInfo>
void TConstCaptureValueMTProxy<T, TInfo>::OnSourceValueChanged()
{
    // One queued update serves several changes. If the source goes through 0.2, 0.5 and 0.7 before
    // the proxy's thread runs, only the first posts, and the update finds 0.7.
    if (!StorePending(TValueHolder<T>(mSource.GetValue())) || mUpdatePosted.exchange(true))
        return;
    const auto update = [this] {
        // Cleared before the pending value is taken. Cleared afterwards, a change arriving in
        // between would be stored with no update posted for it.
        mUpdatePosted = false;
        UpdateValue();
    };
    // After a failed post the flag must drop, or later changes would wait for an update that is
    // not queued.
    if (!mProxyThread.Post(mLifetime.Guard(update)))
        mUpdatePosted = false;
}

template <class T, class TInfo>
bool TConstCaptureValueMTProxy<T, TInfo>::StorePending(TValueHolder<T> iValue)
{
    const Core::CAutoLock lock(mLock);
    // A value equal to the current one still has to replace a pending one. With 0.5 shown and 0.8
    // pending, a return to 0.5 overwrites the 0.8, and TakePending then finds no change.
    if (!mPending && IsSameValue(iValue, *mCurrent))
        return false;
    mPending = std::move(iValue);
    return true;
}

template <class T, class TInfo>
bool TConstCaptureValueMTProxy<T, TInfo>::TakePending()
{
    // One step under the lock, or a source that returned to the old value in between would go unnoticed.
    const Core::CAutoLock lock(mLock);
    const bool changed = mPending && !IsSameValue(*mPending, *mCurrent);
    if (changed)
        mCurrent.swap(mPending);
    // Destroys the replaced copy after a swap, so a function reference obtained earlier from
    // GetValue ends here.
    mPending.reset();
    return changed;
}

template <class T, class TInfo>
void TConstCaptureValueMTProxy<T, TInfo>::UpdateValue()
{
    if (TakePending())
        NotifyValueChanged();
}

template <class T, class TInfo>
bool TConstCaptureValueMTProxy<T, TInfo>::StoreCurrent(T iValue)
{
    TValueHolder<T> value(iValue);
    // Compared without the lock, since only this thread replaces mCurrent; the swap needs it
    // because the source's thread reads mCurrent.
    if (IsSameValue(value, *mCurrent))
        return false;
    const Core::CAutoLock lock(mLock);
    std::swap(*mCurrent, value);
    return true;
}

template <class T, class TInfo>
TCaptureValueMTProxy<T, TInfo>::TCaptureValueMTProxy(TICaptureObject<T, TInfo>& ioSource,
                                                     System::IThreadInvoker& ioProxyThread,
                                                     System::IThreadInvoker& ioSourceThread)
    : TConstCaptureValueMTProxy<T, TInfo>(ioSource, ioProxyThread, ioSourceThread), mWritableSource(ioSource)
{}

template <class T, class TInfo>
void TCaptureValueMTProxy<T, TInfo>::SetValue(T iValue)
{
    // The argument may be the very copy that is about to be replaced.
    const TValueHolder<T> value(iValue);
    // Stored before the source is told, so that its echo compares equal. Writing 0.7 over 0.5 is
    // announced once; if the source settles on 0.6 instead, that differs from 0.7 and is announced
    // as well.
    const bool changed = this->StoreCurrent(value.Get());
    this->GetSourceThread().Call([&] { mWritableSource.SetValue(value.Get()); });
    // A function is announced by the source's change when it comes back through UpdateValue.
    if (changed && kAnnouncesOwnWrites)
        this->NotifyValueChanged();
}

template <class T, class TInfo>
void TCaptureValueMTProxy<T, TInfo>::BeginCapture()
{
    this->ForwardCapture(true, [this] { this->GetSourceThread().Call([this] { mWritableSource.BeginCapture(); }); });
}

template <class T, class TInfo>
void TCaptureValueMTProxy<T, TInfo>::EndCapture()
{
    this->ForwardCapture(false, [this] { this->GetSourceThread().Call([this] { mWritableSource.EndCapture(); }); });
}

// The members are defined only in this file, so a further pair of value and descriptor types needs
// a line here and its extern declaration in the header.
template class TConstCaptureValueMTProxy<float, Objects::IConstParamInfo>;
template class TConstCaptureValueMTProxy<const char*, Objects::IConstStringInfo>;
template class TConstCaptureValueMTProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
template class TConstCaptureValueMTProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
template class TCaptureValueMTProxy<float, Objects::IConstParamInfo>;
template class TCaptureValueMTProxy<const char*, Objects::IConstStringInfo>;
template class TCaptureValueMTProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
template class TCaptureValueMTProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

}  // namespace Vireo::DataModel
