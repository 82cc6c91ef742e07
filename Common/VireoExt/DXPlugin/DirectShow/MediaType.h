#pragma once

#include <strmif.h>

namespace VireoExt::DXPlugin::DirectShow {

/// Frees the format block and the object reference of a type, and leaves it empty. Any thread; takes no lock.
void FreeMediaType(AM_MEDIA_TYPE& ioType);
/// A deep copy into an empty type; E_OUTOFMEMORY leaves oType empty. Any thread; takes no lock.
HRESULT CopyMediaType(AM_MEDIA_TYPE& oType, const AM_MEDIA_TYPE& iType);
/// A task-allocated copy for callers that free it with DeleteMediaType; null when memory runs out. Any thread; takes
/// no lock.
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE& iType);
/// Frees a task-allocated type and its content. Null does nothing. Any thread; takes no lock.
void DeleteMediaType(AM_MEDIA_TYPE* iType);

/// A media type that owns its format block. Every function: Any thread; takes no lock. A pin's own type is guarded by
/// the filter lock.
class CMediaType : public AM_MEDIA_TYPE {
public:
    CMediaType();
    /// An empty type when the copy runs out of memory.
    CMediaType(const AM_MEDIA_TYPE& iType);
    CMediaType(const CMediaType& iType) : CMediaType(static_cast<const AM_MEDIA_TYPE&>(iType)) {}
    CMediaType& operator=(const CMediaType& iType) { return *this = static_cast<const AM_MEDIA_TYPE&>(iType); }
    CMediaType& operator=(const AM_MEDIA_TYPE& iType);
    ~CMediaType();

    /// E_OUTOFMEMORY leaves the type empty.
    HRESULT Set(const AM_MEDIA_TYPE& iType);
    void Clear() { FreeMediaType(*this); }
    /// A zeroed format block of that size; false when memory runs out.
    bool AllocFormat(ULONG iSize);
    bool IsValid() const { return majortype != GUID_NULL; }
    /// Major type, subtype and format equal (an unset part of a partial type matches anything).
    bool MatchesPartial(const AM_MEDIA_TYPE& iPartial) const;
};

}  // namespace VireoExt::DXPlugin::DirectShow
