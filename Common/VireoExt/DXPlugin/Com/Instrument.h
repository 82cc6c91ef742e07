#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace VireoExt::DXPlugin {

/// A list of names by index, as a DXi host shows them in its MIDI editors. Indexes run from 0 below the limit.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else. The names do not change once a
/// host holds the list.
class CStringMap final : public IMfxNameList2 {
public:
    /// Counted by the module: a host may keep a list longer than the instrument.
    CStringMap(std::string iTitle, int iIndexLimit) : mTitle(std::move(iTitle)), mIndexLimit(iIndexLimit)
    {
        DirectShow::CModuleCount::AddObject();
    }
    ~CStringMap() { DirectShow::CModuleCount::RemoveObject(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTitle(char* oBuffer, int iLength) override;
    HRESULT STDMETHODCALLTYPE GetIndexLimit(int* oLimit) override;
    HRESULT STDMETHODCALLTYPE GetNameAt(int iIndex, char* oBuffer, int iLength) override;
    HRESULT STDMETHODCALLTYPE GetCount(int* oCount) override;
    /// A position is the index of an entry plus one; 0 is the end.
    HRESULT STDMETHODCALLTYPE GetFirstPosition(void** oPosition) override;
    HRESULT STDMETHODCALLTYPE GetNext(void** ioPosition, int* oIndex, char* oBuffer, int iLength) override;
    HRESULT STDMETHODCALLTYPE FindName(int iIndex, char* oBuffer, int iLength) override;

    /// While the instrument fills the list, before any host sees it. Any thread; the instrument lock held.
    void SetName(int iIndex, std::string iName) { mNames[iIndex] = std::move(iName); }

private:
    std::atomic<long> mReferences = 0;
    std::map<int, std::string> mNames;
    std::string mTitle;
    int mIndexLimit;
};

/// The one instrument that the plug-in offers a DXi host: "Default", bank 0, three patches and two controllers.
/// Lists are made on the first request and live until the instrument and every host reference have gone.
///
/// Every function: Any thread. The filter forwards its soft-synth calls here with the filter lock held; they take the
/// instrument lock as well. GetInstrumentName and the three calls of IUnknown take no lock.
class CInstrument final : public IMfxInstrument {
public:
    CInstrument() { DirectShow::CModuleCount::AddObject(); }
    ~CInstrument() { DirectShow::CModuleCount::RemoveObject(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetInstrumentName(char* oBuffer, int iLength) override;
    HRESULT STDMETHODCALLTYPE GetBankList(int** oBanks, int* oCount) override;
    HRESULT STDMETHODCALLTYPE QueryPatchFlag1(int iBank, int iPatch) override;
    HRESULT STDMETHODCALLTYPE QueryPatchFlag2(int iBank, int iPatch) override;
    HRESULT STDMETHODCALLTYPE GetPatchNames(int iBank, IMfxNameList** oList) override;
    HRESULT STDMETHODCALLTYPE GetNoteNames(int iBank, int iPatch, IMfxNameList** oList) override;
    HRESULT STDMETHODCALLTYPE GetControllerNames(IMfxNameList** oList) override;
    HRESULT STDMETHODCALLTYPE GetRPNNames(IMfxNameList** oList) override;
    HRESULT STDMETHODCALLTYPE GetNRPNNames(IMfxNameList** oList) override;

private:
    using TList = DirectShow::TComPtr<CStringMap>;

    TList MakeList(const char* iSuffix, int iLimit) const;
    static HRESULT HandOut(const TList& iList, IMfxNameList** oList);

    std::atomic<long> mReferences = 0;
    DirectShow::CCritSec mLock;
    const std::string mName = "Default";
    TList mControllers;
    TList mRPNs;
    TList mNRPNs;
    std::map<int, TList> mPatches;
    std::map<std::uint32_t, TList> mNotes;
};

}  // namespace VireoExt::DXPlugin
