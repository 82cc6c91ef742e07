#include "Vireo/Audio/DSP/Algorithm/FFT.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Vireo::Audio::DSP::Algorithm {

template <class T>
void TFFT<T>::SetCount(int iCount)
{
    if (iCount == mCount)
        return;

    const int points = iCount / 2;
    mRotations.resize(points);
    mBitReversed.assign(points, 0);
    for (int k = 0; k < points; ++k) {
        const T angle = std::numbers::pi_v<T> * k / points;
        mRotations[k] = {std::cos(angle), std::sin(angle)};
        mBitReversed[k] = mBitReversed[k / 2] / 2 + (k % 2) * (points / 2);
    }
    mCount = iCount;
}

template <class T>
void TFFT<T>::RealDFT(EFFTDirection iDirection, std::span<T> ioData) const
{
    // Even samples serve as real parts and odd ones as imaginary parts, which halves the work.
    T* const data = ioData.data();
    if (iDirection == EFFTDirection::kForward) {
        ComplexDFT(data, 1);
        Untangle(data, 1);
    } else {
        Untangle(data, -1);
        ComplexDFT(data, -1);
    }
}

template <class T>
void TFFT<T>::ComplexDFT(T* ioData, T iSign) const
{
    const int points = mCount / 2;
    for (int k = 0; k < points; ++k) {
        if (const int reversed = mBitReversed[k]; k < reversed) {
            std::swap(ioData[2 * k], ioData[2 * reversed]);
            std::swap(ioData[2 * k + 1], ioData[2 * reversed + 1]);
        }
    }

    // Each pass joins pairs of transforms into transforms of twice the length.
    for (int length = 1, tableStride = points; length < points; length *= 2, tableStride /= 2) {
        for (int k = 0; k < length; ++k) {
            const T cos = mRotations[k * tableStride].cos;
            const T sin = mRotations[k * tableStride].sin * iSign;
            for (int point = k; point < points; point += 2 * length) {
                T* const even = ioData + 2 * point;
                T* const odd = even + 2 * length;
                const T real = odd[0] * cos - odd[1] * sin;
                const T imaginary = odd[1] * cos + odd[0] * sin;
                odd[0] = even[0] - real;
                odd[1] = even[1] - imaginary;
                even[0] += real;
                even[1] += imaginary;
            }
        }
    }
}

template <class T>
void TFFT<T>::Untangle(T* ioData, T iSign) const
{
    // The bins at 0 Hz and at half the sample rate are both real, and share the first point.
    const T scale = iSign > 0 ? 1 : T(0.5);
    const T sum = ioData[0] + ioData[1];
    ioData[1] = (ioData[0] - ioData[1]) * scale;
    ioData[0] = sum * scale;

    // A bin and its mirror image give the spectra of the even and of the odd samples; the latter is one sample late.
    const int points = mCount / 2;
    for (int k = 1; k < points / 2; ++k) {
        T* const bin = ioData + 2 * k;
        T* const mirror = ioData + 2 * (points - k);
        const T evenReal = (bin[0] + mirror[0]) / 2;
        const T evenImaginary = (bin[1] - mirror[1]) / 2;
        const T oddReal = (bin[1] + mirror[1]) / 2;
        const T oddImaginary = (mirror[0] - bin[0]) / 2;

        const T cos = mRotations[k].cos * iSign;
        const T sin = mRotations[k].sin;
        const T real = oddReal * cos - oddImaginary * sin;
        const T imaginary = oddImaginary * cos + oddReal * sin;
        bin[0] = evenReal + real;
        bin[1] = imaginary + evenImaginary;
        mirror[0] = evenReal - real;
        mirror[1] = imaginary - evenImaginary;
    }
}

template class TFFT<double>;

}  // namespace Vireo::Audio::DSP::Algorithm
