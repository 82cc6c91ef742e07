/*
 * Stores an object's data in a COM stream behind a fixed-width version field. Save writes the
 * field and then the owner's data; Load checks the form of the field one character at a time,
 * drops its value, and hands the rest of the stream to the owner.
 */
#include "VireoExt/DXPlugin/DirectShow/PersistStream.h"

#include <strmif.h>
#include <vfwmsgs.h>

#include <cstdio>

namespace VireoExt::DXPlugin::DirectShow {

HRESULT WriteExactly(IStream* iStream, const void* iData, ULONG iSize)
{
    ULONG written = 0;
    const HRESULT result = iStream->Write(iData, iSize, &written);
    if (FAILED(result))
        return result;
    return written == iSize ? S_OK : E_FAIL;
}

HRESULT ReadExactly(IStream* iStream, void* oData, ULONG iSize)
{
    ULONG read = 0;
    const HRESULT result = iStream->Read(oData, iSize, &read);
    if (FAILED(result))
        return result;
    // A stream can report success for a short read at its end, so the byte count decides.
    return read == iSize ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPersistStream::Load(IStream* iStream)
{
    if (!iStream)
        return E_POINTER;
    // An optional sign and digits, ended by white space or a zero.
    for (int count = 0;; ++count) {
        WCHAR c = 0;
        if (FAILED(ReadExactly(iStream, &c, sizeof c)))
            return VFW_E_INVALID_FILE_FORMAT;
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0)
            break;
        if (!(c >= L'0' && c <= L'9') && !(c == L'-' && count == 0))
            return VFW_E_INVALID_FILE_FORMAT;
    }
    return ReadFromStream(iStream);
}

HRESULT STDMETHODCALLTYPE CPersistStream::Save(IStream* iStream, BOOL iClearDirty)
{
    if (!iStream)
        return E_POINTER;
    char digits[16];
    // Version 0 gives eleven zeros and a space: twelve characters, or the 24 bytes of
    // kVersionBytes once widened. A DWORD has at most ten digits, so the width is constant.
    std::snprintf(digits, sizeof digits, "%011lu ", static_cast<unsigned long>(GetSoftwareVersion()));
    WCHAR version[kVersionBytes / 2];
    for (int i = 0; i < kVersionBytes / 2; ++i)
        version[i] = static_cast<WCHAR>(digits[i]);
    HRESULT result = WriteExactly(iStream, version, sizeof version);
    if (SUCCEEDED(result))
        result = WriteToStream(iStream);
    // A failed save leaves the flag as it was, so unsaved changes stay marked.
    if (SUCCEEDED(result) && iClearDirty)
        mDirty = false;
    return result;
}

HRESULT STDMETHODCALLTYPE CPersistStream::GetSizeMax(ULARGE_INTEGER* oSize)
{
    if (!oSize)
        return E_POINTER;
    oSize->QuadPart = static_cast<ULONGLONG>(SizeMax()) + kVersionBytes;
    return S_OK;
}

}  // namespace VireoExt::DXPlugin::DirectShow
