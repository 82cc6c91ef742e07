#pragma once

#include "Vireo/Serialization/Serializable.h"

#include <map>
#include <memory>
#include <string>

namespace Vireo::Serialization {

class CDataBuffer;

/// Items kept in memory, to be read any number of times. Unlike XML it keeps the kind of each leaf: an int cannot be
/// read as a float. An object that reads itself from a new one falls back to its defaults.
class CMemDataObject : public IReadWriteDataStream, public ISerializable {
public:
    /// Buffers never change once stored, so several data objects can hold the same one.
    using SharedBuffer = std::shared_ptr<const CDataBuffer>;

    bool HasItem(std::string_view iName) const override;
    /// True also when there was no such item.
    bool RemoveItem(std::string_view iName);
    virtual void Clear();

    int GetItemsCount() const { return static_cast<int>(mItems.size()); }
    /// Null when there is no such item.
    SharedBuffer FindBuffer(std::string_view iName) const;

    bool ReadObject(std::string_view iName, IDeSerialize& ioObject) override;
    bool ReadData(std::string_view iName, std::vector<unsigned char>& oData) override;
    bool ReadString(std::string_view iName, Core::CCharString& oText) override;
    bool ReadDouble(std::string_view iName, double& oValue) override;
    bool ReadFloat(std::string_view iName, float& oValue) override;
    bool ReadInt(std::string_view iName, int& oValue) override;
    bool ReadBool(std::string_view iName, bool& oValue) override;

    bool WriteObject(std::string_view iName, const ISerialize& iObject) override;
    bool WriteData(std::string_view iName, std::span<const unsigned char> iData) override;
    bool WriteString(std::string_view iName, const Core::CCharString& iText) override;
    bool WriteDouble(std::string_view iName, double iValue) override;
    bool WriteFloat(std::string_view iName, float iValue) override;
    bool WriteInt(std::string_view iName, int iValue) override;
    bool WriteBool(std::string_view iName, bool iValue) override;

    bool Serialize(IWriteDataStream& ioStream) const override;
    /// Replaces all items. Those that cannot be read are skipped, and make the result false.
    bool DeSerialize(IReadDataStream& ioStream) override;

protected:
    void StoreBuffer(std::string_view iName, SharedBuffer iBuffer);

private:
    template <class TGetter, class T>
    bool Read(std::string_view iName, TGetter iGet, T& oValue) const;
    template <class TSetter, class T>
    bool Write(std::string_view iName, TSetter iSet, const T& iValue);

    std::map<std::string, SharedBuffer, std::less<>> mItems;
};

}  // namespace Vireo::Serialization
