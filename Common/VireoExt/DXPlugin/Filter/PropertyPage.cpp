/*
 * Puts a plug-in's editor into a host's property dialog through the COM property page protocol.
 * The host hands over the filter's objects, from which the page takes the editor, and then
 * activates the page in its own window. Activation also creates a hidden child window whose timer
 * drives the editor's idle work and reports output values to the host. That window's handle
 * doubles as the mark of an active page, which activation, measuring and closing all test. Edits
 * and size changes travel the other way, from the editor's events to the page site.
 */
#include "VireoExt/DXPlugin/Filter/PropertyPage.h"

#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/Audio/Plugin/Settings/MIDIController.h"
#include "VireoExt/DXPlugin/Com/Text.h"
#include "VireoExt/DXPlugin/DirectShow/ClassFactory.h"

#include <cstdio>

namespace VireoExt::DXPlugin {

using DirectShow::TComPtr;

namespace {

constexpr UINT_PTR kTimerId = 0;
constexpr UINT kTimerPeriod = 50;
// Passed to the site when the editor changes size. It lies outside the standard dirty, validate
// and clean status values, so a site has to know it to act on it.
constexpr DWORD kStatusResized = 0x10000000;
constexpr const char* kTimerClass = "_TimerWindowClass_";

LRESULT CALLBACK TimerWindowProcedure(HWND iWindow, UINT iMessage, WPARAM iW, LPARAM iL)
{
    // No exception may leave a window procedure.
    try {
        switch (iMessage) {
        case WM_CREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(iL);
            // The creation parameter is the page that Activate passes as this. It is kept in the
            // window's user data because later messages carry nothing but the window handle.
            SetWindowLongPtrA(iWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            SetTimer(iWindow, kTimerId, kTimerPeriod, nullptr);
            return 0;
        }
        case WM_DESTROY:
            KillTimer(iWindow, kTimerId);
            // With the pointer cleared, a timer message handled after this finds no page and does
            // not call into one that may be gone.
            SetWindowLongPtrA(iWindow, GWLP_USERDATA, 0);
            return 0;
        case WM_TIMER:
            if (auto* page = reinterpret_cast<CDXPlugPropPage*>(GetWindowLongPtrA(iWindow, GWLP_USERDATA))) {
                page->OnTimer();
                return 0;
            }
            return 1;
        default:
            break;
        }
    } catch (...) {
        return 0;
    }
    return DefWindowProcA(iWindow, iMessage, iW, iL);
}

std::string MeasuringClassName(HINSTANCE iModule)
{
    // The module's address keeps the names of two loaded modules apart. With a pointer printed as
    // 16 digits, the 36 characters of text and the terminator make 53 bytes, which fits the 64.
    char name[64];
    std::snprintf(name, sizeof name, "%p::_DummyDXPlugPropPageWindowClass64_", static_cast<void*>(iModule));
    return name;
}

void RegisterClassOnce(HINSTANCE iModule, const char* iName, WNDPROC iProcedure, int iExtraBytes)
{
    // Each page constructed runs this, so from the second page on the class is normally found here
    // and left as it is.
    WNDCLASSA existing;
    if (GetClassInfoA(iModule, iName, &existing))
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = iProcedure;
    windowClass.cbWndExtra = iExtraBytes;
    windowClass.hInstance = iModule;
    windowClass.lpszClassName = iName;
    RegisterClassA(&windowClass);
}

}  // namespace

CDXPlugPropPage::CDXPlugPropPage(IUnknown* iOuter) : CUnknown(iOuter)
{
    const HINSTANCE module = DirectShow::GetThisModule();
    const std::string measuring = MeasuringClassName(module);
    RegisterClassOnce(module, measuring.c_str(), &DefWindowProcA, 0);
    RegisterClassOnce(module, kTimerClass, &TimerWindowProcedure, 32);
    // A popup that is never made visible. It gives GetPageInfo a parent for the editor before the
    // host has supplied a window.
    mMeasuringWindow =
        CreateWindowExA(0, measuring.c_str(), "Dummy", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module, nullptr);
}

CDXPlugPropPage::~CDXPlugPropPage()
{
    // The objects go first, while the site that the editor's event handlers use is still held.
    ForgetObjects();
    mSite.Reset();
    if (mMeasuringWindow)
        DestroyWindow(mMeasuringWindow);
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IPropertyPage)
        return DirectShow::GetInterface(static_cast<IPropertyPage*>(this), oObject);
    return CUnknown::NonDelegatingQueryInterface(iId, oObject);
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::SetPageSite(IPropertyPageSite* iSite)
{
    // A site can be set only when there is none, and cleared only when there is one. To replace a
    // site, the host must pass null in between.
    if (iSite ? bool(mSite) : !mSite)
        return E_UNEXPECTED;
    mSite = TComPtr<IPropertyPageSite>(iSite);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Activate(HWND iParent, LPCRECT iRectangle, BOOL)
{
    if (!mEditor)
        return E_FAIL;
    if (!iRectangle)
        return E_POINTER;
    if (mTimerWindow)
        return E_UNEXPECTED;
    mEditor->Open(iParent);
    // The host gives edges, the editor takes a position and a size: left 10, top 20, right 410,
    // bottom 320 become 10, 20, 400 by 300.
    mEditor->SetRect({iRectangle->left, iRectangle->top, iRectangle->right - iRectangle->left,
                      iRectangle->bottom - iRectangle->top});
    mEditor->Show(true);
    // WM_CREATE is handled inside this call, so the timer is already running when the handle is
    // stored.
    mTimerWindow = CreateWindowExA(0, kTimerClass, "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, iParent, nullptr, DirectShow::GetThisModule(), this);
    mShown = false;
    return S_OK;
}

// Does nothing on an inactive page. DestroyWindow delivers WM_DESTROY before it returns, so the
// timer is stopped by then; it must be called on the thread that created the window.
void CDXPlugPropPage::CloseEditor()
{
    if (mEditor && mTimerWindow)
        mEditor->Close();
    if (mTimerWindow) {
        DestroyWindow(mTimerWindow);
        mTimerWindow = nullptr;
    }
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Deactivate()
{
    if (!mEditor)
        return E_FAIL;
    // Unlike CloseEditor, this closes the editor even without a timer window, which includes one
    // that GetPageInfo opened for measuring.
    mEditor->Close();
    if (mTimerWindow) {
        DestroyWindow(mTimerWindow);
        mTimerWindow = nullptr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::GetPageInfo(PROPPAGEINFO* oInfo)
{
    if (!mEditor)
        return E_FAIL;
    if (!oInfo)
        return E_POINTER;
    // By COM's rules the caller frees the title with CoTaskMemFree, so it must come from the
    // matching allocator.
    auto* title = static_cast<WCHAR*>(CoTaskMemAlloc(256 * sizeof(WCHAR)));
    if (!title)
        return E_OUTOFMEMORY;
    AnsiToWide(mEditor->GetTitle(), title, 256);
    // An active page keeps its editor in the host's window.
    if (!mTimerWindow)
        mEditor->Open(mMeasuringWindow);
    Vireo::Core::C2DSize size;
    mEditor->GetSize(&size);
    oInfo->cb = sizeof(PROPPAGEINFO);
    oInfo->pszTitle = title;
    oInfo->size = {size.width, size.height};
    oInfo->pszDocString = nullptr;
    oInfo->pszHelpFile = nullptr;
    oInfo->dwHelpContext = 0;
    return S_OK;
}

void CDXPlugPropPage::ForgetObjects()
{
    // An active page lets go of its editor first, so that no timer runs and no window holds it.
    CloseEditor();
    // The event connections are reset before the editor they came from, and the editor pointer is
    // cleared before the interface that supplied it is released.
    mModified = {};
    mResized = {};
    mEditor = nullptr;
    mMediaParams.Reset();
    mCallback.Reset();
    mCustomData.Reset();
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::SetObjects(ULONG iCount, IUnknown** iObjects)
{
    ForgetObjects();
    // The first object that offers media parameters is used and the rest are ignored. A zero count
    // or a null array just leaves the page without an editor, and the call still succeeds.
    for (ULONG i = 0; i < iCount && iObjects; ++i) {
        mMediaParams = DirectShow::QueryInterfaceOf<IMediaParams>(iObjects[i], kIIDMediaParams);
        if (!mMediaParams)
            continue;
        mCallback = DirectShow::QueryInterfaceOf<IMediaParamsUICallback>(iObjects[i], kIIDMediaParamsUICallback);
        mCustomData = DirectShow::QueryInterfaceOf<IDXCustomData>(iObjects[i], kIIDDXCustomData);
        break;
    }
    if (mCustomData)
        mEditor = mCustomData->GetPluginGUI();
    if (mEditor) {
        mModified = mEditor->GetModifiedEventProvider().Connect([this] {
            if (mSite) {
                mSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
                mDirty = true;
            }
        });
        mResized = mEditor->GetResizeEventProvider().Connect([this] {
            if (mSite)
                mSite->OnStatusChange(kStatusResized);
        });
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Show(UINT iCommand)
{
    if (!mEditor)
        return E_FAIL;
    // Other show commands, such as SW_MAXIMIZE, are refused because the editor can only be shown
    // or hidden.
    if (iCommand != SW_HIDE && iCommand != SW_SHOWNORMAL && iCommand != SW_SHOW)
        return E_INVALIDARG;
    mShown = iCommand != SW_HIDE;
    mEditor->Show(mShown);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Move(LPCRECT iRectangle)
{
    if (!mEditor)
        return E_FAIL;
    if (!iRectangle)
        return E_POINTER;
    mEditor->SetRect({iRectangle->left, iRectangle->top, iRectangle->right - iRectangle->left,
                      iRectangle->bottom - iRectangle->top});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::IsPageDirty()
{
    if (!mEditor)
        return E_FAIL;
    return mDirty ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Apply()
{
    // The site may call Apply again from within OnStatusChange; the nested call returns at once
    // with success.
    if (mBusy)
        return S_OK;
    mBusy = true;
    HRESULT result = S_OK;
    if (!mEditor) {
        result = E_FAIL;
    } else {
        // No values are handed over here: applying just tells the site that the page is clean and
        // drops the mark.
        if (mSite && mDirty)
            mSite->OnStatusChange(PROPPAGESTATUS_CLEAN);
        mDirty = false;
    }
    mBusy = false;
    return result;
}

void CDXPlugPropPage::OnTimer()
{
    PushAutomationOutputs();
    if (mEditor)
        mEditor->OnIdle();
}

void CDXPlugPropPage::PushAutomationOutputs()
{
    if (!mCustomData || !mCallback)
        return;
    const Vireo::Audio::Plugin::IPluginGUIConnections* connections = mCustomData->GetGUIConnections();
    if (!connections || !connections->GetOutputParams())
        return;
    auto& outputs = *connections->GetOutputParams();
    const int inputs = connections->GetInputParams() ? connections->GetInputParams()->GetCount() : 0;
    const auto* controller = connections->GetMIDIController();
    const auto* settings = controller ? &controller->GetConstAutomationSettings() : nullptr;
    for (int j = 0; j < outputs.GetCount(); ++j) {
        // With settings, an output needs an enabled entry of its own: given three outputs and two
        // entries, the third is skipped. Without a controller there are no settings, and all
        // outputs are reported.
        if (settings && (j >= settings->GetCount() || !(*settings)[j].IsEnabled()))
            continue;
        DWORD index = static_cast<DWORD>(inputs + j);
        float value = outputs[j].GetValue();
        mCallback->ParamsChanged(&index, 1, &value);
    }
}

}  // namespace VireoExt::DXPlugin
