/*
 * Copies, frees and compares media types whose format block is task memory and whose pUnk is a
 * counted reference. CopyMediaType and FreeMediaType carry these ownership rules, and the
 * task-allocated helpers and CMediaType are built on the two.
 */
#include "VireoExt/DXPlugin/DirectShow/MediaType.h"

#include <cstring>

namespace VireoExt::DXPlugin::DirectShow {

void FreeMediaType(AM_MEDIA_TYPE& ioType)
{
    if (ioType.pbFormat)
        CoTaskMemFree(ioType.pbFormat);
    if (ioType.pUnk)
        ioType.pUnk->Release();
    ioType.pbFormat = nullptr;
    ioType.cbFormat = 0;
    ioType.pUnk = nullptr;
}

HRESULT CopyMediaType(AM_MEDIA_TYPE& oType, const AM_MEDIA_TYPE& iType)
{
    // This brings over borrowed pointers. The format is cleared at once, and pUnk is nulled on
    // failure, or a later free would release a reference that was never taken.
    oType = iType;
    oType.pbFormat = nullptr;
    oType.cbFormat = 0;
    if (iType.cbFormat && iType.pbFormat) {
        oType.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(iType.cbFormat));
        if (!oType.pbFormat) {
            oType.pUnk = nullptr;
            return E_OUTOFMEMORY;
        }
        std::memcpy(oType.pbFormat, iType.pbFormat, iType.cbFormat);
        oType.cbFormat = iType.cbFormat;
    }
    if (oType.pUnk)
        oType.pUnk->AddRef();
    return S_OK;
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE& iType)
{
    auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (type && FAILED(CopyMediaType(*type, iType))) {
        CoTaskMemFree(type);
        return nullptr;
    }
    return type;
}

void DeleteMediaType(AM_MEDIA_TYPE* iType)
{
    if (!iType)
        return;
    FreeMediaType(*iType);
    CoTaskMemFree(iType);
}

CMediaType::CMediaType() : AM_MEDIA_TYPE{}
{
    lSampleSize = 1;
    bFixedSizeSamples = TRUE;
}

CMediaType::CMediaType(const AM_MEDIA_TYPE& iType) : AM_MEDIA_TYPE{}
{
    CopyMediaType(*this, iType);
}

CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& iType)
{
    if (&iType != this)
        Set(iType);
    return *this;
}

CMediaType::~CMediaType()
{
    FreeMediaType(*this);
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& iType)
{
    if (&iType == this)
        return S_OK;
    FreeMediaType(*this);
    const HRESULT result = CopyMediaType(*this, iType);
    // A failed copy has still filled in the GUIDs, so zeroing the base makes IsValid false. The
    // cast selects the plain struct assignment; the class's own operator would call Set again.
    if (FAILED(result))
        static_cast<AM_MEDIA_TYPE&>(*this) = AM_MEDIA_TYPE{};
    return result;
}

bool CMediaType::AllocFormat(ULONG iSize)
{
    if (pbFormat)
        CoTaskMemFree(pbFormat);
    // Cleared before the allocation, so a failure leaves a null block with size 0.
    cbFormat = 0;
    pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(iSize));
    if (!pbFormat)
        return false;
    std::memset(pbFormat, 0, iSize);
    cbFormat = iSize;
    return true;
}

bool CMediaType::MatchesPartial(const AM_MEDIA_TYPE& iPartial) const
{
    if (iPartial.majortype != GUID_NULL && iPartial.majortype != majortype)
        return false;
    if (iPartial.subtype != GUID_NULL && iPartial.subtype != subtype)
        return false;
    // The format block counts only when the partial type names a format type. A named format type
    // with cbFormat 0 then fails against a type with an 88-byte block.
    if (iPartial.formattype != GUID_NULL) {
        if (iPartial.formattype != formattype || iPartial.cbFormat != cbFormat)
            return false;
        if (cbFormat && std::memcmp(iPartial.pbFormat, pbFormat, cbFormat) != 0)
            return false;
    }
    return true;
}

}  // namespace VireoExt::DXPlugin::DirectShow
