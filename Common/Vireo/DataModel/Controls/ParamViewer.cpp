#include "Vireo/DataModel/Controls/ParamViewer.h"

#include <cmath>
#include <limits>

namespace Vireo::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(const IConstParam& iParam) : CParamViewerConfig(iParam.GetInfo()), mParam(&iParam)
{
    mMappingListener = GetChangedEventProvider().Connect([this] { UpdatePosition(); });
    Connect(iParam);
}

void CBaseParamViewer::Connect(const IConstParam& iParam)
{
    mParamListeners.Disconnect();
    mParam = &iParam;
    mParamListeners += iParam.GetValueChangedEventProvider().Connect([this] { Update(); });
    mParamListeners += iParam.GetBeginCaptureEventProvider().Connect([this] { mParamCapture.BeginCapture(); });
    mParamListeners += iParam.GetEndCaptureEventProvider().Connect([this] { mParamCapture.EndCapture(); });
    SetParamInfo(iParam.GetInfo());
    UpdatePosition();
}

void CBaseParamViewer::UpdatePosition()
{
    const float position = ValueToPosition(mParam->GetValue(), true);
    if (position == mPosition && !std::isnan(position))
        return;
    mPosition = position;
    mPositionChanged.Notify();
}

bool CBaseParamViewer::SetCaptured(bool iCaptured)
{
    if (std::exchange(mCaptured, iCaptured) == iCaptured)
        return false;
    (iCaptured ? mBeginCapture : mEndCapture).Notify();
    return true;
}

CParamControl::CParamControl(IParam& ioParam) : CBaseParamViewer(ioParam), mParam(&ioParam) {}

CParamControl::~CParamControl()
{
    EndCapture();
}

void CParamControl::Connect(IParam& ioParam)
{
    EndCapture();
    mParam = &ioParam;
    CBaseParamViewer::Connect(ioParam);
}

void CParamControl::SetPosition(float iPosition)
{
    if (!IsEnabled())
        return;
    const float position = std::isnan(iPosition) ? 1 : std::max(std::min(iPosition, 1.0f), 0.0f);
    // A mapping that cannot stand for the range, as a log scale over negative values or an endless zoom, gives no
    // number: the parameter, and the sound behind it, keep the value they have.
    const float value = PositionToValue(position);
    if (!std::isnan(value))
        mParam->SetValue(value);
}

void CParamControl::ResetToDefault()
{
    if (IsEnabled())
        mParam->SetValue(mParam->GetInfo().GetDefault());
}

void CParamControl::BeginCapture()
{
    if (SetCaptured(true))
        mParam->BeginCapture();
}

void CParamControl::EndCapture()
{
    if (SetCaptured(false))
        mParam->EndCapture();
}

// Fine mode scales the count that is stored, not the one that the zoom shows, so that pressing and releasing Shift
// while zoomed comes back to where it started.
void CParamControl::SetFineMode(bool iFine)
{
    if (std::exchange(mFineMode, iFine) == iFine)
        return;
    const int count = GetStoredPositionsCount();
    if (count == -1)
        return;
    if (!iFine) {
        ApplyPositionsCount((count - 1) / mFineRatio + 1);
        return;
    }
    const long long fine = static_cast<long long>(count - 1) * mFineRatio + 1;
    if (fine <= std::numeric_limits<int>::max()) {
        SetPositionsCount(static_cast<int>(fine));
        if (GetStoredPositionsCount() == fine)
            return;
    }
    SetPositionsCount(count);
    mFineMode = false;
}

void CParamControl::SetFineRatio(int iRatio)
{
    iRatio = std::max(iRatio, 1);
    if (iRatio == mFineRatio)
        return;
    if (!mFineMode) {
        mFineRatio = iRatio;
        return;
    }
    SetFineMode(false);
    mFineRatio = iRatio;
    SetFineMode(true);
}

}  // namespace Vireo::DataModel::Controls
