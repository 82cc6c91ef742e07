#pragma once

namespace Vireo::Core {

class ILock {
public:
    virtual ~ILock() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

/// Holds a lock to the end of its scope.
class [[nodiscard]] CAutoLock {
public:
    explicit CAutoLock(ILock& ioLock) : CAutoLock(&ioLock) {}
    /// Null locks nothing.
    explicit CAutoLock(ILock* ioLock) : mLock(ioLock)
    {
        if (mLock)
            mLock->Lock();
    }
    ~CAutoLock()
    {
        if (mLock)
            mLock->Unlock();
    }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    ILock* mLock;
};

}  // namespace Vireo::Core
