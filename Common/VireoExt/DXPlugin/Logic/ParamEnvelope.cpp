/*
 * Converts between reference times and sample positions, and works out one parameter's value over
 * time. AddSegments keeps the segment list sorted by start, which the search in FindSegment relies
 * on. UpdateAt has Evaluate turn the segment in force into a value, slope and curvature, and
 * GetState hands these out. An explicit value hides the envelope's while mSet or mCaptured is
 * true; evaluating within a segment clears mSet but leaves mCaptured.
 */
#include "VireoExt/DXPlugin/Logic/ParamEnvelope.h"

#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace VireoExt::DXPlugin {

using Vireo::Core::CAutoLock;
using Vireo::Core::ToInt;

std::int64_t RefTimeToSamples(RefTime iTime, double iSampleRate)
{
    return ToInt<std::int64_t>(std::floor(static_cast<double>(iTime) * iSampleRate / kRefTimePerSecond + 0.5));
}

RefTime SamplesToRefTime(std::int64_t iPosition, double iSampleRate)
{
    // This direction divides by the rate, so zero has to be caught here.
    if (iSampleRate <= 0)
        return 0;
    return ToInt<RefTime>(std::floor(static_cast<double>(iPosition) * kRefTimePerSecond / iSampleRate + 0.5));
}

namespace {

/// A time moved onto the sample grid; the extremes of the range stay, as they mean "everything".
RefTime SnapToSample(RefTime iTime, double iSampleRate)
{
    if (iTime == std::numeric_limits<RefTime>::min() || iTime == std::numeric_limits<RefTime>::max() ||
        iSampleRate <= 0)
        return iTime;
    const double perTime = iSampleRate / kRefTimePerSecond;
    const auto samples = ToInt<std::int64_t>(static_cast<double>(iTime) * perTime);
    return ToInt<RefTime>(std::floor(static_cast<double>(samples) / perTime + 0.5));
}

}  // namespace

void CParamEnvelope::SetRange(float iMin, float iMax, float iNeutral)
{
    CAutoLock lock(mLock);
    mMin = iMin;
    mMax = iMax;
    mEnvelopeValue = iNeutral;
    // The neutral value counts as set until evaluation falls within a segment, which clears mSet.
    if (mSegments.empty() && !mSet && !mCaptured) {
        mExplicit = iNeutral;
        mSet = true;
    }
}

bool CParamEnvelope::SetValue(float iValue)
{
    // A NaN would pass both limits.
    const float value = std::isnan(iValue) ? mMin : std::max(std::min(iValue, mMax), mMin);
    CAutoLock lock(mLock);
    // The comparison uses the limited value: with a range of 0 to 1, setting 5 twice stores 1 both
    // times, and the second call returns false.
    const float before = Current();
    mExplicit = value;
    mEnvelopeValue = value;
    mSet = true;
    mSlope = 0;
    mCurvature = 0;
    return Current() != before;
}

float CParamEnvelope::GetCurrentValue() const
{
    CAutoLock lock(mLock);
    return Current();
}

SParamState CParamEnvelope::GetState() const
{
    CAutoLock lock(mLock);
    return {Current(), mSlope, mCurvature, mRampable, mSet || mCaptured};
}

void CParamEnvelope::SetCaptured(bool iCaptured)
{
    CAutoLock lock(mLock);
    // Evaluate leaves this flag alone, so the explicit value holds through any segment until
    // release, when mSet decides again.
    mCaptured = iCaptured;
}

bool CParamEnvelope::AddSegments(std::span<const SEnvelopeSegment> iSegments, double iSampleRate)
{
    if (iSegments.empty())
        return true;
    // Checked before the list is touched, so one bad segment rejects the whole batch.
    for (const SEnvelopeSegment& segment : iSegments)
        if (!std::isfinite(segment.startValue) || !std::isfinite(segment.endValue))
            return false;
    RefTime earliest = std::numeric_limits<RefTime>::max();
    for (const SEnvelopeSegment& segment : iSegments)
        earliest = std::min(earliest, segment.start);
    earliest = SnapToSample(earliest, iSampleRate);

    CAutoLock lock(mLock);
    mSegments.insert(mSegments.end(), iSegments.begin(), iSegments.end());
    // Stability matters for equal starts: the later arrival stays behind the earlier one, and
    // FindSegment picks the last of them, so the newer segment wins.
    std::stable_sort(mSegments.begin(), mSegments.end(),
                     [](const SEnvelopeSegment& iA, const SEnvelopeSegment& iB) { return iA.start < iB.start; });
    // New segments reach back into time already evaluated. With starts 0, 100 and 200, a new one
    // at 150 and evaluation at 300, the index found is 2, so 0 and 100 go while 150 and 200 stay.
    if (earliest < mLastEvaluated) {
        const int found = FindSegment(earliest);
        if (found > 0)
            mSegments.erase(mSegments.begin(), mSegments.begin() + found);
    }
    mSegments.erase(std::unique(mSegments.begin(), mSegments.end()), mSegments.end());
    return true;
}

void CParamEnvelope::Flush(RefTime iStart, RefTime iEnd, double iSampleRate)
{
    const RefTime start = SnapToSample(iStart, iSampleRate);
    const RefTime end = SnapToSample(iEnd, iSampleRate);
    CAutoLock lock(mLock);
    // Segments that only touch the range stay: flushing 100 to 200 keeps one that runs from 0 to
    // 100 and one that starts at 200.
    std::erase_if(mSegments,
                  [&](const SEnvelopeSegment& iSegment) { return iSegment.start < end && iSegment.end > start; });
    mLastEvaluated = 0;
    if (!mSegments.empty())
        return;
    // Nothing is left to run: the value stays where the envelope left it, and does not move on from there.
    mSlope = 0;
    mCurvature = 0;
    // During a capture the explicit value belongs to the gesture, so the envelope's value must not
    // overwrite it.
    if (!mSet && !mCaptured) {
        mSet = true;
        mExplicit = mEnvelopeValue;
    }
}

// Needs the lock held and the list sorted. With starts 0, 100 and 100, time 100 gives index 2 and
// time -1 gives -1.
int CParamEnvelope::FindSegment(RefTime iTime) const
{
    // The last segment that starts at or before the time.
    const auto after =
        std::upper_bound(mSegments.begin(), mSegments.end(), iTime,
                         [](RefTime iT, const SEnvelopeSegment& iSegment) { return iT < iSegment.start; });
    return static_cast<int>(after - mSegments.begin()) - 1;
}

bool CParamEnvelope::UpdateAt(RefTime iTime, double iSampleRate)
{
    CAutoLock lock(mLock);
    const float before = Current();
    Evaluate(iTime, iSampleRate);
    // During a capture the envelope is still evaluated, but the current value stays explicit, so
    // this is false.
    return Current() != before;
}

// The caller holds the lock. Slope and curvature are cleared before the early returns, so a value
// outside a running segment is reported as standing still.
void CParamEnvelope::Evaluate(RefTime iTime, double iSampleRate)
{
    if (mSegments.empty())
        return;
    const int found = FindSegment(iTime);
    mRampable = true;
    mLastEvaluated = std::max(mLastEvaluated, iTime);
    mSlope = 0;
    mCurvature = 0;
    if (found < 0)
        return;
    const SEnvelopeSegment& segment = mSegments[found];
    // Judged in samples: from the sample where the segment ends, it holds its end value.
    if (iTime > segment.end) {
        // mSet is not cleared here, so a value set after the segment has run out survives later
        // updates.
        mEnvelopeValue = segment.endValue;
        return;
    }
    mSet = false;
    const double start = segment.startValue;
    const double dv = static_cast<double>(segment.endValue) - start;
    const double duration = static_cast<double>(segment.end - segment.start) / kRefTimePerSecond;
    // An end that rounds to sample 100 already gives the end value at sample 100, even if the time
    // is slightly before it. A jump is excepted and holds its start value until its end has
    // passed.
    if (RefTimeToSamples(iTime, iSampleRate) >= RefTimeToSamples(segment.end, iSampleRate) &&
        segment.curve != kCurveJump) {
        mEnvelopeValue = segment.endValue;
        return;
    }
    if (duration <= 0 || segment.curve == kCurveJump) {
        mEnvelopeValue = segment.startValue;
        return;
    }
    // p is the fraction of the segment covered and n its length in samples, which makes the
    // differences below per sample.
    const double p = static_cast<double>(iTime - segment.start) / kRefTimePerSecond / duration;
    const double n = iSampleRate * duration;
    double value;
    switch (segment.curve) {
    case kCurveLinear:
        value = start + p * dv;
        mSlope = dv / n;
        break;
    case kCurveSquare:
        value = start + dv * p * p;
        // The exact difference to the next sample, not the derivative. With dv 1, n 10 and p 0,
        // the slope is 0.01 and the curvature 0.02, giving 0, 0.01, 0.04.
        mSlope = (2 * p + 1 / n) * dv / n;
        mCurvature = 2 * dv / (n * n);
        break;
    case kCurveInverseSquare: {
        // The same parabola measured back from the end: q runs from -1 to 0, so the value starts
        // at startValue and flattens out into endValue.
        const double q = p - 1;
        const double a = -dv;
        value = segment.endValue + a * q * q;
        mSlope = (2 * q + 1 / n) * a / n;
        mCurvature = 2 * a / (n * n);
        break;
    }
    default:
        // A sine has no constant second difference, so slope and curvature stay 0 and mRampable
        // tells the reader not to follow them.
        value = start + dv * (1 + std::sin((p - 0.5) * std::numbers::pi)) / 2;
        mRampable = false;
        break;
    }
    mEnvelopeValue = static_cast<float>(value);
}

void CParamEnvelope::AppendChangePoints(std::int64_t iStart, std::int64_t iEnd, double iSampleRate,
                                        std::vector<std::int64_t>& ioPoints) const
{
    CAutoLock lock(mLock);
    for (const SEnvelopeSegment& segment : mSegments) {
        for (const RefTime time : {segment.start, segment.end}) {
            // Rounded as in Evaluate, so the points match the samples where it switches. Positions
            // are neither sorted nor made unique: two segments that meet add the same one twice.
            const std::int64_t position = RefTimeToSamples(time, iSampleRate);
            if (position >= iStart && position < iEnd)
                ioPoints.push_back(position);
        }
    }
}

int CParamEnvelope::GetSegmentCount() const
{
    CAutoLock lock(mLock);
    return static_cast<int>(mSegments.size());
}

std::vector<SEnvelopeSegment> CParamEnvelope::GetSegments() const
{
    CAutoLock lock(mLock);
    return mSegments;
}

}  // namespace VireoExt::DXPlugin
