#pragma once

#include "Vireo/Containers/Vector.h"

#include <span>
#include <vector>

namespace Vireo::Audio::DSP {

/// One value for each parameter, in the order of their descriptors. The value sets and slices below belong to one
/// thread at a time. Every function: the owner's thread; takes no lock.
using IConstParamsValues = Containers::TIConstValueVector<float>;

/// A value set of a fixed size. Outside it, reads give 0 and writes are ignored.
class CParamsValues : public Containers::TIValueVector<float> {
public:
    /// All zero.
    explicit CParamsValues(int iCount = 0);
    explicit CParamsValues(std::span<const float> iValues) : mValues(iValues.begin(), iValues.end()) {}
    explicit CParamsValues(const IConstParamsValues& iValues);

    int GetCount() const override { return static_cast<int>(mValues.size()); }
    float GetValueAt(int iIndex) const override { return Contains(iIndex) ? mValues[iIndex] : 0; }
    void SetValueAt(int iIndex, float iValue) override;

    /// Does nothing unless the counts agree.
    void Assign(const IConstParamsValues& iValues);
    /// An empty set equals nothing.
    bool Equals(const IConstParamsValues& iOther) const;

protected:
    std::vector<float> mValues;

private:
    bool Contains(int iIndex) const { return iIndex >= 0 && iIndex < GetCount(); }
};

/// A value set whose size can change.
class CDynamicParamsValues : public CParamsValues {
public:
    /// New values are 0.
    void SetCount(int iCount);
    /// Takes the count too.
    void Assign(const IConstParamsValues& iValues);
};

/// A slice of another value set, which outlives it. By default it hides the plug-in's own first parameter.
class CConstParamsValuesDeMux : public IConstParamsValues {
public:
    CConstParamsValuesDeMux(const IConstParamsValues& iSource, int iCount, int iFirst = 1)
        : mSource(iSource), mFirst(iFirst), mCount(iCount)
    {}

    int GetCount() const override { return mCount; }
    float GetValueAt(int iIndex) const override { return mSource.GetValueAt(mFirst + iIndex); }

private:
    const IConstParamsValues& mSource;
    int mFirst;
    int mCount;
};

}  // namespace Vireo::Audio::DSP
