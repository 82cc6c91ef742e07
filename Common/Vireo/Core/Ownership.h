#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace Vireo::Core {

/// What unrelated objects that die together have in common.
class IDestroy {
public:
    virtual ~IDestroy() = default;
};

/// Untyped access to a held pointer; cast it back to exactly the type it was held as.
class IVoid : public IDestroy {
public:
    virtual const void* GetConstVoid() const = 0;
    virtual void* GetVoid() = 0;
};

/// A pointer that owns its object or only borrows it, as decided at run time.
template <class T>
class TOwnership : public IVoid {
public:
    TOwnership() = default;
    TOwnership(std::nullptr_t) {}
    TOwnership(T* iObject, bool iOwned) : mObject(iObject), mOwned(iOwned) {}
    /// Borrows.
    TOwnership(T& iObject) : mObject(&iObject) {}
    TOwnership(std::remove_const_t<T>&&) = delete;
    /// Owns.
    template <class TDerived>
    requires std::convertible_to<TDerived*, T*> TOwnership(std::unique_ptr<TDerived> iObject)
        : mObject(iObject.release()), mOwned(true)
    {}

    TOwnership(TOwnership&& ioOther) noexcept { *this = std::move(ioOther); }
    TOwnership& operator=(TOwnership&& ioOther) noexcept
    {
        const bool owned = ioOther.mOwned;
        Set(ioOther.Release(), owned);
        return *this;
    }
    ~TOwnership() override { Set(nullptr, false); }

    /// Deletes the previous object if it was owned, unless it is the one being set.
    void Set(T* iObject, bool iOwned)
    {
        T* const previous = std::exchange(mObject, iObject);
        if (std::exchange(mOwned, iOwned) && previous != iObject)
            delete previous;
    }

    /// Lets go without deleting.
    T* Release()
    {
        mOwned = false;
        return std::exchange(mObject, nullptr);
    }

    T* Get() const { return mObject; }
    bool IsOwned() const { return mOwned; }
    T& operator*() const { return *mObject; }
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    const void* GetConstVoid() const override { return mObject; }
    void* GetVoid() override { return const_cast<std::remove_const_t<T>*>(mObject); }

private:
    T* mObject = nullptr;
    bool mOwned = false;
};

/// An ownership whose copies own a clone. T::Clone returns a std::unique_ptr.
template <class T>
class TOwnershipWithClone : public TOwnership<T> {
public:
    using TOwnership<T>::TOwnership;

    TOwnershipWithClone() = default;
    TOwnershipWithClone(TOwnership<T>&& ioOther) : TOwnership<T>(std::move(ioOther)) {}
    TOwnershipWithClone(const TOwnershipWithClone& iOther) : TOwnership<T>() { *this = iOther; }
    TOwnershipWithClone(TOwnershipWithClone&&) noexcept = default;
    TOwnershipWithClone& operator=(TOwnershipWithClone&&) noexcept = default;
    TOwnershipWithClone& operator=(const TOwnershipWithClone& iOther)
    {
        this->Set(iOther ? iOther->Clone().release() : nullptr, true);
        return *this;
    }
};

/// Gives a class a member that is built before, and destroyed after, the bases listed behind it.
template <class T, int kTag = 0>
class THolder {
protected:
    template <class... TArgs>
    explicit THolder(TArgs&&... iArgs) : mHeld(std::forward<TArgs>(iArgs)...)
    {}

    T mHeld;
};

template <class T, int kTag = 0>
using TRefHolder = THolder<T, kTag>;

}  // namespace Vireo::Core
