#pragma once

#include "Vireo/Containers/Vector.h"
#include "Vireo/Core/Ownership.h"

#include <vector>

namespace Vireo::Containers {

/// A vector of references to clonable objects. It owns the clones it makes, and nothing else.
template <class T>
class TPointersValueVector : public TIValueVector<T&> {
public:
    explicit TPointersValueVector(int iCount = 0) : mEntries(iCount) {}

    int GetCount() const override { return static_cast<int>(mEntries.size()); }
    /// The entry must have been set.
    T& GetValueAt(int iIndex) const override { return *mEntries[iIndex]; }
    /// Stores a clone.
    void SetValueAt(int iIndex, T& iValue) override { mEntries[iIndex] = iValue.Clone(); }
    /// Refers to an object that lives elsewhere.
    void SetPointerAt(int iIndex, T* iValue) { mEntries[iIndex].Set(iValue, false); }

private:
    std::vector<Core::TOwnership<T>> mEntries;
};

}  // namespace Vireo::Containers
