#pragma once

#include "Vireo/Containers/Vector.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Vireo::CoreUtilities {

/// Owns a fixed number of objects and shows them as a vector of one of their interfaces. The objects never move.
template <class TElement, class TInterface>
class TCollection : public Containers::TIVector<TInterface> {
public:
    TCollection() = default;

    explicit TCollection(int iCount) { Grow(iCount); }

    /// Copies of the initial values, or default objects without them.
    TCollection(int iCount, const TElement* iInitialValues)
    {
        for (int i = 0; i < iCount; ++i) {
            if (iInitialValues)
                Emplace(iInitialValues[i]);
            else
                Emplace();
        }
    }

    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int GetCount() const override { return static_cast<int>(mElements.size()); }
    const TInterface& operator[](int iIndex) const override { return At(iIndex); }
    TInterface& operator[](int iIndex) override { return At(iIndex); }

    /// The owner's access to the whole object.
    TElement& At(int iIndex) { return *mElements[iIndex]; }
    const TElement& At(int iIndex) const { return *mElements[iIndex]; }

protected:
    template <class... TArgs>
    TElement& Emplace(TArgs&&... iArgs)
    {
        return *mElements.emplace_back(std::make_unique<TElement>(std::forward<TArgs>(iArgs)...));
    }

    void Grow(int iCount)
    {
        while (std::ssize(mElements) < iCount)
            Emplace();
    }

    std::vector<std::unique_ptr<TElement>> mElements;
};

/// A collection whose count can change. The objects that stay keep their addresses and their listeners.
template <class TElement, class TInterface>
class TDynamicCollection : public TCollection<TElement, TInterface> {
    using Base = TCollection<TElement, TInterface>;

public:
    using Base::Base;
    using Base::Emplace;

    /// Appends default objects or destroys the last ones.
    void SetCount(int iCount)
    {
        this->Grow(iCount);
        this->mElements.resize(std::max(iCount, 0));
    }

    void Clear() { this->mElements.clear(); }
};

}  // namespace Vireo::CoreUtilities
