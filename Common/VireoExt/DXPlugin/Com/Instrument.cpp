#include "VireoExt/DXPlugin/Com/Instrument.h"

#include <cstring>
#include <new>

namespace VireoExt::DXPlugin {

using Vireo::Core::CAutoLock;

namespace {

/// At most iLength - 1 characters and a zero.
void CopyName(const std::string& iName, char* oBuffer, int iLength)
{
    const std::size_t count = std::min(iName.size(), static_cast<std::size_t>(iLength - 1));
    std::memcpy(oBuffer, iName.data(), count);
    oBuffer[count] = 0;
}

bool IsBank(int iBank)
{
    return iBank >= -1 && iBank <= 16383;
}

bool IsPatch(int iPatch)
{
    return iPatch >= -1 && iPatch <= 127;
}

}  // namespace

HRESULT STDMETHODCALLTYPE CStringMap::QueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IUnknown || iId == kIIDMfxNameList || iId == kIIDMfxNameList2)
        return DirectShow::GetInterface(this, oObject);
    *oObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CStringMap::AddRef()
{
    return DirectShow::AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CStringMap::Release()
{
    return DirectShow::ReleaseReference(this, mReferences);
}

HRESULT STDMETHODCALLTYPE CStringMap::GetTitle(char* oBuffer, int iLength)
{
    if (!oBuffer)
        return E_POINTER;
    if (iLength > 0)
        CopyName(mTitle, oBuffer, iLength);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetIndexLimit(int* oLimit)
{
    if (!oLimit)
        return E_POINTER;
    *oLimit = mIndexLimit;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetNameAt(int iIndex, char* oBuffer, int iLength)
{
    if (!oBuffer && iLength > 0)
        return E_POINTER;
    if (iIndex < 0 || iIndex >= mIndexLimit)
        return E_INVALIDARG;
    if (oBuffer && iLength > 0) {
        const auto found = mNames.find(iIndex);
        CopyName(found != mNames.end() ? found->second : std::string(), oBuffer, iLength);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetCount(int* oCount)
{
    if (!oCount)
        return E_POINTER;
    *oCount = static_cast<int>(mNames.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetFirstPosition(void** oPosition)
{
    if (!oPosition)
        return E_POINTER;
    *oPosition =
        mNames.empty() ? nullptr : reinterpret_cast<void*>(static_cast<std::intptr_t>(mNames.begin()->first) + 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetNext(void** ioPosition, int* oIndex, char* oBuffer, int iLength)
{
    if (!ioPosition || (!oBuffer && iLength > 0))
        return E_POINTER;
    if (!*ioPosition)
        return S_FALSE;
    const auto index = static_cast<int>(reinterpret_cast<std::intptr_t>(*ioPosition) - 1);
    const auto entry = mNames.find(index);
    if (entry == mNames.end())
        return S_FALSE;
    if (oIndex)
        *oIndex = entry->first;
    if (oBuffer && iLength > 0)
        CopyName(entry->second, oBuffer, iLength);
    const auto next = std::next(entry);
    *ioPosition = next == mNames.end() ? nullptr : reinterpret_cast<void*>(static_cast<std::intptr_t>(next->first) + 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::FindName(int iIndex, char* oBuffer, int iLength)
{
    if (!oBuffer && iLength > 0)
        return E_POINTER;
    const auto found = mNames.find(iIndex);
    if (found == mNames.end())
        return S_FALSE;
    if (oBuffer && iLength > 0)
        CopyName(found->second, oBuffer, iLength);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CInstrument::QueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IUnknown || iId == kIIDMfxInstrument)
        return DirectShow::GetInterface(this, oObject);
    *oObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CInstrument::AddRef()
{
    return DirectShow::AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CInstrument::Release()
{
    return DirectShow::ReleaseReference(this, mReferences);
}

CInstrument::TList CInstrument::MakeList(const char* iSuffix, int iLimit) const
{
    auto* list = new (std::nothrow) CStringMap(mName + iSuffix, iLimit);
    return TList(list);
}

HRESULT CInstrument::HandOut(const TList& iList, IMfxNameList** oList)
{
    if (!iList)
        return E_FAIL;
    *oList = TList(iList).Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CInstrument::GetInstrumentName(char* oBuffer, int iLength)
{
    if (!oBuffer || iLength < static_cast<int>(mName.size() + 1))
        return E_POINTER;
    CopyName(mName, oBuffer, iLength);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CInstrument::GetBankList(int** oBanks, int* oCount)
{
    if (!oBanks || !oCount)
        return E_POINTER;
    CAutoLock lock(mLock);
    *oBanks = static_cast<int*>(CoTaskMemAlloc(sizeof(int)));
    if (!*oBanks)
        return E_OUTOFMEMORY;
    **oBanks = 0;
    *oCount = 1;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CInstrument::QueryPatchFlag1(int iBank, int iPatch)
{
    CAutoLock lock(mLock);
    return IsBank(iBank) && IsPatch(iPatch) ? S_FALSE : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CInstrument::QueryPatchFlag2(int iBank, int iPatch)
{
    CAutoLock lock(mLock);
    return IsBank(iBank) && IsPatch(iPatch) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CInstrument::GetPatchNames(int iBank, IMfxNameList** oList)
{
    if (!IsBank(iBank))
        return E_INVALIDARG;
    if (!oList)
        return E_POINTER;
    CAutoLock lock(mLock);
    TList& list = mPatches[iBank];
    if (!list) {
        list = MakeList(" Patches", 128);
        if (!list)
            return E_OUTOFMEMORY;
        list->SetName(0, "Sine");
        list->SetName(1, "Square");
        list->SetName(2, "Saw-Tooth");
    }
    return HandOut(list, oList);
}

HRESULT STDMETHODCALLTYPE CInstrument::GetNoteNames(int iBank, int iPatch, IMfxNameList** oList)
{
    if (!IsBank(iBank))
        return E_INVALIDARG;
    if (!oList)
        return E_POINTER;
    CAutoLock lock(mLock);
    const std::uint32_t key = (static_cast<std::uint32_t>(iBank) << 16) | (static_cast<std::uint32_t>(iPatch) & 0xFFFF);
    TList& list = mNotes[key];
    if (!list) {
        list = MakeList(" Notes", 128);
        if (!list)
            return E_OUTOFMEMORY;
    }
    const HRESULT result = HandOut(list, oList);
    return SUCCEEDED(result) ? S_FALSE : result;
}

HRESULT STDMETHODCALLTYPE CInstrument::GetControllerNames(IMfxNameList** oList)
{
    if (!oList)
        return E_POINTER;
    CAutoLock lock(mLock);
    if (!mControllers) {
        mControllers = MakeList(" Controllers", 128);
        if (!mControllers)
            return E_OUTOFMEMORY;
    }
    mControllers->SetName(7, "Volume");
    mControllers->SetName(10, "Pan");
    return HandOut(mControllers, oList);
}

HRESULT STDMETHODCALLTYPE CInstrument::GetRPNNames(IMfxNameList** oList)
{
    if (!oList)
        return E_POINTER;
    CAutoLock lock(mLock);
    if (!mRPNs && !(mRPNs = MakeList(" RPNs", 16383)))
        return E_OUTOFMEMORY;
    return HandOut(mRPNs, oList);
}

HRESULT STDMETHODCALLTYPE CInstrument::GetNRPNNames(IMfxNameList** oList)
{
    if (!oList)
        return E_POINTER;
    CAutoLock lock(mLock);
    if (!mNRPNs && !(mNRPNs = MakeList(" NRPNs", 16383)))
        return E_OUTOFMEMORY;
    return HandOut(mNRPNs, oList);
}

}  // namespace VireoExt::DXPlugin
