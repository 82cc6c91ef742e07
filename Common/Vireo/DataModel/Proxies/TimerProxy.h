#pragma once

#include "Vireo/DataModel/CurveFactory.h"
#include "Vireo/DataModel/Proxies/CaptureObjectProxy.h"
#include "Vireo/DataModel/RefreshTimer.h"

namespace Vireo::DataModel {

template <class TConstObject>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<TConstObject>,
                                       public virtual Core::IRefreshTime {};

template <class TConstObject, class TObject>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TConstObject>,
                                  public virtual TICaptureObjectProxy<TConstObject, TObject> {};

/// Shows a source whose thread must not be held up by listeners. The source's events only set flags; each tick, on the
/// timer provider's thread, reports what they say: a begin, then at most one change of value, then an end.
/// A source on another thread must have event providers that can be connected to from this one.
///
/// Every function: the timer provider's thread; takes no lock of its own (the flags are atomic). Its listeners of the
/// source run on the source's thread and take no lock; a tick takes what FetchValue and the proxy's listeners take.
class CTimerProxy : public CProxyEvents, public CRefreshTimer, public virtual IProxyValueUpdate {
public:
    void UpdateValue() override;

    bool IsPaused() const { return mPaused; }
    /// What happens during a pause is reported by the first tick after it.
    void SetPaused(bool iPaused) { mPaused = iPaused; }

protected:
    CTimerProxy(Core::IEventProvider& ioSourceChanged, const Core::IConstCapture& iSourceCapture,
                System::ITimerProvider& ioTimers);

    void OnTimer() override;
    /// Runs before a change is announced.
    virtual void FetchValue() {}
    /// Whether the source has changed since the last call.
    bool TakeChange() { return mSourceChanged.exchange(false); }

private:
    std::atomic<bool> mSourceChanged = false;
    bool mPaused = false;
    Core::CConnections mSourceConnections;
};

namespace Objects {

/// Reads the source whenever it is asked, so the source's GetValue must be safe on the proxy's thread. Takes what the
/// source's GetValue takes.
class CConstCaptureParamTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstParam>, public CTimerProxy {
public:
    CConstCaptureParamTimerProxy(const IConstParam& iSource, System::ITimerProvider& ioTimers);

    float GetValue() const override { return mSource.GetValue(); }
    const IConstParamInfo& GetInfo() const override { return mSource.GetInfo(); }

private:
    const IConstParam& mSource;
};

/// Writes go straight to the source, on the caller's thread, and are announced at once; they take what the source's
/// setter and gestures take.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<IConstParam, IParam>,
                                public CConstCaptureParamTimerProxy {
public:
    CCaptureParamTimerProxy(IParam& ioSource, System::ITimerProvider& ioTimers);

    void SetValue(float iValue) override;
    void BeginCapture() override;
    void EndCapture() override;

private:
    IParam& mWritableSource;
};

/// Keeps a copy of the factory's curve, renewed at most once a tick. A tick takes what the factory's CreateCurve takes
/// (for the core's output curves, the core's curve lock).
class CConstCaptureCurveTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCurve>, public CTimerProxy {
public:
    CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory& iSource, System::ITimerProvider& ioTimers);

    const Math::IFunction& GetValue() const override { return *mCurve; }
    const IConstCurveInfo& GetInfo() const override { return mSource.GetCurveInfo(); }

protected:
    void FetchValue() override { mCurve = mSource.CreateCurve(); }
    void StoreCurve(const Math::IFunction& iCurve) { mCurve = iCurve.Clone(); }

private:
    const IConstCaptureCurveFactory& mSource;
    std::unique_ptr<const Math::IFunction> mCurve;
};

class CCaptureCurveTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCurve, ICurve>,
                                public CConstCaptureCurveTimerProxy {
public:
    CCaptureCurveTimerProxy(ICaptureCurveFactory& ioSource, System::ITimerProvider& ioTimers);

    void SetValue(const Math::IFunction& iCurve) override;
    void BeginCapture() override;
    void EndCapture() override;

private:
    ICaptureCurveFactory& mWritableSource;
};

}  // namespace Objects

}  // namespace Vireo::DataModel
