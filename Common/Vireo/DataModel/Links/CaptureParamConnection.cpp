#include "Vireo/DataModel/Links/CaptureParamConnection.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/DataModel/Links/ParamMapping.h"

#include <cmath>

namespace Vireo::DataModel::Objects {

CCaptureParamConnection::~CCaptureParamConnection()
{
    Stop();
}

void CCaptureParamConnection::SetParam1(IParam* ioParam)
{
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
    Synchronize(mFirst, mSecond);
}

void CCaptureParamConnection::SetNormalized(bool iNormalized)
{
    if (std::exchange(mNormalized, iNormalized) != iNormalized)
        Synchronize(mFirst, mSecond);
}

void CCaptureParamConnection::SetDiffMode(bool iDiffMode)
{
    if (std::exchange(mDiffMode, iDiffMode) && !iDiffMode)
        Synchronize(mFirst, mSecond);
}

void CCaptureParamConnection::Start()
{
    if (!HasBothEnds())
        return;
    Follow(mFirst, mSecond);
    Follow(mSecond, mFirst);
    RememberValues();
    Synchronize(mFirst, mSecond);
}

void CCaptureParamConnection::Stop()
{
    mConnections.Disconnect();
    for (SEnd* end : {&mSecond, &mFirst}) {
        if (end->held)
            Release(*end);
    }
}

void CCaptureParamConnection::Follow(SEnd& ioFrom, SEnd& ioTo)
{
    const IParam& from = *ioFrom.param;
    if (from.IsCaptured())
        Hold(ioTo);
    mConnections += from.GetValueChangedEventProvider().Connect([this, &ioFrom, &ioTo] { Synchronize(ioFrom, ioTo); });
    mConnections += from.GetBeginCaptureEventProvider().Connect([&ioTo] { Hold(ioTo); });
    mConnections += from.GetEndCaptureEventProvider().Connect([&ioTo] { Release(ioTo); });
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

void CCaptureParamConnection::Synchronize(const SEnd& iFrom, const SEnd& iTo)
{
    // An echo is not sent back: rounding in the two mappings would nudge the value that the user has just set.
    if (!IsActive() || !HasBothEnds() || mSynchronizing)
        return;
    const Core::TScopedValue synchronizing(mSynchronizing, true);
    Transfer(iFrom, iTo);
    if (HasBothEnds())
        RememberValues();
}

void CCaptureParamConnection::Transfer(const SEnd& iFrom, const SEnd& iTo) const
{
    const float mapped = MapFrom(iFrom, iFrom.param->GetValue());
    if (mDiffMode) {
        iTo.param->SetValue(iTo.param->GetValue() + (mapped - MapFrom(iFrom, iFrom.last)));
        return;
    }
    iTo.param->SetValue(mapped);
    if (mConstraint && HasBothEnds() && !std::isnan(mapped) && iTo.param->GetValue() != mapped)
        iFrom.param->SetValue(MapFrom(iTo, iTo.param->GetValue()));
}

float CCaptureParamConnection::MapFrom(const SEnd& iFrom, float iValue) const
{
    const SParamMapping mapping{mFirst.param->GetInfo(), mSecond.param->GetInfo(), mNormalized, IsReversed()};
    return &iFrom == &mFirst ? mapping.Map(iValue, *mResponse.curve) : mapping.MapBack(iValue, *mResponse.inverse);
}

void CCaptureParamConnection::RememberValues()
{
    for (SEnd* end : {&mFirst, &mSecond})
        end->last = end->param->GetValue();
}

}  // namespace Vireo::DataModel::Objects
