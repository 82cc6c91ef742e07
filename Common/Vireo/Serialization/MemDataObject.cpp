#include "Vireo/Serialization/MemDataObject.h"

#include "Vireo/Serialization/DataBuffer.h"
#include "Vireo/Serialization/Items.h"

namespace Vireo::Serialization {

namespace {

constexpr std::string_view kCountItem = "ItemsCount";
constexpr std::string_view kNamePrefix = "ItemName";
constexpr std::string_view kValuePrefix = "Item";

}  // namespace

bool CMemDataObject::HasItem(std::string_view iName) const
{
    return mItems.contains(iName);
}

bool CMemDataObject::RemoveItem(std::string_view iName)
{
    mItems.erase(std::string(iName));
    return true;
}

void CMemDataObject::Clear()
{
    mItems.clear();
}

CMemDataObject::SharedBuffer CMemDataObject::FindBuffer(std::string_view iName) const
{
    const auto found = mItems.find(iName);
    return found == mItems.end() ? nullptr : found->second;
}

void CMemDataObject::StoreBuffer(std::string_view iName, SharedBuffer iBuffer)
{
    mItems.insert_or_assign(std::string(iName), std::move(iBuffer));
}

template <class TGetter, class T>
bool CMemDataObject::Read(std::string_view iName, TGetter iGet, T& oValue) const
{
    // The reference keeps the buffer alive if the object that reads it removes the item.
    const SharedBuffer buffer = FindBuffer(iName);
    return buffer && (*buffer.*iGet)(oValue);
}

template <class TSetter, class T>
bool CMemDataObject::Write(std::string_view iName, TSetter iSet, const T& iValue)
{
    auto buffer = std::make_shared<CDataBuffer>();
    const bool ok = (*buffer.*iSet)(iValue);
    StoreBuffer(iName, std::move(buffer));
    return ok;
}

bool CMemDataObject::ReadObject(std::string_view iName, IDeSerialize& ioObject)
{
    return Read(iName, &CDataBuffer::GetNestedObject, ioObject);
}

bool CMemDataObject::ReadData(std::string_view iName, std::vector<unsigned char>& oData)
{
    return Read(iName, &CDataBuffer::GetData, oData);
}

bool CMemDataObject::ReadString(std::string_view iName, Core::CCharString& oText)
{
    return Read(iName, &CDataBuffer::GetString, oText);
}

bool CMemDataObject::ReadDouble(std::string_view iName, double& oValue)
{
    return Read(iName, &CDataBuffer::GetDouble, oValue);
}

bool CMemDataObject::ReadFloat(std::string_view iName, float& oValue)
{
    return Read(iName, &CDataBuffer::GetFloat, oValue);
}

bool CMemDataObject::ReadInt(std::string_view iName, int& oValue)
{
    return Read(iName, &CDataBuffer::GetInt, oValue);
}

bool CMemDataObject::ReadBool(std::string_view iName, bool& oValue)
{
    return Read(iName, &CDataBuffer::GetBool, oValue);
}

bool CMemDataObject::WriteObject(std::string_view iName, const ISerialize& iObject)
{
    return Write(iName, &CDataBuffer::SetObject, iObject);
}

bool CMemDataObject::WriteData(std::string_view iName, std::span<const unsigned char> iData)
{
    return Write(iName, &CDataBuffer::SetData, iData);
}

bool CMemDataObject::WriteString(std::string_view iName, const Core::CCharString& iText)
{
    return Write(iName, &CDataBuffer::SetString, iText);
}

bool CMemDataObject::WriteDouble(std::string_view iName, double iValue)
{
    return Write(iName, &CDataBuffer::SetDouble, iValue);
}

bool CMemDataObject::WriteFloat(std::string_view iName, float iValue)
{
    return Write(iName, &CDataBuffer::SetFloat, iValue);
}

bool CMemDataObject::WriteInt(std::string_view iName, int iValue)
{
    return Write(iName, &CDataBuffer::SetInt, iValue);
}

bool CMemDataObject::WriteBool(std::string_view iName, bool iValue)
{
    return Write(iName, &CDataBuffer::SetBool, iValue);
}

bool CMemDataObject::Serialize(IWriteDataStream& ioStream) const
{
    bool ok = ioStream.WriteInt(kCountItem, GetItemsCount());
    int index = 0;
    for (const auto& [name, buffer] : mItems) {
        ok &= ioStream.WriteString(MakeItemName(kNamePrefix, index), name);
        ok &= ioStream.WriteObject(MakeItemName(kValuePrefix, index), *buffer);
        ++index;
    }
    return ok;
}

bool CMemDataObject::DeSerialize(IReadDataStream& ioStream)
{
    Clear();
    int count = 0;
    bool ok = ioStream.ReadInt(kCountItem, count) && count >= 0;
    for (int index = 0; index < count; ++index) {
        const Core::CCharString valueItem = MakeItemName(kValuePrefix, index);
        Core::CCharString name;
        const bool named = ioStream.ReadString(MakeItemName(kNamePrefix, index), name);
        if (!named && !ioStream.HasItem(valueItem))
            return false;

        auto buffer = std::make_shared<CDataBuffer>();
        if (named && ioStream.ReadObject(valueItem, *buffer))
            mItems.emplace(name.GetView(), std::move(buffer));
        else
            ok = false;
    }
    return ok;
}

}  // namespace Vireo::Serialization
