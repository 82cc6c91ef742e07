#include "Vireo/Serialization/DataBuffer.h"

#include "Vireo/Serialization/MemDataObject.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Vireo::Serialization {

static_assert(std::endian::native == std::endian::little, "numbers are stored as they lie in memory");

namespace {

template <class T>
bool Holds(const CDataBuffer& iBuffer, bool (CDataBuffer::*iGet)(T&) const, const T& iValue)
{
    T held{};
    return (iBuffer.*iGet)(held) && held == iValue;
}

}  // namespace

CDataBuffer::CDataBuffer() = default;
CDataBuffer::~CDataBuffer() = default;

template <class T>
bool CDataBuffer::GetNumber(EKind iKind, T& oValue) const
{
    if (mKind != iKind || mBytes.size() != sizeof(T))
        return false;
    std::memcpy(&oValue, mBytes.data(), sizeof(T));
    return true;
}

bool CDataBuffer::GetNestedObject(IDeSerialize& ioObject) const
{
    return mItems && ioObject.DeSerialize(*mItems);
}

bool CDataBuffer::GetData(std::vector<unsigned char>& oData) const
{
    if (mKind != EKind::kData)
        return false;
    oData = mBytes;
    return true;
}

bool CDataBuffer::GetString(Core::CCharString& oText) const
{
    if (mKind != EKind::kString)
        return false;
    oText = mBytes.empty() ? "" : reinterpret_cast<const char*>(mBytes.data());
    return true;
}

bool CDataBuffer::GetDouble(double& oValue) const
{
    return GetNumber(EKind::kDouble, oValue);
}

bool CDataBuffer::GetFloat(float& oValue) const
{
    return GetNumber(EKind::kFloat, oValue);
}

bool CDataBuffer::GetInt(int& oValue) const
{
    return GetNumber(EKind::kInt, oValue);
}

bool CDataBuffer::GetBool(bool& oValue) const
{
    // A stored byte may hold values that a bool must not.
    unsigned char byte = 0;
    if (!GetNumber(EKind::kBool, byte))
        return false;
    oValue = byte != 0;
    return true;
}

bool CDataBuffer::SetBytes(EKind iKind, const void* iBytes, std::size_t iSize)
{
    const auto* const bytes = static_cast<const unsigned char*>(iBytes);
    mBytes.assign(bytes, bytes + iSize);
    mItems.reset();
    mKind = iKind;
    return true;
}

void CDataBuffer::SetItems(std::unique_ptr<CMemDataObject> iItems)
{
    mBytes.clear();
    mItems = std::move(iItems);
    mKind = EKind::kObject;
}

bool CDataBuffer::SetObject(const ISerialize& iObject)
{
    auto items = std::make_unique<CMemDataObject>();
    const bool ok = iObject.Serialize(*items);
    SetItems(std::move(items));
    return ok;
}

bool CDataBuffer::SetData(std::span<const unsigned char> iData)
{
    return SetBytes(EKind::kData, iData.data(), iData.size());
}

bool CDataBuffer::SetString(const Core::CCharString& iText)
{
    return SetBytes(EKind::kString, iText.GetText(), iText.GetView().size() + 1);
}

bool CDataBuffer::SetDouble(double iValue)
{
    return SetBytes(EKind::kDouble, &iValue, sizeof iValue);
}

bool CDataBuffer::SetFloat(float iValue)
{
    return SetBytes(EKind::kFloat, &iValue, sizeof iValue);
}

bool CDataBuffer::SetInt(int iValue)
{
    return SetBytes(EKind::kInt, &iValue, sizeof iValue);
}

bool CDataBuffer::SetBool(bool iValue)
{
    return SetBytes(EKind::kBool, &iValue, sizeof iValue);
}

bool CDataBuffer::EqualsData(std::span<const unsigned char> iData) const
{
    return mKind == EKind::kData && std::ranges::equal(mBytes, iData);
}

bool CDataBuffer::EqualsString(const Core::CCharString& iText) const
{
    return Holds(*this, &CDataBuffer::GetString, iText);
}

bool CDataBuffer::EqualsDouble(double iValue) const
{
    return Holds(*this, &CDataBuffer::GetDouble, iValue);
}

bool CDataBuffer::EqualsFloat(float iValue) const
{
    return Holds(*this, &CDataBuffer::GetFloat, iValue);
}

bool CDataBuffer::EqualsInt(int iValue) const
{
    return Holds(*this, &CDataBuffer::GetInt, iValue);
}

bool CDataBuffer::EqualsBool(bool iValue) const
{
    return Holds(*this, &CDataBuffer::GetBool, iValue);
}

bool CDataBuffer::Serialize(IWriteDataStream& ioStream) const
{
    const bool typed = ioStream.WriteInt("type", static_cast<int>(mKind));
    if (mKind == EKind::kObject)
        return mItems && ioStream.WriteObject("value", *mItems) && typed;
    return ioStream.WriteData("value", mBytes) && typed;
}

bool CDataBuffer::DeSerialize(IReadDataStream& ioStream)
{
    mBytes.clear();
    mItems.reset();
    int kind = static_cast<int>(mKind);
    const bool typed = ioStream.ReadInt("type", kind);
    mKind = static_cast<EKind>(kind);
    return ReadValue(ioStream) && typed;
}

bool CDataBuffer::ReadValue(IReadDataStream& ioStream)
{
    if (mKind == EKind::kObject) {
        auto items = std::make_unique<CMemDataObject>();
        if (!ioStream.ReadObject("value", *items))
            return false;
        mItems = std::move(items);
        return true;
    }

    std::vector<unsigned char> bytes;
    if (!ioStream.ReadData("value", bytes))
        return false;
    if (mKind == EKind::kString && !bytes.empty() && bytes.back() != 0)
        return false;
    mBytes = std::move(bytes);
    return true;
}

}  // namespace Vireo::Serialization
