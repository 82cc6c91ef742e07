#pragma once

#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Links/BaseLink.h"
#include "Vireo/DataModel/Reverse.h"
#include "Vireo/Math/ResponseCurves.h"

namespace Vireo::DataModel::Objects {

/// Keeps two parameters in step in both directions, gestures included. The options describe the way from the first to
/// the second, as those of a parameter link do; the way back is its inverse. Enabling it, or changing an option,
/// writes the second from the first.
class CCaptureParamConnection final : public CBaseLink, public CReverse {
public:
    CCaptureParamConnection() = default;
    ~CCaptureParamConnection() override;

    /// Either may be null.
    void SetParam1(IParam* ioParam);
    void SetParam2(IParam* ioParam);
    void Disconnect() override;

    /// By its Math::EParamValueCurve code.
    void SetResponseCurve(int iCode);
    void SetNormalized(bool iNormalized);
    void SetDiffMode(bool iDiffMode);
    bool IsDiffMode() const { return mDiffMode; }
    /// When one side keeps another value than it was given, the side that changed goes back to match it.
    void SetConstraint(bool iConstraint) { mConstraint = iConstraint; }

private:
    struct SEnd {
        IParam* param = nullptr;
        /// The value after the last synchronization.
        float last = 0;
        /// The connection has begun this side's capture.
        bool held = false;
    };

    void Start() override;
    void Stop() override;
    void OnReverseChanged() override { Synchronize(mFirst, mSecond); }

    void Follow(SEnd& ioFrom, SEnd& ioTo);
    void Synchronize(const SEnd& iFrom, const SEnd& iTo);
    void Transfer(const SEnd& iFrom, const SEnd& iTo) const;
    float MapFrom(const SEnd& iFrom, float iValue) const;
    void RememberValues();
    bool HasBothEnds() const { return mFirst.param && mSecond.param; }
    static void Hold(SEnd& ioEnd);
    static void Release(SEnd& ioEnd);

    SEnd mFirst;
    SEnd mSecond;
    Math::SResponseCurveFunctions mResponse = Math::GetResponseCurveFunctions(Math::kCurveLinear);
    bool mNormalized = false;
    bool mDiffMode = false;
    bool mConstraint = false;
    bool mSynchronizing = false;
    Core::CConnections mConnections;
};

}  // namespace Vireo::DataModel::Objects
