#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/DataModel/Proxies/CaptureObjectProxy.h"
#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/ThreadInvoker.h"

#include <optional>

namespace Vireo::DataModel {

/// A private copy of a value of the type T: a function, a number or a text.
///
/// kComparable is what decides how a proxy treats the value. Numbers and texts are compared, so that only a real
/// change crosses the threads and a write is announced at once. Functions cannot be compared: every copy of one
/// counts as a change, and a write is announced only when the source's change comes back.
template <class T>
class TValueHolder {
public:
    using Function = std::remove_cvref_t<T>;
    static constexpr bool kComparable = false;

    explicit TValueHolder(T iFunction) : mFunction(iFunction.Clone()) {}
    T Get() const { return *mFunction; }

private:
    std::unique_ptr<Function> mFunction;
};

template <>
class TValueHolder<float> {
public:
    static constexpr bool kComparable = true;

    explicit TValueHolder(float iValue) : mValue(iValue) {}
    float Get() const { return mValue; }
    bool operator==(const TValueHolder&) const = default;

private:
    float mValue;
};

template <>
class TValueHolder<const char*> {
public:
    static constexpr bool kComparable = true;

    explicit TValueHolder(const char* iText) : mText(iText) {}
    const char* Get() const { return mText.GetText(); }
    bool operator==(const TValueHolder&) const = default;

private:
    Core::CCharString mText;
};

/// False whenever the values cannot be compared.
template <class T>
bool IsSameValue(const TValueHolder<T>& iLeft, const TValueHolder<T>& iRight)
{
    if constexpr (TValueHolder<T>::kComparable)
        return iLeft == iRight;
    else
        return false;
}

/// Shows an object that lives on another thread. Reads come from a copy and never wait. Changes of the source are
/// posted to the proxy's thread, which takes over only the latest; changes of its descriptor are not carried across.
/// Construction and destruction take place on the proxy's thread and wait for the source's.
///
/// Every function: the proxy's thread; takes the proxy lock (mLock), a leaf, and nothing under it. Calls that wait for
/// the source's thread hold no lock of the proxy meanwhile; the source's events reach it on the source's thread, or
/// whichever raises them, and take the proxy lock there, inside whatever the source's setter holds.
template <class T, class TInfo>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<TIConstCaptureObject<T, TInfo>>,
                                  public CProxyEvents {
public:
    /// The proxy's thread; waits while the source's thread connects to the source, which takes its listener lists.
    TConstCaptureValueMTProxy(const TIConstCaptureObject<T, TInfo>& iSource, System::IThreadInvoker& ioProxyThread,
                              System::IThreadInvoker& ioSourceThread);
    /// The proxy's thread; waits while the source's thread lets go of the source.
    ~TConstCaptureValueMTProxy() override;

    /// The proxy's thread, which alone replaces the copy; takes no lock.
    T GetValue() const override { return mCurrent->Get(); }
    const TInfo& GetInfo() const override { return mSource.GetInfo(); }
    /// The proxy's thread; takes the proxy lock, then, after it, what the listeners take.
    void UpdateValue() override;

protected:
    System::IThreadInvoker& GetSourceThread() const { return mSourceThread; }
    /// Shows a value ahead of the source. True if it differs from the one shown so far. The proxy's thread; takes the
    /// proxy lock.
    bool StoreCurrent(T iValue);

private:
    void RunOnSourceThreadOrHere(const std::function<void()>& iWork);
    void ConnectSource();
    void OnSourceCaptureChanged();
    /// The thread that changed the source; takes the proxy lock, then the proxy thread's invoker's locks to post.
    void OnSourceValueChanged();
    bool StorePending(TValueHolder<T> iValue);
    bool TakePending();

    const TIConstCaptureObject<T, TInfo>& mSource;
    System::IThreadInvoker& mProxyThread;
    System::IThreadInvoker& mSourceThread;

    /// The proxy lock. Guards the pending value, and the current one against the source's thread, which compares with
    /// it.
    System::CCriticalSection mLock;
    std::optional<TValueHolder<T>> mCurrent;
    std::optional<TValueHolder<T>> mPending;
    std::atomic<bool> mUpdatePosted = false;

    Core::CConnections mSourceConnections;
    Core::CLifetime mLifetime;
};

/// Writes and gestures wait until the source's thread has run them. A new number or text is announced at once, and
/// again if the source keeps another; a function is announced when it comes back from the source (see TValueHolder).
template <class T, class TInfo>
class TCaptureValueMTProxy
    : public virtual TICaptureObjectProxy<TIConstCaptureObject<T, TInfo>, TICaptureObject<T, TInfo>>,
      public TConstCaptureValueMTProxy<T, TInfo> {
public:
    TCaptureValueMTProxy(TICaptureObject<T, TInfo>& ioSource, System::IThreadInvoker& ioProxyThread,
                         System::IThreadInvoker& ioSourceThread);

    /// The proxy's thread; takes the proxy lock, lets it go, then waits while the source's thread runs the source's
    /// SetValue and what that takes.
    void SetValue(T iValue) override;
    /// The proxy's thread; takes no lock of the proxy, and waits while the source's thread runs the gesture.
    void BeginCapture() override;
    /// As BeginCapture.
    void EndCapture() override;

private:
    static constexpr bool kAnnouncesOwnWrites = TValueHolder<T>::kComparable;

    TICaptureObject<T, TInfo>& mWritableSource;
};

template <class TFunction, class TInfo>
using TConstObjectMTProxy = TConstCaptureValueMTProxy<const TFunction&, TInfo>;
template <class TFunction, class TInfo>
using TObjectMTProxy = TCaptureValueMTProxy<const TFunction&, TInfo>;

/// The proxy for an interface, as in TMTProxyOf<IParam> and TConstMTProxyOf<IConstCurve>.
template <class TObject>
using TConstMTProxyOf = TConstCaptureValueMTProxy<typename TObject::Value, typename TObject::Info>;
template <class TObject>
using TMTProxyOf = TCaptureValueMTProxy<typename TObject::Value, typename TObject::Info>;

extern template class TConstCaptureValueMTProxy<float, Objects::IConstParamInfo>;
extern template class TConstCaptureValueMTProxy<const char*, Objects::IConstStringInfo>;
extern template class TConstCaptureValueMTProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
extern template class TConstCaptureValueMTProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
extern template class TCaptureValueMTProxy<float, Objects::IConstParamInfo>;
extern template class TCaptureValueMTProxy<const char*, Objects::IConstStringInfo>;
extern template class TCaptureValueMTProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
extern template class TCaptureValueMTProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

}  // namespace Vireo::DataModel
