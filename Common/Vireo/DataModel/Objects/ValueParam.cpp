/*
 * Computes a parameter's value at each read from a curve or surface and the parameters that feed
 * its axes; no result is stored. Each setter records a pointer and calls Follow, which relays the
 * source's value changes and merges its capture state. For a function, FollowAxis then copies the
 * value axis's descriptor. The sources are not owned, so each must be replaced or disconnected
 * before it goes away.
 */
#include "Vireo/DataModel/Objects/ValueParam.h"

#include "Vireo/Core/ScopeExit.h"

#include <algorithm>

namespace Vireo::DataModel::Objects {

float CValueParam::GetValue() const
{
    // During an evaluation a nested call can only set mReentered, not clear it, so the outer call
    // learns of a cycle. If A reads B and B reads A, the inner read of A gives the default, B
    // computes from it, and A discards that result for its own default.
    mReentered = mEvaluating;
    if (mReentered)
        return GetInfo().GetDefault();

    const Core::TScopedValue evaluating(mEvaluating, true);
    const std::optional<float> value = Evaluate();
    return value && !mReentered ? *value : GetInfo().GetDefault();
}

template <class TSource>
void CValueParam::Follow(ESource iRole, const TSource* iSource)
{
    Core::CConnections& connections = mSources[iRole].connections;
    connections.Disconnect();
    if (iSource) {
        connections += iSource->GetValueChangedEventProvider().Connect([this] { NotifyValueChanged(); });
        connections += iSource->GetBeginCaptureEventProvider().Connect([=, this] { SetSourceCaptured(iRole, true); });
        connections += iSource->GetEndCaptureEventProvider().Connect([=, this] { SetSourceCaptured(iRole, false); });
    }
    // A null source counts as released, so removing a source in mid-gesture does not leave its
    // flag set.
    SetSourceCaptured(iRole, iSource && iSource->IsCaptured());
}

void CValueParam::FollowAxis(const IConstObjectInfo& iFunctionInfo, const IConstParamInfo& iAxis)
{
    const auto copyAxis = [this, &iAxis] { GetMutableInfo().CopyFrom(iAxis); };
    copyAxis();
    // Kept with the function's connections, so the next Follow for that role drops this listener
    // too; it holds iAxis by reference.
    mSources[kFunction].connections += iFunctionInfo.GetInfoChangedEventProvider().Connect(copyAxis);
}

void CValueParam::SetSourceCaptured(ESource iRole, bool iCaptured)
{
    mSources[iRole].captured = iCaptured;
    // With the curve and X both held, the end of X's gesture leaves one flag set, and the
    // parameter stays captured.
    SetCaptured(std::ranges::any_of(mSources, &SSource::captured));
}

CCaptureCurveValueParam::CCaptureCurveValueParam(const IConstCurve* iCurve, const IConstParam* iX)
{
    SetSourceCurve(iCurve);
    SetXParam(iX);
}

void CCaptureCurveValueParam::SetSourceCurve(const IConstCurve* iCurve)
{
    mCurve = iCurve;
    Follow(kFunction, iCurve);
    // Without a curve the descriptor keeps the axis copied last, and with it the default.
    if (iCurve)
        FollowAxis(iCurve->GetInfo(), iCurve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::SetXParam(const IConstParam* iX)
{
    mX = iX;
    Follow(kX, iX);
}

void CCaptureCurveValueParam::Disconnect()
{
    SetSourceCurve(nullptr);
    SetXParam(nullptr);
}

std::optional<float> CCaptureCurveValueParam::Evaluate() const
{
    if (!mCurve || !mX)
        return std::nullopt;
    return mCurve->GetValue().Evaluate(mX->GetValue());
}

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(const IConstSurface* iSurface, const IConstParam* iX,
                                                     const IConstParam* iY)
{
    SetSourceSurface(iSurface);
    SetXParam(iX);
    SetYParam(iY);
}

void CCaptureSurfaceValueParam::SetSourceSurface(const IConstSurface* iSurface)
{
    mSurface = iSurface;
    Follow(kFunction, iSurface);
    if (iSurface)
        FollowAxis(iSurface->GetInfo(), iSurface->GetInfo().GetZInfo());
}

void CCaptureSurfaceValueParam::SetXParam(const IConstParam* iX)
{
    mX = iX;
    Follow(kX, iX);
}

void CCaptureSurfaceValueParam::SetYParam(const IConstParam* iY)
{
    mY = iY;
    Follow(kY, iY);
}

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSourceSurface(nullptr);
    SetXParam(nullptr);
    SetYParam(nullptr);
}

std::optional<float> CCaptureSurfaceValueParam::Evaluate() const
{
    // While the setters run one after another, a read in between gets the default, not a
    // half-connected result.
    if (!mSurface || !mX || !mY)
        return std::nullopt;
    return mSurface->GetValue().Evaluate(mX->GetValue(), mY->GetValue());
}

}  // namespace Vireo::DataModel::Objects
