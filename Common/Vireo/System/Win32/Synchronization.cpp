#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/Event.h"

#include <windows.h>

namespace Vireo::System {

struct CCriticalSection::SNative {
    CRITICAL_SECTION section;
};

CCriticalSection::CCriticalSection() : mNative(std::make_unique<SNative>())
{
    InitializeCriticalSection(&mNative->section);
}

CCriticalSection::~CCriticalSection()
{
    DeleteCriticalSection(&mNative->section);
}

void CCriticalSection::Lock()
{
    EnterCriticalSection(&mNative->section);
}

void CCriticalSection::Unlock()
{
    LeaveCriticalSection(&mNative->section);
}

bool CCriticalSection::TryLock()
{
    return TryEnterCriticalSection(&mNative->section) != 0;
}

struct CEvent::SNative {
    HANDLE event;
};

CEvent::CEvent(EReset iReset) : mNative(std::make_unique<SNative>())
{
    mNative->event = CreateEventA(nullptr, iReset == EReset::kManual, FALSE, nullptr);
}

CEvent::~CEvent()
{
    if (mNative->event)
        CloseHandle(mNative->event);
}

bool CEvent::Set()
{
    return SetEvent(mNative->event);
}

bool CEvent::Reset()
{
    return ResetEvent(mNative->event);
}

bool CEvent::Wait(int iMs)
{
    return WaitForSingleObject(mNative->event, iMs < 0 ? INFINITE : iMs) != WAIT_FAILED;
}

}  // namespace Vireo::System
