#pragma once

#include "Vireo/Serialization/Serializable.h"

#include <concepts>

// Items whose kind follows from the type of the value.
namespace Vireo::Serialization {

/// "item" and 3 give "item3".
Core::CCharString MakeItemName(std::string_view iPrefix, int iIndex);
/// "item" gives "itemCount".
Core::CCharString MakeCountName(std::string_view iPrefix);

/// T is bool, int, float, double, CCharString, an ISerialize, or a lambda `bool(IWriteDataStream&)` that fills a nested
/// object.
template <class T>
bool WriteItem(IWriteDataStream& ioStream, std::string_view iName, const T& iValue)
{
    if constexpr (std::same_as<T, bool>) {
        return ioStream.WriteBool(iName, iValue);
    } else if constexpr (std::same_as<T, int>) {
        return ioStream.WriteInt(iName, iValue);
    } else if constexpr (std::same_as<T, float>) {
        return ioStream.WriteFloat(iName, iValue);
    } else if constexpr (std::same_as<T, double>) {
        return ioStream.WriteDouble(iName, iValue);
    } else if constexpr (std::same_as<T, Core::CCharString>) {
        return ioStream.WriteString(iName, iValue);
    } else if constexpr (std::invocable<const T&, IWriteDataStream&>) {
        struct SWriter final : ISerialize {
            explicit SWriter(const T& iWrite) : write(iWrite) {}
            bool Serialize(IWriteDataStream& ioNested) const override { return write(ioNested); }
            const T& write;
        };
        return ioStream.WriteObject(iName, SWriter(iValue));
    } else {
        return ioStream.WriteObject(iName, iValue);
    }
}

/// The counterpart of WriteItem. A deserializer or a lambda `bool(IReadDataStream&)` may be a temporary.
template <class T>
bool ReadItem(IReadDataStream& ioStream, std::string_view iName, T&& ioValue)
{
    if constexpr (std::same_as<T, bool&>) {
        return ioStream.ReadBool(iName, ioValue);
    } else if constexpr (std::same_as<T, int&>) {
        return ioStream.ReadInt(iName, ioValue);
    } else if constexpr (std::same_as<T, float&>) {
        return ioStream.ReadFloat(iName, ioValue);
    } else if constexpr (std::same_as<T, double&>) {
        return ioStream.ReadDouble(iName, ioValue);
    } else if constexpr (std::same_as<T, Core::CCharString&>) {
        return ioStream.ReadString(iName, ioValue);
    } else if constexpr (std::invocable<T&, IReadDataStream&>) {
        struct SReader final : IDeSerialize {
            explicit SReader(T& iRead) : read(iRead) {}
            bool DeSerialize(IReadDataStream& ioNested) override { return read(ioNested); }
            T& read;
        } reader(ioValue);
        return ioStream.ReadObject(iName, reader);
    } else {
        return ioStream.ReadObject(iName, ioValue);
    }
}

}  // namespace Vireo::Serialization
