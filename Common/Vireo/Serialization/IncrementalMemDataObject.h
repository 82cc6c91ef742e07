#pragma once

#include "Vireo/Serialization/MemDataObject.h"

namespace Vireo::Serialization {

/// A snapshot that shares every unchanged value, and every unchanged nested object, with the snapshot before it.
class CIncrementalMemDataObject final : public CMemDataObject {
public:
    /// The base is needed for writing and for IsUnchanged; detach it before it dies.
    explicit CIncrementalMemDataObject(const CMemDataObject* iBase = nullptr) : mBase(iBase) {}

    /// True when there is a base and exactly its items were written, with equal values.
    bool IsUnchanged() const;
    void ResetUnchanged() { mHasNewValues = false; }
    void DetachBase() { mBase = nullptr; }

    void Clear() override;

    /// An object that fails to write itself leaves no item.
    bool WriteObject(std::string_view iName, const ISerialize& iObject) override;
    bool WriteData(std::string_view iName, std::span<const unsigned char> iData) override;
    bool WriteString(std::string_view iName, const Core::CCharString& iText) override;
    bool WriteDouble(std::string_view iName, double iValue) override;
    bool WriteFloat(std::string_view iName, float iValue) override;
    bool WriteInt(std::string_view iName, int iValue) override;
    bool WriteBool(std::string_view iName, bool iValue) override;

private:
    SharedBuffer FindBaseBuffer(std::string_view iName) const;
    template <class TEquals, class T>
    bool ShareIfEqual(std::string_view iName, TEquals iEquals, const T& iValue);

    const CMemDataObject* mBase;
    bool mHasNewValues = false;
};

}  // namespace Vireo::Serialization
