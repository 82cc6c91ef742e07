#pragma once

#include "Vireo/Serialization/Items.h"
#include "Vireo/Serialization/RuntimeObjects.h"

#include <memory>

// Pairs stored as "name" and "value". Both items are always attempted.
namespace Vireo::Serialization {

/// T is float, int, CCharString or a serializable class.
template <class T>
struct TSerializableNamedValue : ISerializable {
    TSerializableNamedValue() = default;
    TSerializableNamedValue(Core::CCharString iName, T iValue) : name(std::move(iName)), value(std::move(iValue)) {}

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        const bool named = ioStream.WriteString("name", name);
        return WriteItem(ioStream, "value", value) && named;
    }

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        const bool named = ioStream.ReadString("name", name);
        return ReadItem(ioStream, "value", value) && named;
    }

    Core::CCharString name;
    T value{};
};

/// The value lives elsewhere and is read in place; without one, both directions fail.
template <class T>
struct TSerializableNamedPointer : ISerializable {
    TSerializableNamedPointer() = default;
    TSerializableNamedPointer(Core::CCharString iName, T* iValue) : name(std::move(iName)), value(iValue) {}

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        const bool named = ioStream.WriteString("name", name);
        return value && ioStream.WriteObject("value", *value) && named;
    }

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        const bool named = ioStream.ReadString("name", name);
        return value && ioStream.ReadObject("value", *value) && named;
    }

    Core::CCharString name;
    T* value = nullptr;
};

/// The value is created from its stored class. A stored null reads as a failure.
template <class I>
struct TSerializableNamedTypedPointer : ISerializable {
    TSerializableNamedTypedPointer() = default;
    TSerializableNamedTypedPointer(Core::CCharString iName, std::unique_ptr<I> iValue)
        : name(std::move(iName)), value(std::move(iValue))
    {}

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        const bool named = ioStream.WriteString("name", name);
        return WriteRuntimeObject(ioStream, "value", value.get()) && named;
    }

    bool DeSerialize(IReadDataStream& ioStream) override
    {
        const bool named = ioStream.ReadString("name", name);
        return ReadRuntimeObject(ioStream, "value", value) && value && named;
    }

    Core::CCharString name;
    std::unique_ptr<I> value;
};

}  // namespace Vireo::Serialization
