#pragma once

#include "Vireo/Containers/NamedAttributes.h"
#include "Vireo/Serialization/Serializable.h"

// Attributes are stored as "count" and the pairs "0", "1" and so on. Those are no XML names, so this form is for
// memory data objects only.
namespace Vireo::Serialization {

class CNamedAttributesSerializer final : public ISerialize {
public:
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& iAttributes) : mAttributes(iAttributes)
    {}

    bool Serialize(IWriteDataStream& ioStream) const override;

private:
    const Containers::IConstNamedAttributes& mAttributes;
};

class CNamedAttributesDeSerializer final : public IDeSerialize {
public:
    explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& ioAttributes) : mAttributes(ioAttributes) {}

    /// Clears the set first. Data without a count is an empty set.
    bool DeSerialize(IReadDataStream& ioStream) override;

private:
    Containers::INamedAttributes& mAttributes;
};

class CSerializableNamedAttributes final : public ISerializable {
public:
    explicit CSerializableNamedAttributes(Containers::INamedAttributes& ioAttributes)
        : mWriter(ioAttributes), mReader(ioAttributes)
    {}

    bool Serialize(IWriteDataStream& ioStream) const override { return mWriter.Serialize(ioStream); }
    bool DeSerialize(IReadDataStream& ioStream) override { return mReader.DeSerialize(ioStream); }

private:
    CNamedAttributesSerializer mWriter;
    CNamedAttributesDeSerializer mReader;
};

}  // namespace Vireo::Serialization
