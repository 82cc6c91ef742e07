/*
 * Stores an object behind its type identifier, through a short-lived adapter that the stream calls
 * back to write the record.
 */
#include "Vireo/Serialization/RuntimeObjects.h"

namespace Vireo::Serialization {

bool CTypeSerializer::Serialize(IWriteDataStream& ioStream) const
{
    if (!ioStream.WriteBool("isNull", mObject == nullptr))
        return false;
    // For a null object the flag is the whole record, and that counts as success.
    const char* const type = mObject ? mObject->GetTypeId() : nullptr;
    return !type || (ioStream.WriteString("type", type) && ioStream.WriteObject("content", *mObject));
}

bool WriteRuntimeObject(IWriteDataStream& ioStream, std::string_view iName, const ITypeSerializable* iObject)
{
    return ioStream.WriteObject(iName, CTypeSerializer(iObject));
}

}  // namespace Vireo::Serialization
