#include "Vireo/Math/Timeline.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Serialization/ContainerSerializers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Vireo::Math {

using namespace Serialization;

namespace {

constexpr float kMaxPointsPerSecond = 1e9f;

bool IsPlausibleRate(float iPointsPerSecond)
{
    return iPointsPerSecond >= 0 && iPointsPerSecond <= kMaxPointsPerSecond;
}

}  // namespace

void CTimeline::SetPointsCount(unsigned iCount)
{
    Clear();
    mTimes.resize(iCount == 1 ? 2 : std::bit_ceil(std::min<unsigned>(iCount, kMaxSize)));
    mMask = GetSize() - 1;
}

void CTimeline::Clear()
{
    mTimes.clear();
    mCurrentIndex = -1;
    mMask = 0;
    mPointsCount = 0;
    // The rate outlives the points, but one that was refused must not be stored again.
    if (!IsPlausibleRate(mPointsPerSecond))
        mPointsPerSecond = 0;
}

std::optional<int> CTimeline::AddPoint(float iTime)
{
    if (mTimes.empty() || !std::isfinite(iTime) || (mPointsCount > 0 && iTime <= GetTime(0)))
        return std::nullopt;

    mPointsCount = std::min(mPointsCount + 1, GetSize());
    mCurrentIndex = (mCurrentIndex + 1) & mMask;
    mTimes[mCurrentIndex] = iTime;
    if (const int oldest = mPointsCount - 1; oldest > 0)
        mPointsPerSecond = std::min(oldest / (iTime - GetTime(oldest)), kMaxPointsPerSecond);
    return mCurrentIndex;
}

std::optional<CTimeline::SInterval> CTimeline::FindInterval(float iOffset) const
{
    if (mPointsCount < 2)
        return std::nullopt;

    // The rate predicts the point before the time; the searches correct it when points came unevenly.
    const int oldest = mPointsCount - 1;
    int age = std::clamp(Core::ToInt(-(mPointsPerSecond * iOffset + 0.5f)), 1, oldest);
    const float time = GetTime(0) + iOffset;
    while (age > 1 && time > GetTime(age))
        --age;
    while (age <= oldest && GetTime(age) >= time)
        ++age;

    if (age > oldest)
        return std::nullopt;
    return SInterval{GetSlot(age), GetSlot(age - 1), time - GetTime(age), GetTime(age - 1) - GetTime(age)};
}

bool CTimeline::Write(IWriteDataStream& ioStream) const
{
    bool ok = ioStream.WriteObject("times", TVectorSerializer(mTimes, "time"));
    ok &= ioStream.WriteInt("currentIndex", mCurrentIndex);
    ok &= ioStream.WriteInt("mask", mMask);
    ok &= ioStream.WriteInt("pointsCount", mPointsCount);
    ok &= ioStream.WriteFloat("duration", mDuration);
    ok &= ioStream.WriteFloat("pointsPerSecond", mPointsPerSecond);
    return ok;
}

bool CTimeline::Read(IReadDataStream& ioStream)
{
    mTimes.clear();
    bool ok = ReadItem(ioStream, "times", TDynamicVectorDeSerializer(mTimes, "time"));
    ok &= ioStream.ReadInt("currentIndex", mCurrentIndex);
    ok &= ioStream.ReadInt("mask", mMask);
    ok &= ioStream.ReadInt("pointsCount", mPointsCount);
    ok &= ioStream.ReadFloat("duration", mDuration);
    ok &= ioStream.ReadFloat("pointsPerSecond", mPointsPerSecond);
    return ok;
}

bool CTimeline::IsConsistent(std::size_t iOwnerSize) const
{
    if (iOwnerSize != mTimes.size() || !IsPlausibleRate(mPointsPerSecond))
        return false;
    // A history that was stored before anybody sized it.
    if (mTimes.empty())
        return mMask == 0 && mCurrentIndex == -1 && mPointsCount == 0;

    const bool isRing = GetSize() >= 2 && std::has_single_bit(mTimes.size()) && mMask == GetSize() - 1;
    const bool hasIndex = mCurrentIndex >= (mPointsCount > 0 ? 0 : -1) && mCurrentIndex <= mMask;
    return isRing && hasIndex && mPointsCount >= 0 && mPointsCount <= GetSize() && HasIncreasingTimes();
}

bool CTimeline::HasIncreasingTimes() const
{
    for (int age = 0; age < mPointsCount; ++age) {
        if (!std::isfinite(GetTime(age)) || (age > 0 && GetTime(age) >= GetTime(age - 1)))
            return false;
    }
    return true;
}

}  // namespace Vireo::Math
