#pragma once

// An iterator is invalid once its container changes, and has no value at its end.
namespace Vireo::Containers {

class IIteratorPosition {
public:
    virtual ~IIteratorPosition() = default;
    virtual bool IsEnd() const = 0;
    virtual void MoveToEnd() = 0;
    virtual void MoveToBegin() = 0;
    /// Stays at the end.
    virtual void MoveNext() = 0;
};

template <class T>
class TIConstValueIterator : public IIteratorPosition {
public:
    virtual T GetValue() const = 0;
};

template <class T>
class TIConstIterator : public IIteratorPosition {
public:
    virtual const T& GetValue() const = 0;
};

template <class T>
class TIIterator : public virtual TIConstIterator<T> {
public:
    using TIConstIterator<T>::GetValue;
    virtual T& GetValue() = 0;
};

template <class T>
class TIConst2WaysIterator : public virtual TIConstIterator<T> {
public:
    virtual void MoveToLast() = 0;
    /// From the first element to the end.
    virtual void MovePrevious() = 0;
};

template <class T>
class TI2WaysIterator : public TIConst2WaysIterator<T>, public TIIterator<T> {};

}  // namespace Vireo::Containers
