#pragma once

#include "Tests/Product/ProductFixture.h"

#include <ocidl.h>
#include <olectl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Tools::DXHost::Testing {

/// What a host's dialog answers a property page; it counts the times it was told the page is dirty.
class CPageSite final : public IPropertyPageSite {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        *oObject = iId == IID_IUnknown || iId == IID_IPropertyPageSite ? this : nullptr;
        return *oObject ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD iFlags) override
    {
        if (iFlags & PROPPAGESTATUS_DIRTY)
            ++dirty;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLocaleID(LCID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

    int dirty = 0;
};

/// Ends the process with a message when the test has not finished in time: a deadlock fails instead of hanging.
class CWatchdog {
public:
    CWatchdog(std::chrono::seconds iLimit, const char* iMessage)
        : mThread([this, iLimit, iMessage] {
              const auto end = std::chrono::steady_clock::now() + iLimit;
              while (!mDone && std::chrono::steady_clock::now() < end)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (!mDone) {
                  std::fprintf(stderr, "deadlock: %s\n", iMessage);
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          })
    {}
    ~CWatchdog()
    {
        mDone = true;
        mThread.join();
    }

private:
    std::atomic<bool> mDone = false;
    std::thread mThread;
};

/// Dispatches what is queued for this thread's windows.
inline void DispatchMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

/// Dispatches for a while, so that the editors' timers fire and their windows paint.
inline void Pump(int iMilliseconds = 200)
{
    for (int waited = 0; waited < iMilliseconds; waited += 10) {
        DispatchMessages();
        Sleep(10);
    }
    DispatchMessages();
}

/// The property page that a plug-in names, made through COM as a host makes it; null when it cannot be.
inline VireoExt::DXPlugin::DirectShow::TComPtr<IPropertyPage> CreatePropertyPage(IUnknown* iPlugin)
{
    VireoExt::DXPlugin::DirectShow::TComPtr<IPropertyPage> page;
    VireoExt::DXPlugin::DirectShow::TComPtr<ISpecifyPropertyPages> pages;
    CAUUID ids = {};
    if (iPlugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()) != S_OK ||
        pages->GetPages(&ids) != S_OK)
        return page;
    if (ids.cElems == 1)
        CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid());
    CoTaskMemFree(ids.pElems);
    return page;
}

/// The size of the factory skin, which the host's dialog gives the page.
constexpr RECT kPageArea = {0, 0, 760, 420};

/// A popup window of the host's, which a page opens in.
inline HWND CreateHostWindow(int iLeft = 0, int iTop = 0)
{
    return CreateWindowExA(0, "STATIC", "Host", WS_POPUP | WS_VISIBLE, iLeft, iTop, 800, 480, nullptr, nullptr, nullptr,
                           nullptr);
}

}  // namespace Tools::DXHost::Testing
