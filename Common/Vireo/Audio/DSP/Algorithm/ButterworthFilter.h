#pragma once

#include "Vireo/Audio/DSP/Algorithm/FiltersCascade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vireo::Audio::DSP::Algorithm {

/// A Linkwitz-Riley crossover. The low band is a Butterworth low-pass applied twice; the high band is what that lacks
/// of the all-pass with the same poles, so the two add up to a flat response. Every function: one thread at a time;
/// takes no lock.
template <class T>
class TButterworthFilter {
public:
    explicit TButterworthFilter(int iMaxOrder) : mLowPass(iMaxOrder), mSecondLowPass(iMaxOrder), mAllPass(iMaxOrder) {}

    /// iAngle is the crossover frequency in radians per sample. The filters keep their memory.
    void Design(int iOrder, T iAngle)
    {
        mLowPass.SetOrder(iOrder);
        mAllPass.SetOrder(iOrder);

        // From half the sample rate on, the poles would leave the unit circle.
        constexpr T kHighestAngle = T(0.999) * std::numbers::pi_v<T>;
        const T angle = iAngle > 0 ? std::min(iAngle, kHighestAngle) : 0;
        const T sin = std::sin(angle);
        const T cos = std::cos(angle);

        const T poleSpacing = std::numbers::pi_v<T> / mLowPass.GetOrder();
        for (int i = 0; i < mLowPass.GetBiquadsCount(); ++i) {
            const T alpha = std::sin(poleSpacing * (i + T(0.5))) * sin;
            const T scale = 1 / (1 + alpha);
            const T b1 = (1 - cos) * scale;
            const T a1 = 2 * cos * scale;
            const T a2 = (alpha - 1) * scale;
            mLowPass.GetBiquad(i) = {b1 / 2, b1, b1 / 2, a1, a2};
            mAllPass.GetBiquad(i) = {-a2, -a1, 1, a1, a2};
        }
        if (mLowPass.IsOdd()) {
            const T scale = 1 / (1 + sin + cos);
            const T a1 = (1 + cos - sin) * scale;
            mLowPass.GetOddSection() = {.b0 = sin * scale, .b1 = sin * scale, .a1 = a1};
            mAllPass.GetOddSection() = {.b0 = -a1, .b1 = 1, .a1 = a1};
        }
        mSecondLowPass.CopyCoefficients(mLowPass);
    }

    /// Returns the low band and leaves the high band in ioSample.
    T Split(T& ioSample)
    {
        const T low = mSecondLowPass.ProcessSample(mLowPass.ProcessSample(ioSample));
        ioSample = mAllPass.ProcessSample(ioSample) - low;
        return low;
    }

    void ResetState()
    {
        mLowPass.ResetState();
        mSecondLowPass.ResetState();
        mAllPass.ResetState();
    }

    const TFiltersCascade<T>& GetLowPass() const { return mLowPass; }
    const TFiltersCascade<T>& GetAllPass() const { return mAllPass; }

private:
    TFiltersCascade<T> mLowPass;
    TFiltersCascade<T> mSecondLowPass;
    TFiltersCascade<T> mAllPass;
};

}  // namespace Vireo::Audio::DSP::Algorithm
