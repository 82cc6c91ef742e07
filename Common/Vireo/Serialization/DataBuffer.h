#pragma once

#include "Vireo/Serialization/Serializable.h"

#include <memory>

namespace Vireo::Serialization {

class CMemDataObject;

/// One value without a name. Asked for another kind than it holds, it gives false and leaves the target alone.
class IConstDataHolder {
public:
    virtual ~IConstDataHolder() = default;

    /// Lets the object read itself. Not named GetObject, which is a macro of Windows.
    virtual bool GetNestedObject(IDeSerialize& ioObject) const = 0;
    virtual bool GetData(std::vector<unsigned char>& oData) const = 0;
    virtual bool GetString(Core::CCharString& oText) const = 0;
    virtual bool GetDouble(double& oValue) const = 0;
    virtual bool GetFloat(float& oValue) const = 0;
    virtual bool GetInt(int& oValue) const = 0;
    virtual bool GetBool(bool& oValue) const = 0;
};

class IDataHolder : public IConstDataHolder {
public:
    /// Keeps what the object wrote, and returns the result of its Serialize.
    virtual bool SetObject(const ISerialize& iObject) = 0;
    virtual bool SetData(std::span<const unsigned char> iData) = 0;
    virtual bool SetString(const Core::CCharString& iText) = 0;
    virtual bool SetDouble(double iValue) = 0;
    virtual bool SetFloat(float iValue) = 0;
    virtual bool SetInt(int iValue) = 0;
    virtual bool SetBool(bool iValue) = 0;
};

/// Stored as "type" and "value": the nested items of an object, or the little-endian bytes of anything else.
class CDataBuffer final : public IDataHolder, public ITypeSerializable {
public:
    static constexpr const char* kClassId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

    CDataBuffer();
    ~CDataBuffer() override;

    bool GetNestedObject(IDeSerialize& ioObject) const override;
    bool GetData(std::vector<unsigned char>& oData) const override;
    bool GetString(Core::CCharString& oText) const override;
    bool GetDouble(double& oValue) const override;
    bool GetFloat(float& oValue) const override;
    bool GetInt(int& oValue) const override;
    bool GetBool(bool& oValue) const override;

    bool SetObject(const ISerialize& iObject) override;
    bool SetData(std::span<const unsigned char> iData) override;
    bool SetString(const Core::CCharString& iText) override;
    bool SetDouble(double iValue) override;
    bool SetFloat(float iValue) override;
    bool SetInt(int iValue) override;
    bool SetBool(bool iValue) override;

    bool EqualsData(std::span<const unsigned char> iData) const;
    bool EqualsString(const Core::CCharString& iText) const;
    bool EqualsDouble(double iValue) const;
    bool EqualsFloat(float iValue) const;
    bool EqualsInt(int iValue) const;
    bool EqualsBool(bool iValue) const;

    /// The items of the object held, or null.
    const CMemDataObject* GetItems() const { return mItems.get(); }
    void SetItems(std::unique_ptr<CMemDataObject> iItems);

    const char* GetTypeId() const override { return kClassId; }
    bool Serialize(IWriteDataStream& ioStream) const override;
    bool DeSerialize(IReadDataStream& ioStream) override;

private:
    /// The numbers are stored.
    enum class EKind { kNone = -1, kObject, kBool, kInt, kFloat, kDouble, kString, kData };

    template <class T>
    bool GetNumber(EKind iKind, T& oValue) const;
    bool SetBytes(EKind iKind, const void* iBytes, std::size_t iSize);
    bool ReadValue(IReadDataStream& ioStream);

    EKind mKind = EKind::kNone;
    std::vector<unsigned char> mBytes;
    std::unique_ptr<CMemDataObject> mItems;
};

}  // namespace Vireo::Serialization
