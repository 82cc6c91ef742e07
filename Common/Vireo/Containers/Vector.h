#pragma once

// Views of sequences that somebody else owns. Indexes run from 0 and are never checked.
namespace Vireo::Containers {

class IConstCount {
public:
    virtual ~IConstCount() = default;
    virtual int GetCount() const = 0;
};

class ICount : public virtual IConstCount {
public:
    virtual void SetCount(int iCount) = 0;
};

/// Lets a range-based for loop walk a vector interface.
template <class TVector>
struct TIndexCursor {
    TVector* vector;
    int index;

    decltype(auto) operator*() const { return (*vector)[index]; }
    void operator++() { ++index; }
    bool operator==(const TIndexCursor&) const = default;
};

template <class T>
class TIConstVector : public virtual IConstCount {
public:
    virtual const T& operator[](int iIndex) const = 0;

    TIndexCursor<const TIConstVector> begin() const { return {this, 0}; }
    TIndexCursor<const TIConstVector> end() const { return {this, GetCount()}; }
};

template <class T>
class TIVector : public virtual TIConstVector<T> {
public:
    using TIConstVector<T>::operator[];
    using TIConstVector<T>::begin;
    using TIConstVector<T>::end;

    virtual T& operator[](int iIndex) = 0;

    TIndexCursor<TIVector> begin() { return {this, 0}; }
    TIndexCursor<TIVector> end() { return {this, this->GetCount()}; }
};

template <class T>
class TIConstValueVector : public virtual IConstCount {
public:
    virtual T GetValueAt(int iIndex) const = 0;
};

template <class T>
class TIValueVector : public virtual TIConstValueVector<T> {
public:
    virtual void SetValueAt(int iIndex, T iValue) = 0;
};

}  // namespace Vireo::Containers
