#pragma once

#include "Vireo/Core/Connection.h"
#include "VireoExt/DXPlugin/DirectShow/Unknown.h"
#include "VireoExt/DXPlugin/Interfaces/FilterInterfaces.h"
#include "VireoExt/DXPlugin/Interfaces/MediaParamsInterfaces.h"

#include <ocidl.h>

namespace VireoExt::DXPlugin {

/// The page in which a host shows the plug-in's editor. It finds the editor through the filter's custom data, opens it
/// in the host's window while active, tells the host when the editor changed something, and every 50 ms pushes the
/// enabled automation outputs to the host and gives the editor its idle step.
///
/// Every function: GUI thread.
class CDXPlugPropPage : public DirectShow::CUnknown, public IPropertyPage {
public:
    explicit CDXPlugPropPage(IUnknown* iOuter);
    ~CDXPlugPropPage() override;

    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* iSite) override;
    HRESULT STDMETHODCALLTYPE Activate(HWND iParent, LPCRECT iRectangle, BOOL iModal) override;
    HRESULT STDMETHODCALLTYPE Deactivate() override;
    HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* oInfo) override;
    HRESULT STDMETHODCALLTYPE SetObjects(ULONG iCount, IUnknown** iObjects) override;
    HRESULT STDMETHODCALLTYPE Show(UINT iCommand) override;
    HRESULT STDMETHODCALLTYPE Move(LPCRECT iRectangle) override;
    HRESULT STDMETHODCALLTYPE IsPageDirty() override;
    HRESULT STDMETHODCALLTYPE Apply() override;
    HRESULT STDMETHODCALLTYPE Help(LPCOLESTR) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

    /// The timer's tick.
    void OnTimer();

private:
    void PushAutomationOutputs();
    void ForgetObjects();
    void CloseEditor();

    DirectShow::TComPtr<IPropertyPageSite> mSite;
    DirectShow::TComPtr<IMediaParams> mMediaParams;
    DirectShow::TComPtr<IMediaParamsUICallback> mCallback;
    DirectShow::TComPtr<IDXCustomData> mCustomData;
    Vireo::Audio::Plugin::IPluginGUI* mEditor = nullptr;
    Vireo::Core::CConnection mModified;
    Vireo::Core::CConnection mResized;
    bool mDirty = false;
    bool mBusy = false;
    bool mShown = false;
    HWND mTimerWindow = nullptr;
    HWND mMeasuringWindow = nullptr;
};

}  // namespace VireoExt::DXPlugin
