#pragma once

#include "Vireo/Containers/Vector.h"
#include "Vireo/Math/Interpolators.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Vireo::Core {

/// Equally spaced samples of a function, the first at the minimum and the last at the maximum.
template <class T, class TInterpolator>
class TLookupTable : public Containers::ICount {
public:
    using Sample = T;

    /// Up to here a float counts half samples exactly, which keeps every position inside the storage.
    static constexpr int kMaxCount = 1 << 23;

    TLookupTable() = default;
    /// Without a function the samples are 0.
    TLookupTable(int iCount, T (*iFunction)(T), T iMin, T iMax) : mMin(iMin), mMax(iMax)
    {
        TLookupTable::SetCount(iCount);
        if (iFunction)
            Fill(iMin, iMax, iFunction);
    }

    static constexpr bool IsValidCount(long long iCount) { return iCount >= 0 && iCount <= kMaxCount; }

    int GetCount() const override { return mCount; }
    /// Keeps the samples that fit, and does not renew the guards. An invalid count is refused.
    void SetCount(int iCount) override
    {
        if (!IsValidCount(iCount))
            return;
        mStorage.resize(iCount + kGuardsCount);
        mCount = iCount;
        UpdateScale();
    }

    T GetMin() const { return mMin; }
    T GetMax() const { return mMax; }
    void SetMin(T iMin)
    {
        mMin = iMin;
        UpdateScale();
    }
    void SetMax(T iMax)
    {
        mMax = iMax;
        UpdateScale();
    }

    /// Sets the count, the samples and the guards.
    void SetValues(std::span<const T> iSamples)
    {
        if (!IsValidCount(std::ssize(iSamples)))
            return;
        SetCount(static_cast<int>(iSamples.size()));
        std::ranges::copy(iSamples, GetSamples().begin());
        UpdateGuards();
    }

    /// Samples the function over a new range, at the present count.
    void Fill(T iMin, T iMax, T (*iFunction)(T))
    {
        mMin = iMin;
        SetMax(iMax);
        const T step = mCount > 1 ? T(1) / (mCount - 1) : 0;
        for (int index = 0; T & sample : GetSamples())
            sample = iFunction((iMax - iMin) * index++ * step + iMin);
        UpdateGuards();
    }

    /// Without the guards. Whoever writes here calls UpdateGuards afterwards.
    std::span<T> GetSamples() { return GetValues().subspan(TInterpolator::kGuardsBefore, mCount); }
    std::span<const T> GetSamples() const { return std::span(mStorage).subspan(TInterpolator::kGuardsBefore, mCount); }
    /// The whole storage, guards included.
    std::span<T> GetValues() { return mStorage; }

    void UpdateGuards()
    {
        if (mCount == 0)
            return;
        std::ranges::fill(GetValues().first(TInterpolator::kGuardsBefore), T(GetSamples().front()));
        std::ranges::fill(GetValues().last(TInterpolator::kGuardsAfter), T(GetSamples().back()));
    }

    /// Constant outside the range. NaN gives the first sample, and an empty table 0.
    T Interpolate(T iX) const { return InterpolateAt(GetPosition(iX)); }

    /// In samples from the first.
    T GetPosition(T iX) const
    {
        const T clamped = iX > mMax ? mMax : (iX < mMin ? mMin : iX);
        return (clamped - mMin) * mScale;
    }

    /// Safe for any position, since stored bounds can make the scale anything.
    T InterpolateAt(T iPosition) const
    {
        if (mCount == 0)
            return 0;
        return TInterpolator::Interpolate(mStorage.data(), iPosition > 0 ? std::min(iPosition, T(mCount - 1)) : 0);
    }

private:
    static constexpr int kGuardsCount = TInterpolator::kGuardsBefore + TInterpolator::kGuardsAfter;

    void UpdateScale()
    {
        if (mMax != mMin)
            mScale = (mCount - 1) / (mMax - mMin);
    }

    int mCount = 0;
    std::vector<T> mStorage = std::vector<T>(kGuardsCount);
    T mMin = 0;
    T mMax = 0;
    T mScale = 0;
};

using CNearestTable = TLookupTable<float, TNearestInterpolator<float>>;
using CLinearTable = TLookupTable<float, TLinearInterpolator<float>>;
using CSplineTable = TLookupTable<float, TConstrainedSplineInterpolator<float>>;

}  // namespace Vireo::Core
