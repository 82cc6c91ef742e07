#pragma once

#include "Vireo/Containers/Vector.h"

#include <utility>

// The sources outlive these views, and their counts are read at every access.
namespace Vireo::Containers {

/// Shows a vector of TSource as a vector of one of its interfaces.
template <class TSource, class TShown>
class TConstVectorAdapter : public virtual TIConstVector<TShown> {
public:
    static constexpr int kFollowSource = -1;

    explicit TConstVectorAdapter(const TIConstVector<TSource>& iSource, int iStart = 0, int iCount = kFollowSource)
        : mStart(iStart), mCount(iCount), mSource(iSource)
    {}

    int GetCount() const override { return mCount == kFollowSource ? mSource.GetCount() - mStart : mCount; }
    const TShown& operator[](int iIndex) const override { return mSource[mStart + iIndex]; }

protected:
    const int mStart;

private:
    const int mCount;
    const TIConstVector<TSource>& mSource;
};

template <class TSource, class TShown>
class TVectorAdapter : public TConstVectorAdapter<TSource, TShown>, public TIVector<TShown> {
    using Base = TConstVectorAdapter<TSource, TShown>;

public:
    explicit TVectorAdapter(TIVector<TSource>& ioSource, int iStart = 0, int iCount = Base::kFollowSource)
        : Base(ioSource, iStart, iCount), mWritable(ioSource)
    {}

    using Base::operator[];
    TShown& operator[](int iIndex) override { return mWritable[this->mStart + iIndex]; }

private:
    TIVector<TSource>& mWritable;
};

/// Two vectors, one behind the other.
template <class T>
class TConstVectorMux : public virtual TIConstVector<T> {
public:
    TConstVectorMux(const TIConstVector<T>& iFirst, const TIConstVector<T>& iSecond)
        : mFirst(&iFirst), mSecond(&iSecond)
    {}

    int GetCount() const override { return mFirst->GetCount() + mSecond->GetCount(); }

    const T& operator[](int iIndex) const override
    {
        const int firstCount = mFirst->GetCount();
        return iIndex < firstCount ? (*mFirst)[iIndex] : (*mSecond)[iIndex - firstCount];
    }

    void Swap() { std::swap(mFirst, mSecond); }

private:
    const TIConstVector<T>* mFirst;
    const TIConstVector<T>* mSecond;
};

template <class T>
class TVectorMux : public TConstVectorMux<T>, public TIVector<T> {
public:
    TVectorMux(TIVector<T>& ioFirst, TIVector<T>& ioSecond) : TConstVectorMux<T>(ioFirst, ioSecond) {}

    using TConstVectorMux<T>::operator[];
    // Both sources were handed in as writable.
    T& operator[](int iIndex) override { return const_cast<T&>(TConstVectorMux<T>::operator[](iIndex)); }
};

}  // namespace Vireo::Containers
