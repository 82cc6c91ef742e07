#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/Graphics/NativeHandles.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Vireo::Graphics {

/// Does nothing for null.
void DeleteGDIObject(void* iHandle);

struct SGDIObjectDeleter {
    void operator()(void* iHandle) const { DeleteGDIObject(iHandle); }
};

/// The one owner of a bitmap, brush, font, pen or region.
template <class THandle>
using TGDIObject = std::unique_ptr<std::remove_pointer_t<THandle>, SGDIObjectDeleter>;

/// Gives a window's context back, and deletes any other.
struct SDeviceContextReleaser {
    void operator()(HDC iContext) const;
};

using COwnedDC = std::unique_ptr<std::remove_pointer_t<HDC>, SDeviceContextReleaser>;

/// Selects an object into a device context to the end of its scope.
class [[nodiscard]] CScopedSelection {
public:
    CScopedSelection(HDC ioContext, void* iObject);
    ~CScopedSelection();
    CScopedSelection(const CScopedSelection&) = delete;
    CScopedSelection& operator=(const CScopedSelection&) = delete;

private:
    HDC mContext;
    void* mPrevious;
};

/// A counted reference to a handle. Copies share the handle, and the last of them deletes it.
class CSharedGDIHandle {
public:
    using Deleter = void (*)(void*);

    /// Takes the handle over. The deleter is never called with null.
    explicit CSharedGDIHandle(void* iHandle = nullptr, Deleter iDeleter = &DeleteGDIObject);
    CSharedGDIHandle(const CSharedGDIHandle& iOther);
    CSharedGDIHandle& operator=(CSharedGDIHandle iOther);
    ~CSharedGDIHandle();

    template <class THandle>
    THandle Get() const
    {
        return static_cast<THandle>(mShared->handle);
    }
    /// Takes the handle away from all references, without deleting it.
    void* Detach() { return std::exchange(mShared->handle, nullptr); }
    int GetReferenceCount() const { return mShared->count; }
    Core::IEventProvider& GetReferenceChangedEventProvider() const { return mShared->referenceChanged; }

private:
    struct SShared {
        void* handle;
        Deleter deleter;
        int count = 1;
        Core::CEventProvider referenceChanged;
    };

    std::shared_ptr<SShared> mShared;
};

}  // namespace Vireo::Graphics
