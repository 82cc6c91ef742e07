#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <objidl.h>

namespace VireoExt::DXPlugin::DirectShow {

/// IPersistStream over three operations of the object that owns the data. The stream starts with the version as
/// twelve UTF-16 characters: eleven decimal digits and a space.
///
/// Every function: Any thread; takes no lock of its own. Load, Save and GetSizeMax take what the owner's three
/// operations take.
class CPersistStream : public IPersistStream {
public:
    explicit CPersistStream(IUnknown* iOwner) : mOwner(iOwner) {}
    virtual ~CPersistStream() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        return mOwner->QueryInterface(iId, oObject);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return mOwner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return mOwner->Release(); }

    HRESULT STDMETHODCALLTYPE IsDirty() override { return mDirty ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(IStream* iStream) override;
    HRESULT STDMETHODCALLTYPE Save(IStream* iStream, BOOL iClearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* oSize) override;

    /// The data after the version field.
    virtual HRESULT WriteToStream(IStream* iStream) = 0;
    virtual HRESULT ReadFromStream(IStream* iStream) = 0;
    /// The most that WriteToStream writes.
    virtual int SizeMax() = 0;
    virtual DWORD GetSoftwareVersion() { return 0; }

    void SetDirty(bool iDirty) { mDirty = iDirty; }

    /// Bytes in the version field.
    static constexpr int kVersionBytes = 24;

private:
    IUnknown* const mOwner;
    bool mDirty = false;
};

/// Writes exactly the bytes, or fails. Any thread; takes no lock.
HRESULT WriteExactly(IStream* iStream, const void* iData, ULONG iSize);
/// Reads exactly the bytes, or fails. Any thread; takes no lock.
HRESULT ReadExactly(IStream* iStream, void* oData, ULONG iSize);

}  // namespace VireoExt::DXPlugin::DirectShow
