/*
 * Mirrors values and captures between two parameters. Start follows both ways, and a change on
 * either side runs through Synchronize, which maps it to the other side while mSynchronizing
 * blocks the echo. The values remembered after each transfer are the base for the next difference
 * in diff mode. Both ends must be set before anything is followed or mapped.
 */
#include "Vireo/DataModel/Links/CaptureParamConnection.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/DataModel/Links/ParamMapping.h"

#include <cmath>

namespace Vireo::DataModel::Objects {

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Called directly, so the captures end and the listeners go without an enabled change being
    // notified.
    Stop();
}

void CCaptureParamConnection::SetParam1(IParam* ioParam)
{
    // The swap runs after Stop, which needs the old parameter to release it.
    Reconfigure([&] { mFirst.param = ioParam; });
}

void CCaptureParamConnection::SetParam2(IParam* ioParam)
{
    Reconfigure([&] { mSecond.param = ioParam; });
}

void CCaptureParamConnection::Disconnect()
{
    SetParam1(nullptr);
    SetParam2(nullptr);
}

void CCaptureParamConnection::SetResponseCurve(int iCode)
{
    mResponse = Math::GetResponseCurveFunctions(iCode);
    Synchronize(EWay::kForward);
}

void CCaptureParamConnection::SetNormalized(bool iNormalized)
{
    if (std::exchange(mNormalized, iNormalized) != iNormalized)
        Synchronize(EWay::kForward);
}

void CCaptureParamConnection::SetDiffMode(bool iDiffMode)
{
    // Turning the mode on keeps the present distance between the two values; turning it off writes
    // the mapped value again.
    if (std::exchange(mDiffMode, iDiffMode) && !iDiffMode)
        Synchronize(EWay::kForward);
}

void CCaptureParamConnection::Start()
{
    if (!HasBothEnds())
        return;
    Follow(EWay::kForward);
    Follow(EWay::kBack);
    // Without this, diff mode would start from outdated values. With it, the first transfer adds a
    // difference of 0.
    RememberValues();
    Synchronize(EWay::kForward);
}

void CCaptureParamConnection::Stop()
{
    // Disconnected first, so that ending one side's capture is not echoed to the other.
    mConnections.Disconnect();
    for (SEnd* end : {&mSecond, &mFirst}) {
        if (end->held)
            Release(*end);
    }
}

void CCaptureParamConnection::Follow(EWay iWay)
{
    const IParam& from = *From(iWay).param;
    // Joins a gesture that was already under way when the connection started.
    if (from.IsCaptured())
        Hold(To(iWay));
    mConnections += from.GetValueChangedEventProvider().Connect([this, iWay] { Synchronize(iWay); });
    mConnections += from.GetBeginCaptureEventProvider().Connect([this, iWay] { Hold(To(iWay)); });
    mConnections += from.GetEndCaptureEventProvider().Connect([this, iWay] { Release(To(iWay)); });
}

void CCaptureParamConnection::Hold(SEnd& ioEnd)
{
    // The echo of a gesture must not make the connection the holder of the side on which it began.
    if (ioEnd.param->IsCaptured())
        return;
    ioEnd.held = true;
    ioEnd.param->BeginCapture();
}

void CCaptureParamConnection::Release(SEnd& ioEnd)
{
    if (std::exchange(ioEnd.held, false) || ioEnd.param->IsCaptured())
        ioEnd.param->EndCapture();
}

void CCaptureParamConnection::Synchronize(EWay iWay)
{
    // An echo is not sent back: rounding in the two mappings would nudge the value that the user has just set.
    if (!IsActive() || !HasBothEnds() || mSynchronizing)
        return;
    const Core::TScopedValue synchronizing(mSynchronizing, true);
    Transfer(iWay);
    // A listener to the write may have disconnected an end in the meantime.
    if (HasBothEnds())
        RememberValues();
}

void CCaptureParamConnection::Transfer(EWay iWay)
{
    const SEnd& from = From(iWay);
    const SEnd& to = To(iWay);
    const float mapped = Map(iWay, from.param->GetValue());
    if (mDiffMode) {
        // With a straight mapping, a move from 0.2 to 0.3 takes the other side from 0.7 to 0.8.
        // The constraint below does not apply in this mode.
        to.param->SetValue(to.param->GetValue() + (mapped - Map(iWay, from.last)));
        return;
    }
    to.param->SetValue(mapped);
    // If 0.37 is written and the other side keeps 0.4, this side is set to 0.4 mapped back. NaN
    // differs from every value, itself included, and is left out so that it does not force a write
    // back.
    if (mConstraint && HasBothEnds() && !std::isnan(mapped) && to.param->GetValue() != mapped)
        from.param->SetValue(Map(Opposite(iWay), to.param->GetValue()));
}

float CCaptureParamConnection::Map(EWay iWay, float iValue) const
{
    const SParamMapping mapping{mFirst.param->GetInfo(), mSecond.param->GetInfo(), mNormalized, IsReversed()};
    // The mapping is always set up from first to second; the way back uses the inverse curve with
    // it.
    return iWay == EWay::kForward ? mapping.Map(iValue, *mResponse.curve) : mapping.MapBack(iValue, *mResponse.inverse);
}

void CCaptureParamConnection::RememberValues()
{
    for (SEnd* end : {&mFirst, &mSecond})
        end->last = end->param->GetValue();
}

}  // namespace Vireo::DataModel::Objects
