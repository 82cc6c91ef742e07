#pragma once

// An interpolator reads the storage of a table, in which kGuardsBefore copies of the first sample and kGuardsAfter
// copies of the last surround the samples. The position counts samples and lies between the first and the last.
namespace Vireo::Core {

/// Halfway between two samples it takes the later.
template <class T, class TPosition = T>
struct TNearestInterpolator {
    static constexpr int kGuardsBefore = 0;
    static constexpr int kGuardsAfter = 0;

    static T Interpolate(const T* iStorage, TPosition iPosition)
    {
        return iStorage[static_cast<int>(iPosition + TPosition(0.5))];
    }
};

template <class T, class TPosition = T>
struct TLinearInterpolator {
    static constexpr int kGuardsBefore = 0;
    static constexpr int kGuardsAfter = 1;

    static T Interpolate(const T* iStorage, TPosition iPosition)
    {
        const int index = static_cast<int>(iPosition);
        const double fraction = iPosition - index;
        const double left = iStorage[index];
        return static_cast<T>(left + (iStorage[index + 1] - left) * fraction);
    }
};

/// A cubic that never overshoots its samples: its slope at each is the harmonic mean of the secants on either side,
/// and 0 at an extremum.
template <class T, class TPosition = T>
struct TConstrainedSplineInterpolator {
    static constexpr int kGuardsBefore = 1;
    static constexpr int kGuardsAfter = 2;

    static T Interpolate(const T* iStorage, TPosition iPosition)
    {
        const TPosition slot = iPosition + kGuardsBefore;
        const int index = static_cast<int>(slot);
        const T fraction = slot - index;
        const T* const y = iStorage + index;

        const T secant = y[1] - y[0];
        const T left = GetThirdOfSlope(y[-1], y[0], y[1]);
        const T right = GetThirdOfSlope(y[0], y[1], y[2]);
        const T a = secant - (2 * left + right);
        const T b = (2 * right + left - secant) - a;
        return (secant - 3 * a - b) * fraction + (b * fraction + 3 * a) * (fraction * fraction) + y[0];
    }

private:
    static T GetThirdOfSlope(T iPrevious, T iSample, T iNext)
    {
        const T product = (iSample - iPrevious) * (iNext - iSample);
        return product > 0 ? product * (T(2) / 3) / (iNext - iPrevious) : 0;
    }
};

}  // namespace Vireo::Core
