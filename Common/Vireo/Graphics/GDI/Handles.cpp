/*
 * Releases GDI objects and contexts, and counts the references to shared handles. Copying a
 * CSharedGDIHandle raises the count and destroying one lowers it, both with a notification; the
 * destructor that reaches 0 deletes the handle.
 */
#include "Vireo/Graphics/GDI/Handles.h"

#include <windows.h>
#include <utility>

namespace Vireo::Graphics {

void DeleteGDIObject(void* iHandle)
{
    if (iHandle)
        DeleteObject(iHandle);
}

void SDeviceContextReleaser::operator()(HDC iContext) const
{
    if (const HWND window = WindowFromDC(iContext))
        ReleaseDC(window, iContext);
    else
        DeleteDC(iContext);
}

CScopedSelection::CScopedSelection(HDC ioContext, void* iObject)
    : mContext(ioContext), mPrevious(SelectObject(ioContext, iObject))
{}

CScopedSelection::~CScopedSelection()
{
    // Null means that the selection failed, so there is nothing to put back.
    if (mPrevious)
        SelectObject(mContext, mPrevious);
}

CSharedGDIHandle::CSharedGDIHandle(void* iHandle, Deleter iDeleter)
    : mShared(std::make_shared<SShared>(SShared{iHandle, iDeleter}))
{}

CSharedGDIHandle::CSharedGDIHandle(const CSharedGDIHandle& iOther) : mShared(iOther.mShared)
{
    ++mShared->count;
    mShared->referenceChanged.Notify();
}

// The parameter is already a counted copy; after the swap, its destructor releases the old
// reference.
CSharedGDIHandle& CSharedGDIHandle::operator=(CSharedGDIHandle iOther)
{
    std::swap(mShared, iOther.mShared);
    return *this;
}

CSharedGDIHandle::~CSharedGDIHandle()
{
    --mShared->count;
    mShared->referenceChanged.Notify();
    if (mShared->count == 0 && mShared->handle)
        mShared->deleter(Detach());
}

}  // namespace Vireo::Graphics
