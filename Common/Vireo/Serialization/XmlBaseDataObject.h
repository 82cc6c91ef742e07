#pragma once

#include "Vireo/Serialization/Serializable.h"

#include <string_view>
#include <unordered_map>

class TiXmlElement;

namespace Vireo::Serialization {

/// How many elements may lie inside one another, the root included. Parsing, reading, evaluating and destroying all
/// recurse on a host's stack, so deeper documents are neither loaded nor written. A chain of stored functions at this
/// depth still fits in a fraction of the smallest stack that a host gives its threads.
constexpr int kMaxNestingDepth = 256;

enum class EXmlLayout {
    kElements,    ///< <gain>0.5</gain>
    kTyped,       ///< <FLOAT name="gain">0.5</FLOAT>
    kAttributes,  ///< gain="0.5"
};

/// The items of one level as the content of an XML element, which nobody else may change meanwhile.
///
/// The kind of a leaf is never checked, and a typed read of a text that is no number succeeds without changing its
/// target. Texts keep their bytes; one of white space only comes back empty once saved and loaded.
class CXmlBaseDataObject : public IReadWriteDataStream {
public:
    /// Without an element every read and write fails.
    explicit CXmlBaseDataObject(TiXmlElement* ioElement, EXmlLayout iLayout = EXmlLayout::kElements);

    bool HasItem(std::string_view iName) const override;
    /// True also when there was no such item.
    bool RemoveItem(std::string_view iName);
    void Clear();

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

protected:
    void SetElement(TiXmlElement* ioElement);

private:
    const char* GetItemName(const TiXmlElement& iChild) const;
    TiXmlElement* FindElement(std::string_view iName) const;
    void IndexElement(TiXmlElement& ioChild) const;
    const char* GetItemText(std::string_view iName) const;
    TiXmlElement* ReplaceElement(std::string_view iName, const char* iTypedTag);
    bool WriteText(std::string_view iName, const char* iTypedTag, const Core::CCharString& iText);

    TiXmlElement* mElement;
    EXmlLayout mLayout;
    int mDepth = 1;
    /// Filled only for long levels, which would take quadratic time to search item by item.
    mutable std::unordered_map<std::string_view, TiXmlElement*> mIndex;
};

}  // namespace Vireo::Serialization
