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

    /// The way a change travels. The options describe the forward way, from the first parameter to the second.
    enum class EWay { kForward, kBack };
    static EWay Opposite(EWay iWay) { return iWay == EWay::kForward ? EWay::kBack : EWay::kForward; }
    SEnd& From(EWay iWay) { return iWay == EWay::kForward ? mFirst : mSecond; }
    SEnd& To(EWay iWay) { return From(Opposite(iWay)); }

    void Start() override;
    void Stop() override;
    void OnReverseChanged() override { Synchronize(EWay::kForward); }

    /// Listens to the side that the way starts from.
    void Follow(EWay iWay);
    void Synchronize(EWay iWay);
    void Transfer(EWay iWay);
    /// A value of the side that the way starts from, in the terms of the other side.
    float Map(EWay iWay, float iValue) const;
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
