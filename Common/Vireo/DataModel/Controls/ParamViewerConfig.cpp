/*
 * Converts parameter values to positions between 0 and 1 and back, and keeps the state that shapes
 * this mapping. ValueToPosition and PositionToValue pass through the same stages in opposite
 * order, using range factors cached by UpdateRange and zoom terms cached by SetZoom and SetOffset.
 * UpdateRange runs when the descriptor is replaced or reports a change. Setters store their state
 * before they notify, so a listener that reads the mapping back finds it consistent.
 */
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Math/ResponseCurves.h"

#include <cmath>
#include <limits>

namespace Vireo::DataModel::Controls {

using namespace Objects;

namespace {

/// The nearest step of a grid of iCount positions over 0..1; a single position is always 0.
float Quantize(float iPosition, int iCount)
{
    // Adding a half before truncating picks the nearest step: with 5 positions, 0.6 gives
    // trunc(2.9) = 2, hence 2 / 4 = 0.5.
    const float step = std::trunc(static_cast<float>(iCount - 1) * iPosition + 0.5f);
    return iCount > 1 ? step / static_cast<float>(iCount - 1) : 0;
}

float ClampPosition(float iPosition)
{
    // Tested first, since comparisons with NaN are false and it would pass through the min and max
    // below.
    if (std::isnan(iPosition))
        return 1;
    return std::max(std::min(iPosition, 1.0f), 0.0f);
}

}  // namespace

int GetNaturalPositionsCount(const IConstParamInfo& iInfo)
{
    switch (iInfo.GetType()) {
    case kBooleanParam:
    case kTwoStateParam:
        return 2;
    case kIntegerParam: {
        // Both ends count, so a range of 0 to 10 gives 11. NaN fails both comparisons below and so
        // ends up continuous too.
        const double count = std::trunc(iInfo.GetMax() - iInfo.GetMin() + 1.0f);
        // A range wider than an int counts is as good as continuous.
        if (!(count >= std::numeric_limits<int>::min() && count <= std::numeric_limits<int>::max()))
            return -1;
        return static_cast<int>(count);
    }
    default:
        return -1;
    }
}

// The linear curve serves in both directions until another pair is set. ApplyPositionsCount is
// virtual, but while this constructor runs the call reaches this class's version, not an override.
CParamViewerConfig::CParamViewerConfig(const IConstParamInfo& iInfo)
    : mInfo(&iInfo),
      mPositionToValue(Math::GetResponseCurveFunctions(Math::kCurveLinear).curve),
      mValueToPosition(mPositionToValue)
{
    SetParamInfo(iInfo);
}

void CParamViewerConfig::SetParamInfo(const IConstParamInfo& iInfo)
{
    mInfoListener.Disconnect();
    mInfo = &iInfo;
    mInfoListener = iInfo.GetInfoChangedEventProvider().Connect([this] { UpdateRange(); });
    UpdateRange();
    mParamInfoChanged.Notify();
}

void CParamViewerConfig::UpdateRange()
{
    // A count already stored survives a range change unless it is continuous or exceeds the
    // natural one: 5 positions become 2 for a boolean.
    const int natural = GetNaturalPositionsCount(*mInfo);
    int count = mPositionsCount;
    if (count == -1 || (count > natural && natural != -1))
        count = natural;
    ApplyPositionsCount(count);

    mMin = mInfo->GetMin();
    mMax = mInfo->GetMax();
    // Zero factors make an empty range map every value to a normalized 0 instead of dividing by
    // zero.
    mInverseSpan = 0;
    mInverseLogRatio = 0;
    if (mMax - mMin != 0)
        mInverseSpan = 1 / (mMax - mMin);
    if (mMin != 0) {
        // For 20 to 20000 the ratio is 1000, so 200 normalizes to log(10) / log(1000), one third
        // of the way.
        mRatio = mMax / mMin;
        if (mRatio != 1)
            mInverseLogRatio = 1 / std::log(mRatio);
    }
    NotifyChanged();
}

void CParamViewerConfig::ApplyPositionsCount(int iCount)
{
    // Only floats may choose continuous or any finer grid. For other kinds a negative count also
    // means the natural one, and if that is -1, every request ends as continuous.
    if (mInfo->GetType() != kFloatParam) {
        const int natural = GetNaturalPositionsCount(*mInfo);
        if (iCount > natural || iCount < 0)
            iCount = natural;
    }
    if (iCount == mPositionsCount)
        return;
    mPositionsCount = iCount == 0 ? 1 : std::max(iCount, -1);
}

void CParamViewerConfig::SetResponseFunction(const Math::IFunction& iPositionToValue,
                                             const Math::IFunction& iValueToPosition)
{
    mPositionToValue = &iPositionToValue;
    mValueToPosition = &iValueToPosition;
    NotifyChanged();
}

void CParamViewerConfig::SetResponseCurve(int iCode)
{
    const Math::SResponseCurveFunctions functions = Math::GetResponseCurveFunctions(iCode);
    SetResponseFunction(*functions.curve, *functions.inverse);
}

void CParamViewerConfig::SetLogScale(bool iLogScale)
{
    if (std::exchange(mLogScale, iLogScale) != iLogScale)
        NotifyChanged();
}

void CParamViewerConfig::SetZoom(float iZoom)
{
    // An endless zoom would map every value to no number at all.
    if (iZoom == mZoom || std::isinf(iZoom))
        return;
    // Compared before it is raised, so that asking for less than 1 at 1 still notifies.
    mZoom = iZoom >= 1 ? iZoom : 1;
    // Depends on both zoom and offset, so either setter must recompute it. A NaN zoom has become 1
    // by now, because it fails the comparison above.
    mZoomShift = (mZoom - 1) * mOffset;
    mInverseZoom = 1 / mZoom;
    mZoomChanged.Notify();
    NotifyChanged();
}

void CParamViewerConfig::SetOffset(float iOffset)
{
    if (iOffset == mOffset || !std::isfinite(iOffset))
        return;
    mOffset = iOffset;
    mZoomShift = (mZoom - 1) * mOffset;
    mOffsetChanged.Notify();
    NotifyChanged();
}

void CParamViewerConfig::SetZoomPositions(bool iZoomPositions)
{
    if (std::exchange(mZoomPositions, iZoomPositions) != iZoomPositions)
        NotifyChanged();
}

void CParamViewerConfig::SetPositionsCount(int iCount)
{
    // Compared after applying, because the request may be limited back to the count already
    // stored.
    const int before = mPositionsCount;
    ApplyPositionsCount(iCount);
    if (mPositionsCount != before)
        NotifyChanged();
}

int CParamViewerConfig::GetPositionsCount() const
{
    if (mZoomPositions)
        return mPositionsCount;
    // Scales the steps, not the positions: 5 positions at zoom 2 become 9 over the whole range,
    // which leaves 5 in the window. A continuous -1 stays negative but may fall below -1.
    return Core::ToInt(static_cast<double>(mPositionsCount - 1) * mZoom + 1);
}

float CParamViewerConfig::GetZoomedPositionsCount() const
{
    if (mPositionsCount < 0)
        return -1;
    // With 5 positions over the whole range, zoom 2 shows 4 / 2 + 1 = 3 of them.
    return static_cast<float>(GetPositionsCount() - 1) / mZoom + 1;
}

void CParamViewerConfig::ResetPositionsCount()
{
    SetPositionsCount(GetNaturalPositionsCount(*mInfo));
}

float CParamViewerConfig::GetDefaultPosition(bool iClamp) const
{
    return ValueToPosition(mInfo->GetDefault(), iClamp);
}

float CParamViewerConfig::GetMinPosition(bool iClamp) const
{
    return ValueToPosition(mReversed ? mInfo->GetMax() : mInfo->GetMin(), iClamp);
}

float CParamViewerConfig::GetMaxPosition(bool iClamp) const
{
    return ValueToPosition(mReversed ? mInfo->GetMin() : mInfo->GetMax(), iClamp);
}

// With a linear range of 0 to 10, 11 positions, zoom 2 and offset 0, the value 3 normalizes to
// 0.3, stays on the grid at 0.3 and is shown at 0.6.
float CParamViewerConfig::ValueToPosition(float iValue, bool iClamp) const
{
    float normalized = 0;
    if (!mLogScale)
        normalized = (iValue - mMin) * mInverseSpan;
    else if (mMin != 0)
        normalized = std::log(iValue / mMin) * mInverseLogRatio;

    float position = mValueToPosition->Evaluate(normalized);
    if (mReversed)
        position = 1 - position;
    if (mPositionsCount != -1)
        position = Quantize(position, GetPositionsCount());
    // Zooming after quantizing keeps the grid fixed to the range, so moving the window does not
    // shift the steps.
    position = mZoom * position - mZoomShift;
    return iClamp ? ClampPosition(position) : position;
}

float CParamViewerConfig::PositionToValue(float iPosition) const
{
    // Undoes the zoom first: at zoom 2 and offset 0, position 0.6 returns to 0.3.
    float normalized = (iPosition + mZoomShift) * mInverseZoom;
    const int count = GetPositionsCount();
    // Tested as at least 1 rather than against -1, since scaling by the zoom can take a continuous
    // count below -1.
    if (count >= 1)
        normalized = Quantize(normalized, count);
    const float curved = mPositionToValue->Evaluate(mReversed ? 1 - normalized : normalized);

    float value = 0;
    if (!mLogScale)
        value = (mMax - mMin) * curved + mMin;
    else if (mMin != 0)
        value = std::pow(mRatio, curved) * mMin;

    switch (mInfo->GetType()) {
    case kFloatParam:
        return value;
    case kBooleanParam:
    case kTwoStateParam:
        // Strictly above the middle gives the maximum; exactly the middle gives the minimum.
        return value > mMin + (mMax - mMin) * 0.5f ? mInfo->GetMax() : mInfo->GetMin();
    default: {
        // Half-way values round away from zero; a value that rounds to zero is a plain zero, never a negative one.
        const float whole = value > 0 ? std::trunc(value + 0.5f) : std::trunc(value - 0.5f);
        return whole == 0 ? 0.0f : whole;
    }
    }
}

void CParamViewerConfig::SetReverse(bool iReverse)
{
    if (std::exchange(mReversed, iReverse) == iReverse)
        return;
    mReverseChanged.Notify();
    NotifyChanged();
}

}  // namespace Vireo::DataModel::Controls
