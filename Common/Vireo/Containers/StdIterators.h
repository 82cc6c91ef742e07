#pragma once

#include "Vireo/Containers/Iterator.h"

#include <functional>
#include <iterator>

// Iterators over standard containers; each starts at the first element. A converter turns an element into the value.
namespace Vireo::Containers {

/// For containers of raw, smart or ownership pointers.
struct CDereference {
    auto& operator()(const auto& iPointer) const { return *iPointer; }
};

/// The key of a map from texts.
struct CFirstAdapt {
    const char* operator()(const auto& iPair) const { return iPair.first.GetText(); }
};

/// The value of a map to texts.
struct CSecondAdapt {
    const char* operator()(const auto& iPair) const { return iPair.second.GetText(); }
};

template <class TInterface, class TContainer>
class TStdPosition : public TInterface {
public:
    explicit TStdPosition(TContainer& iContainer) : mContainer(iContainer), mPosition(iContainer.begin()) {}

    bool IsEnd() const override { return mPosition == mContainer.end(); }
    void MoveToEnd() override { mPosition = mContainer.end(); }
    void MoveToBegin() override { mPosition = mContainer.begin(); }
    void MoveNext() override
    {
        if (!IsEnd())
            ++mPosition;
    }

protected:
    TContainer& mContainer;
    decltype(mContainer.begin()) mPosition;
};

template <class T, class TContainer, class TConverter = std::identity>
class TStdConstValueIterator : public TStdPosition<TIConstValueIterator<T>, const TContainer> {
public:
    using TStdPosition<TIConstValueIterator<T>, const TContainer>::TStdPosition;
    T GetValue() const override { return TConverter()(*this->mPosition); }
};

template <class T, class TContainer, class TConverter = std::identity>
class TStdConstIterator : public TStdPosition<TIConstIterator<T>, const TContainer> {
public:
    using TStdPosition<TIConstIterator<T>, const TContainer>::TStdPosition;
    const T& GetValue() const override { return TConverter()(*this->mPosition); }
};

template <class T, class TContainer, class TConverter = std::identity, class TInterface = TIIterator<T>>
class TStdIterator : public TStdPosition<TInterface, TContainer> {
public:
    using TStdPosition<TInterface, TContainer>::TStdPosition;
    const T& GetValue() const override { return TConverter()(*this->mPosition); }
    T& GetValue() override { return TConverter()(*this->mPosition); }
};

template <class T, class TContainer, class TConverter = std::identity>
class TStd2WaysIterator : public TStdIterator<T, TContainer, TConverter, TI2WaysIterator<T>> {
public:
    using TStdIterator<T, TContainer, TConverter, TI2WaysIterator<T>>::TStdIterator;

    void MoveToLast() override { MoveBefore(this->mContainer.end()); }
    void MovePrevious() override
    {
        if (!this->IsEnd())
            MoveBefore(this->mPosition);
    }

private:
    void MoveBefore(auto iPosition)
    {
        this->mPosition = iPosition == this->mContainer.begin() ? this->mContainer.end() : std::prev(iPosition);
    }
};

}  // namespace Vireo::Containers
