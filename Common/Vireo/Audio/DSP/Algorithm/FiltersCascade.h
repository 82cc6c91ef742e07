#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace Vireo::Audio::DSP::Algorithm {

/// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]. Mind that the feedback terms are added.
/// A first-order section has b2 = a2 = 0.
template <class T>
struct TCoefficients {
    T b0 = 0;
    T b1 = 0;
    T b2 = 0;
    T a1 = 0;
    T a2 = 0;
};

/// Arithmetic on subnormal numbers is slow, and a decaying filter would stay among them.
template <class T>
T FlushToZero(T iValue, T iSmallest = std::numeric_limits<T>::min())
{
    return std::abs(iValue) < iSmallest ? 0 : iValue;
}

/// A recursive filter as a chain of second-order sections, ending in a first-order one if its order is odd. Every
/// function: one thread at a time; takes no lock.
template <class T>
class TFiltersCascade {
public:
    /// Starts at the highest order that it will ever have room for.
    explicit TFiltersCascade(int iMaxOrder) : mBiquads(iMaxOrder / 2), mOrder(iMaxOrder) {}

    /// Held between 1 and what there is room for. Sections that come into use start from silence.
    void SetOrder(int iOrder)
    {
        const int order = std::clamp(iOrder, 1, 2 * static_cast<int>(mBiquads.size()) + 1);
        for (int i = mOrder / 2; i < order / 2; ++i)
            mBiquads[i] = {};
        if (!IsOdd())
            mOddSection.memory = {};
        mOrder = order;
    }

    int GetOrder() const { return mOrder; }
    int GetBiquadsCount() const { return mOrder / 2; }
    bool IsOdd() const { return mOrder % 2 != 0; }

    TCoefficients<T>& GetBiquad(int iIndex) { return mBiquads[iIndex].coefficients; }
    const TCoefficients<T>& GetBiquad(int iIndex) const { return mBiquads[iIndex].coefficients; }
    TCoefficients<T>& GetOddSection() { return mOddSection.coefficients; }
    const TCoefficients<T>& GetOddSection() const { return mOddSection.coefficients; }

    /// Takes the order too, and keeps its own memory.
    void CopyCoefficients(const TFiltersCascade& iOther)
    {
        SetOrder(iOther.mOrder);
        for (int i = 0; i < GetBiquadsCount(); ++i)
            GetBiquad(i) = iOther.GetBiquad(i);
        GetOddSection() = iOther.GetOddSection();
    }

    void ResetState()
    {
        for (SSection& biquad : mBiquads)
            biquad.memory = {};
        mOddSection.memory = {};
    }

    T ProcessSample(T iSample)
    {
        for (SSection& biquad : std::span(mBiquads).first(GetBiquadsCount()))
            iSample = biquad.Process(iSample);
        return IsOdd() ? mOddSection.Process(iSample) : iSample;
    }

private:
    struct SSection {
        T Process(T iSample)
        {
            const auto [b0, b1, b2, a1, a2] = coefficients;
            const auto [x1, x2, y1, y2] = memory;
            const T sum = b0 * iSample + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2;
            const T output = FlushToZero(sum, 2 * std::numeric_limits<T>::min());
            memory = {iSample, x1, output, y1};
            return output;
        }

        TCoefficients<T> coefficients;
        struct {
            T x1, x2, y1, y2;
        } memory = {};
    };

    std::vector<SSection> mBiquads;
    SSection mOddSection;
    int mOrder;
};

}  // namespace Vireo::Audio::DSP::Algorithm
