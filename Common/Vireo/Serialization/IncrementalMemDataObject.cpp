#include "Vireo/Serialization/IncrementalMemDataObject.h"

#include "Vireo/Serialization/DataBuffer.h"

namespace Vireo::Serialization {

bool CIncrementalMemDataObject::IsUnchanged() const
{
    // Without new values every item is one of the base's, so equal counts mean that none was lost.
    return mBase && !mHasNewValues && GetItemsCount() == mBase->GetItemsCount();
}

void CIncrementalMemDataObject::Clear()
{
    CMemDataObject::Clear();
    mHasNewValues = true;
}

CMemDataObject::SharedBuffer CIncrementalMemDataObject::FindBaseBuffer(std::string_view iName) const
{
    return mBase ? mBase->FindBuffer(iName) : nullptr;
}

template <class TEquals, class T>
bool CIncrementalMemDataObject::ShareIfEqual(std::string_view iName, TEquals iEquals, const T& iValue)
{
    SharedBuffer previous = FindBaseBuffer(iName);
    if (!previous || !(*previous.*iEquals)(iValue)) {
        mHasNewValues = true;
        return false;
    }
    StoreBuffer(iName, std::move(previous));
    return true;
}

bool CIncrementalMemDataObject::WriteObject(std::string_view iName, const ISerialize& iObject)
{
    RemoveItem(iName);
    SharedBuffer previous = FindBaseBuffer(iName);
    auto nested = std::make_unique<CIncrementalMemDataObject>(previous ? previous->GetItems() : nullptr);
    const bool ok = iObject.Serialize(*nested);
    const bool unchanged = nested->IsUnchanged();
    mHasNewValues |= !unchanged;
    if (!ok)
        return false;

    if (unchanged) {
        StoreBuffer(iName, std::move(previous));
        return true;
    }
    nested->DetachBase();
    auto buffer = std::make_shared<CDataBuffer>();
    buffer->SetItems(std::move(nested));
    StoreBuffer(iName, std::move(buffer));
    return true;
}

bool CIncrementalMemDataObject::WriteData(std::string_view iName, std::span<const unsigned char> iData)
{
    return ShareIfEqual(iName, &CDataBuffer::EqualsData, iData) || CMemDataObject::WriteData(iName, iData);
}

bool CIncrementalMemDataObject::WriteString(std::string_view iName, const Core::CCharString& iText)
{
    return ShareIfEqual(iName, &CDataBuffer::EqualsString, iText) || CMemDataObject::WriteString(iName, iText);
}

bool CIncrementalMemDataObject::WriteDouble(std::string_view iName, double iValue)
{
    return ShareIfEqual(iName, &CDataBuffer::EqualsDouble, iValue) || CMemDataObject::WriteDouble(iName, iValue);
}

bool CIncrementalMemDataObject::WriteFloat(std::string_view iName, float iValue)
{
    return ShareIfEqual(iName, &CDataBuffer::EqualsFloat, iValue) || CMemDataObject::WriteFloat(iName, iValue);
}

bool CIncrementalMemDataObject::WriteInt(std::string_view iName, int iValue)
{
    return ShareIfEqual(iName, &CDataBuffer::EqualsInt, iValue) || CMemDataObject::WriteInt(iName, iValue);
}

bool CIncrementalMemDataObject::WriteBool(std::string_view iName, bool iValue)
{
    return ShareIfEqual(iName, &CDataBuffer::EqualsBool, iValue) || CMemDataObject::WriteBool(iName, iValue);
}

}  // namespace Vireo::Serialization
