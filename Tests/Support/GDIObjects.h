#pragma once

#include <windows.h>

namespace Vireo::Testing {

inline bool IsLiveGDIObject(HGDIOBJ iHandle)
{
    return GetObjectType(iHandle) != 0;
}

/// The GDI objects of this process. Compare two counts around a second run of some work: the first fills caches.
inline int CountGDIObjects()
{
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(count);

    // Wine keeps no count, but takes a bare index into its table for a handle.
    int count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        count += IsLiveGDIObject(reinterpret_cast<HGDIOBJ>(index));
    return count;
}

}  // namespace Vireo::Testing
