#pragma once

#include "Vireo/Core/Lock.h"

#include <memory>
#include <utility>

namespace Vireo::Core {

/// Shares one T in the module: made when the first holder asks for it, destroyed with the last holder that asked.
/// So it never dies in a static destructor, where a thread could not be joined.
template <class T, class TLock>
class TSingletonInstance {
public:
    TSingletonInstance() = default;
    TSingletonInstance(const TSingletonInstance&) = delete;
    TSingletonInstance& operator=(const TSingletonInstance&) = delete;

    virtual ~TSingletonInstance()
    {
        if (!mInstance)
            return;
        T* ending = nullptr;
        {
            SShared& shared = GetShared();
            const CAutoLock lock(shared.lock);
            if (--shared.users == 0)
                ending = std::exchange(shared.instance, nullptr);
        }
        // Outside the lock: ending a loop waits for its thread, whose last command may be asking for a holder too.
        delete ending;
    }

    T& GetInstance()
    {
        if (!mInstance) {
            SShared& shared = GetShared();
            const CAutoLock lock(shared.lock);
            if (shared.users == 0)
                shared.instance = CreateInstance().release();
            ++shared.users;
            mInstance = shared.instance;
        }
        return *mInstance;
    }

protected:
    virtual std::unique_ptr<T> CreateInstance() { return std::make_unique<T>(); }

private:
    struct SShared {
        TLock lock;
        T* instance = nullptr;  // Not a smart pointer: a host that leaks a holder must not hang at exit.
        int users = 0;
    };

    static SShared& GetShared()
    {
        static SShared shared;
        return shared;
    }

    T* mInstance = nullptr;
};

}  // namespace Vireo::Core
