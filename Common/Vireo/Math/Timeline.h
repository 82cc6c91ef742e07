#pragma once

#include "Vireo/Serialization/Serializable.h"

#include <optional>
#include <vector>

namespace Vireo::Math {

/// The times of a history's points, in seconds, in a ring whose size is a power of two. Its owner keeps what was
/// recorded in a ring of the same size.
class CTimeline {
public:
    static constexpr int kMaxSize = 1 << 20;

    /// Where a time lies: `elapsed` seconds into the `length` seconds between two slots.
    struct SInterval {
        int from;
        int to;
        float elapsed;
        float length;
    };

    /// Forgets all points and rounds the count up to a ring size: 0 gives 1, and 1 gives 2.
    void SetPointsCount(unsigned iCount);
    /// Back to no ring at all.
    void Clear();
    void SetDuration(float iSeconds) { mDuration = iSeconds; }

    int GetSize() const { return static_cast<int>(mTimes.size()); }
    int GetPointsCount() const { return mPointsCount; }
    /// The slot of the point that is iAge points older than the newest.
    int GetSlot(int iAge) const { return (mCurrentIndex - iAge) & mMask; }

    /// The slot of the new point; nothing without a ring, or unless the time is later than the newest.
    std::optional<int> AddPoint(float iTime);
    /// For a negative offset from the newest point; nothing at or before the oldest.
    std::optional<SInterval> FindInterval(float iOffset) const;

    bool Write(Serialization::IWriteDataStream& ioStream) const;
    /// Takes what it finds. Unless IsConsistent agrees afterwards, nothing but Clear may follow.
    bool Read(Serialization::IReadDataStream& ioStream);
    bool IsConsistent(std::size_t iOwnerSize) const;

private:
    float GetTime(int iAge) const { return mTimes[GetSlot(iAge)]; }
    bool HasIncreasingTimes() const;

    std::vector<float> mTimes;
    int mCurrentIndex = -1;
    int mMask = 0;
    int mPointsCount = 0;
    /// What the owner shows; it is only stored.
    float mDuration = 0;
    float mPointsPerSecond = 0;
};

}  // namespace Vireo::Math
