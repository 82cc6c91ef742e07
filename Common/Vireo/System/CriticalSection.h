#pragma once

#include "Vireo/Core/Lock.h"

#include <memory>

namespace Vireo::System {

/// The framework's only lock. The thread that holds it may take it again.
class CCriticalSection : public Core::ILock {
public:
    CCriticalSection();
    ~CCriticalSection() override;

    void Lock() override;
    void Unlock() override;
    /// Takes it when no other thread holds it; never waits.
    bool TryLock();

private:
    struct SNative;
    const std::unique_ptr<SNative> mNative;
};

/// A flag together with the lock that guards it.
class CLockableBool : public CCriticalSection {
public:
    bool GetValue() const { return mValue; }
    void SetValue(bool iValue) { mValue = iValue; }

private:
    bool mValue = false;
};

}  // namespace Vireo::System
