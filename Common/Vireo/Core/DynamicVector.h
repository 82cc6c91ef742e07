#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Vireo::Core {

/// Grows by half, shrinks below two thirds, in multiples of four.
struct CExpGrowthStrategy {
    static constexpr int GetCapacity(int iSize, int iCapacity)
    {
        if (iSize <= iCapacity && iSize >= 2LL * iCapacity / 3)
            return iCapacity;
        const long long wanted = iSize > iCapacity ? std::max<long long>(iSize, 3LL * iCapacity / 2) : iSize;
        const long long rounded = (wanted + 3) / 4 * 4;
        return std::in_range<int>(rounded) ? static_cast<int>(rounded) : iSize;
    }
};

/// Keeps memory exact, for tables whose size is set once.
struct CStepGrowthStrategy {
    static constexpr int kStep = 1;

    static constexpr int GetCapacity(int iSize, int iCapacity)
    {
        if (iSize > iCapacity)
            return std::max(iSize, iCapacity + kStep);
        return iSize >= iCapacity - kStep ? iCapacity : iSize;
    }
};

template <class T>
struct TMemoryCopier {
    static_assert(std::is_trivially_copyable_v<T>);
    static void Copy(T* oTarget, const T* iSource, int iCount) { std::memcpy(oTarget, iSource, iCount * sizeof(T)); }
};

template <class T>
struct TEqualOperatorCopier {
    static void Copy(T* oTarget, const T* iSource, int iCount) { std::copy_n(iSource, iCount, oTarget); }
};

/// An array of objects that cannot be copied: a resize that reallocates discards them.
/// Every slot of the capacity is a live object, so a resize within the capacity touches none.
template <class T, class TGrowthStrategy = CStepGrowthStrategy>
class TNCDynamicVector {
public:
    explicit TNCDynamicVector(int iSize = 0) : mSize(std::max(iSize, 0)), mCapacity(mSize), mData(Allocate(mSize)) {}
    TNCDynamicVector(const TNCDynamicVector&) = delete;
    TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;
    virtual ~TNCDynamicVector() = default;

    /// Memory is given back only with iShrink.
    void Resize(int iSize, bool iShrink = true)
    {
        const int size = std::max(iSize, 0);
        const int capacity = TGrowthStrategy::GetCapacity(size, mCapacity);
        if (capacity > mCapacity || (capacity < mCapacity && iShrink)) {
            auto data = Allocate(capacity);
            CarryOver(data.get(), std::min(capacity, mSize));
            mData = std::move(data);
            mCapacity = capacity;
        }
        mSize = size;
    }

    int GetSize() const { return mSize; }
    int GetCapacity() const { return mCapacity; }
    T& operator[](int iIndex) { return mData[iIndex]; }
    const T& operator[](int iIndex) const { return mData[iIndex]; }

    T* begin() { return mData.get(); }
    T* end() { return begin() + mSize; }
    const T* begin() const { return mData.get(); }
    const T* end() const { return begin() + mSize; }

protected:
    virtual void CarryOver(T* /*oTarget*/, int /*iCount*/) const {}

private:
    static std::unique_ptr<T[]> Allocate(int iCount) { return iCount > 0 ? std::make_unique<T[]>(iCount) : nullptr; }

    int mSize;
    int mCapacity;
    std::unique_ptr<T[]> mData;
};

/// The form that keeps its elements when it is resized, and can be copied.
template <class T, class TGrowthStrategy = CStepGrowthStrategy, class TCopier = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, TGrowthStrategy> {
    using Base = TNCDynamicVector<T, TGrowthStrategy>;

public:
    explicit TDynamicVector(int iSize = 0, const T* iValues = nullptr) : Base(iSize)
    {
        if (iValues && iSize > 0)
            TCopier::Copy(this->begin(), iValues, iSize);
    }
    TDynamicVector(const TDynamicVector& iOther) : TDynamicVector(iOther.GetSize(), iOther.begin()) {}
    TDynamicVector& operator=(const TDynamicVector& iOther)
    {
        CopyFrom(iOther);
        return *this;
    }

    void CopyFrom(const TDynamicVector& iOther, bool iShrink = true)
    {
        if (&iOther == this)
            return;
        this->Resize(iOther.GetSize(), iShrink);
        iOther.CarryOver(this->begin(), iOther.GetSize());
    }

private:
    void CarryOver(T* oTarget, int iCount) const override
    {
        if (iCount > 0)
            TCopier::Copy(oTarget, this->begin(), iCount);
    }
};

}  // namespace Vireo::Core
