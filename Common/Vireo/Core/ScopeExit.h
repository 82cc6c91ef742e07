#pragma once

#include <utility>

namespace Vireo::Core {

/// Runs a callable when the scope is left, by whichever path.
template <class TCallable>
class [[nodiscard]] TScopeExit {
public:
    explicit TScopeExit(TCallable iCallable) : mCallable(std::move(iCallable)) {}
    ~TScopeExit() { mCallable(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    TCallable mCallable;
};

/// Gives a variable another value to the end of the scope, as a guard against re-entry does.
template <class T>
class [[nodiscard]] TScopedValue {
public:
    TScopedValue(T& ioVariable, T iValue) : mVariable(ioVariable), mSaved(std::exchange(ioVariable, std::move(iValue)))
    {}
    ~TScopedValue() { mVariable = std::move(mSaved); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& mVariable;
    T mSaved;
};

}  // namespace Vireo::Core
