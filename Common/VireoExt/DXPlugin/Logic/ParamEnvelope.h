#pragma once

#include "Vireo/System/CriticalSection.h"
#include "VireoExt/DXPlugin/Logic/EnvelopeSegment.h"

#include <cstdint>
#include <span>
#include <vector>

namespace VireoExt::DXPlugin {

/// Sample position of a reference time, rounded half up. Any thread; takes no lock.
std::int64_t RefTimeToSamples(RefTime iTime, double iSampleRate);
/// Reference time of a sample position, rounded half up. Any thread; takes no lock.
RefTime SamplesToRefTime(std::int64_t iPosition, double iSampleRate);

/// What the audio road reads of one parameter at the start of a part of a block.
struct SParamState {
    /// The explicit value when set or captured, else the envelope's.
    float value = 0;
    /// Per-sample first and second differences of the envelope from that sample on.
    double slope = 0;
    double curvature = 0;
    /// Slope and curvature may be followed: false across a sine segment.
    bool rampable = true;
    /// The value was set explicitly, or is held by a user gesture: envelopes do not move it.
    bool held = false;
};

/// One automated parameter: an explicit value, a user capture and the host's envelope, a list of segments sorted by
/// start time. Every member but the range, which is set once, is read and written under the envelope lock, and no
/// call leaves it while holding it.
///
/// Every function: Any thread; takes the envelope lock, where its own comment says nothing else.
class CParamEnvelope {
public:
    /// Stores the value range and the neutral value, which becomes the value when nothing else drives it. Any thread,
    /// once, before other threads see the envelope; takes the envelope lock.
    void SetRange(float iMin, float iMax, float iNeutral);
    /// Any thread; takes no lock: the range does not change once set.
    float GetMin() const { return mMin; }
    /// Any thread; takes no lock: the range does not change once set.
    float GetMax() const { return mMax; }

    /// The value limited to the range becomes the explicit value. True when the current value changed.
    bool SetValue(float iValue);
    float GetCurrentValue() const;
    SParamState GetState() const;
    void SetCaptured(bool iCaptured);

    /// Adds segments and drops those that ended before the earliest new one, when that is already played.
    /// False, and nothing changed, when a value is not a number.
    bool AddSegments(std::span<const SEnvelopeSegment> iSegments, double iSampleRate);
    /// Removes the segments that overlap [iStart, iEnd); with none left the last value stays as an explicit value.
    void Flush(RefTime iStart, RefTime iEnd, double iSampleRate);
    /// Evaluates the envelope at a time. True when the current value changed.
    bool UpdateAt(RefTime iTime, double iSampleRate);
    /// Appends the sample positions in [iStart, iEnd) at which a segment starts or ends.
    void AppendChangePoints(std::int64_t iStart, std::int64_t iEnd, double iSampleRate,
                            std::vector<std::int64_t>& ioPoints) const;
    int GetSegmentCount() const;
    std::vector<SEnvelopeSegment> GetSegments() const;

private:
    /// The segment starting at the time, else the last one starting before it, else -1.
    int FindSegment(RefTime iTime) const;
    void Evaluate(RefTime iTime, double iSampleRate);
    float Current() const { return mSet || mCaptured ? mExplicit : mEnvelopeValue; }

    mutable Vireo::System::CCriticalSection mLock;
    float mMin = 0;
    float mMax = 1;
    std::vector<SEnvelopeSegment> mSegments;
    float mEnvelopeValue = 0;
    double mSlope = 0;
    double mCurvature = 0;
    bool mRampable = true;
    bool mSet = false;
    bool mCaptured = false;
    float mExplicit = 0;
    RefTime mLastEvaluated = 0;
};

}  // namespace VireoExt::DXPlugin
