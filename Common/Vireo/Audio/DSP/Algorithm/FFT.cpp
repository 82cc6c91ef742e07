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

namespace {

/// A complex number in the two lanes of one register, which halves the instructions of a butterfly.
template <class T>
struct TComplex {
    using Vector [[gnu::vector_size(2 * sizeof(T))]] = T;

    static Vector Load(const T* iSource)
    {
        Vector vector;
        __builtin_memcpy(&vector, iSource, sizeof vector);
        return vector;
    }

    static void Store(Vector iVector, T* oDestination) { __builtin_memcpy(oDestination, &iVector, sizeof iVector); }

    /// (re cos - im sin, im cos + re sin), rounded as those scalar expressions are: subtracting is adding the negated.
    static Vector Rotate(Vector iValue, Vector iCos, Vector iMinusSinSin)
    {
        const Vector swapped = {iValue[1], iValue[0]};
        return iValue * iCos + swapped * iMinusSinSin;
    }
};

}  // namespace

template <class T>
void TFFT<T>::ComplexDFT(T* ioData, T iSign) const
{
    using Complex = TComplex<T>;
    using Vector = typename Complex::Vector;

    const int points = mCount / 2;
    for (int k = 0; k < points; ++k) {
        if (const int reversed = mBitReversed[k]; k < reversed) {
            std::swap(ioData[2 * k], ioData[2 * reversed]);
            std::swap(ioData[2 * k + 1], ioData[2 * reversed + 1]);
        }
    }

    // Each pass joins pairs of transforms into transforms of twice the length. The first rotation of each pass is by
    // zero, and needs no multiplication.
    for (int length = 1, tableStride = points; length < points; length *= 2, tableStride /= 2) {
        for (int point = 0; point < points; point += 2 * length) {
            T* const even = ioData + 2 * point;
            T* const odd = even + 2 * length;
            const Vector rotated = Complex::Load(odd);
            const Vector sum = Complex::Load(even);
            Complex::Store(sum - rotated, odd);
            Complex::Store(sum + rotated, even);
        }
        for (int k = 1; k < length; ++k) {
            const SRotation& rotation = mRotations[k * tableStride];
            const T sin = rotation.sin * iSign;
            const Vector cos = {rotation.cos, rotation.cos};
            const Vector minusSinSin = {-sin, sin};
            for (int point = k; point < points; point += 2 * length) {
                T* const even = ioData + 2 * point;
                T* const odd = even + 2 * length;
                const Vector rotated = Complex::Rotate(Complex::Load(odd), cos, minusSinSin);
                const Vector sum = Complex::Load(even);
                Complex::Store(sum - rotated, odd);
                Complex::Store(sum + rotated, even);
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
