/*
 * Supplies the filter's pins and a pin's media types to the enumerator template, which passes in
 * its own position. A fetch moves that position on; the Has tests leave it alone.
 */
#include "VireoExt/DXPlugin/DirectShow/Enumerators.h"

#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"
#include "VireoExt/DXPlugin/DirectShow/Pins.h"

namespace VireoExt::DXPlugin::DirectShow {

EEnumerated FetchPin(CBaseFilter& iFilter, int& ioPosition, IPin*& oPin)
{
    if (!HasPin(iFilter, ioPosition))
        return EEnumerated::kEnd;
    // The position moves on before the null check, so an empty slot is passed over once and the
    // caller's loop cannot stick on it.
    CBasePin* pin = iFilter.GetPin(ioPosition++);
    if (!pin)
        return EEnumerated::kNothing;
    pin->AddRef();
    oPin = pin;
    return EEnumerated::kItem;
}

bool HasPin(CBaseFilter& iFilter, int iPosition)
{
    return iPosition < iFilter.GetPinCount();
}

EEnumerated FetchMediaType(CBasePin& iPin, int& ioPosition, AM_MEDIA_TYPE*& oType)
{
    CMediaType type;
    // VFW_S_NO_MORE_ITEMS is a success code, so only S_OK may count as a type.
    if (iPin.GetMediaType(ioPosition, type) != S_OK)
        return EEnumerated::kEnd;
    ++ioPosition;
    // A type that cannot be copied ends the walk; the next call goes on after it.
    AM_MEDIA_TYPE* copy = CreateMediaType(type);
    if (!copy)
        return EEnumerated::kEnd;
    oType = copy;
    return EEnumerated::kItem;
}

bool HasMediaType(CBasePin& iPin, int iPosition)
{
    CMediaType type;
    return iPin.GetMediaType(iPosition, type) == S_OK;
}

}  // namespace VireoExt::DXPlugin::DirectShow
