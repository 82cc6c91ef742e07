#include "VireoExt/DXPlugin/Filter/StateLock.h"

#include <windows.h>

namespace VireoExt::DXPlugin {
namespace {

/// Waits a moment, and meanwhile runs the calls that other threads send to this one.
void ServeSentCallsAWhile()
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

CStateLock::CGuard::CGuard(CStateLock& ioLock) : mLock(ioLock)
{
    while (!mLock.mLock.TryLock())
        ServeSentCallsAWhile();
}

CStateLock::CGuard::~CGuard()
{
    mLock.mLock.Unlock();
}

void CStateLock::WaitForApplications(const Vireo::Audio::Plugin::CParamsApplication& iApplication)
{
    while (iApplication.IsActive())
        ServeSentCallsAWhile();
}

}  // namespace VireoExt::DXPlugin
