#pragma once

#include "Vireo/Runtime/ObjectFactory.h"
#include "Vireo/Serialization/Serializable.h"

#include <memory>

// An object whose class is known only at run time is stored as "isNull", "type" and "content".
namespace Vireo::Serialization {

class CTypeSerializer final : public ISerialize {
public:
    explicit CTypeSerializer(const ITypeSerializable* iObject = nullptr) : mObject(iObject) {}

    bool Serialize(IWriteDataStream& ioStream) const override;

private:
    const ITypeSerializable* mObject;
};

/// Creates the stored object through the factory registry, as interface I.
template <class I>
class TRuntimeDeSerializer final : public IDeSerialize {
public:
    bool DeSerialize(IReadDataStream& ioStream) override
    {
        mResult.reset();
        bool isNull = true;
        if (!ioStream.ReadBool("isNull", isNull))
            return false;
        if (isNull)
            return true;

        Core::CCharString type;
        if (!ioStream.ReadString("type", type))
            return false;
        std::unique_ptr<I> object = Runtime::CreateObject<I>(type);
        if (!object || !ioStream.ReadObject("content", *object))
            return false;
        mResult = std::move(object);
        return true;
    }

    /// Null after a failure, and for a stored null.
    std::unique_ptr<I> TakeResult() { return std::move(mResult); }

private:
    std::unique_ptr<I> mResult;
};

bool WriteRuntimeObject(IWriteDataStream& ioStream, std::string_view iName, const ITypeSerializable* iObject);

/// Always replaces oObject: by null after a failure, and for a stored null, which is a success.
template <class I>
bool ReadRuntimeObject(IReadDataStream& ioStream, std::string_view iName, std::unique_ptr<I>& oObject)
{
    TRuntimeDeSerializer<I> reader;
    const bool ok = ioStream.ReadObject(iName, reader);
    oObject = reader.TakeResult();
    return ok;
}

}  // namespace Vireo::Serialization
