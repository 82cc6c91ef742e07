#pragma once

#include "Vireo/Core/CharString.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

// An object is stored as a tree of named items. Names are unique within a level, and their order means nothing.
namespace Vireo::Serialization {

class IReadDataStream;
class IWriteDataStream;

class ISerialize {
public:
    virtual ~ISerialize() = default;
    virtual bool Serialize(IWriteDataStream& ioStream) const = 0;
};

class IDeSerialize {
public:
    virtual ~IDeSerialize() = default;
    /// The stream is outside input: it may lack any item and hold any value.
    virtual bool DeSerialize(IReadDataStream& ioStream) = 0;
};

class ISerializable : public ISerialize, public IDeSerialize {};

/// An object that can be created again from the identifier stored with it.
class ITypeSerializable : public ISerializable {
public:
    virtual const char* GetTypeId() const = 0;
};

/// One level of a stored tree. A leaf that cannot be read gives false and leaves its target alone.
class IReadDataStream {
public:
    virtual ~IReadDataStream() = default;

    virtual bool HasItem(std::string_view iName) const = 0;
    /// The result of the object's DeSerialize, whose stream lives only during the call; false without the item.
    virtual bool ReadObject(std::string_view iName, IDeSerialize& ioObject) = 0;
    virtual bool ReadData(std::string_view iName, std::vector<unsigned char>& oData) = 0;
    virtual bool ReadString(std::string_view iName, Core::CCharString& oText) = 0;
    virtual bool ReadDouble(std::string_view iName, double& oValue) = 0;
    virtual bool ReadFloat(std::string_view iName, float& oValue) = 0;
    virtual bool ReadInt(std::string_view iName, int& oValue) = 0;
    virtual bool ReadBool(std::string_view iName, bool& oValue) = 0;
};

/// Every write replaces the item of the same name.
class IWriteDataStream {
public:
    virtual ~IWriteDataStream() = default;

    /// The result of the object's Serialize, whose stream lives only during the call.
    virtual bool WriteObject(std::string_view iName, const ISerialize& iObject) = 0;
    virtual bool WriteData(std::string_view iName, std::span<const unsigned char> iData) = 0;
    virtual bool WriteString(std::string_view iName, const Core::CCharString& iText) = 0;
    virtual bool WriteDouble(std::string_view iName, double iValue) = 0;
    virtual bool WriteFloat(std::string_view iName, float iValue) = 0;
    virtual bool WriteInt(std::string_view iName, int iValue) = 0;
    virtual bool WriteBool(std::string_view iName, bool iValue) = 0;
};

class IReadWriteDataStream : public IReadDataStream, public IWriteDataStream {};

}  // namespace Vireo::Serialization
