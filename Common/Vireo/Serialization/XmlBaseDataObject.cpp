/*
 * Maps named items onto the children, or the attributes, of one XML element. Reads look the item
 * up and convert its text, while writes remove an item of that name and append a new one. Nested
 * objects are handled by a temporary instance of the same class on the child element, one level
 * deeper when writing. Long levels get an index of raw child pointers, whose keys point into the
 * elements' own strings, so it must be dropped before an indexed element is deleted.
 */
#include "Vireo/Serialization/XmlBaseDataObject.h"

#include "Vireo/Core/Base64.h"
#include "Vireo/Core/Numbers.h"

#include <tinyxml.h>

#include <string>

namespace Vireo::Serialization {

namespace {

constexpr const char* kNameAttribute = "name";
constexpr int kLongestUnindexedSearch = 64;

template <class T>
bool ParseText(const char* iText, T& ioValue)
{
    if (iText)
        ioValue = Core::ParseNumber<T>(iText).value_or(ioValue);
    return iText != nullptr;
}

}  // namespace

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* ioElement, EXmlLayout iLayout)
    : mElement(ioElement), mLayout(iLayout)
{}

void CXmlBaseDataObject::SetElement(TiXmlElement* ioElement)
{
    mElement = ioElement;
    mIndex.clear();
}

bool CXmlBaseDataObject::HasItem(std::string_view iName) const
{
    // With attributes, leaves are attributes but nested objects are still child elements, so a
    // name may be found in either place.
    return FindElement(iName) || (mLayout == EXmlLayout::kAttributes && GetItemText(iName));
}

bool CXmlBaseDataObject::RemoveItem(std::string_view iName)
{
    if (!mElement)
        return false;
    // A leaf may replace an object of the same name or the reverse, so the attribute and the child
    // element both have to go.
    if (mLayout == EXmlLayout::kAttributes)
        mElement->RemoveAttribute(std::string(iName));
    if (TiXmlElement* const child = FindElement(iName)) {
        // The search just above may have filled the index, so it is cleared after that and before
        // the child is deleted.
        mIndex.clear();
        mElement->RemoveChild(child);
    }
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (!mElement)
        return;
    mIndex.clear();
    mElement->Clear();
    // TinyXML's Clear deletes the children only, so the attributes are taken off from the front
    // until none is left.
    while (mLayout == EXmlLayout::kAttributes && mElement->FirstAttribute())
        mElement->RemoveAttribute(mElement->FirstAttribute()->Name());
}

bool CXmlBaseDataObject::ReadObject(std::string_view iName, IDeSerialize& ioObject)
{
    CXmlBaseDataObject nested(FindElement(iName), mLayout);
    return nested.mElement && ioObject.DeSerialize(nested);
}

bool CXmlBaseDataObject::ReadData(std::string_view iName, std::vector<unsigned char>& oData)
{
    // The text can be null for an element without content as well as for a missing item, so
    // HasItem tells the two apart. The target is changed only after both checks.
    auto data = Core::Base64Decode(Core::ViewOf(GetItemText(iName)));
    if (!data || !HasItem(iName))
        return false;
    oData = std::move(*data);
    return true;
}

bool CXmlBaseDataObject::ReadString(std::string_view iName, Core::CCharString& oText)
{
    if (!HasItem(iName))
        return false;
    oText = GetItemText(iName);
    return true;
}

bool CXmlBaseDataObject::ReadDouble(std::string_view iName, double& oValue)
{
    return ParseText(GetItemText(iName), oValue);
}

bool CXmlBaseDataObject::ReadFloat(std::string_view iName, float& oValue)
{
    return ParseText(GetItemText(iName), oValue);
}

bool CXmlBaseDataObject::ReadInt(std::string_view iName, int& oValue)
{
    return ParseText(GetItemText(iName), oValue);
}

bool CXmlBaseDataObject::ReadBool(std::string_view iName, bool& oValue)
{
    // The start value of -1 stands for no usable number. A stored "2" therefore leaves the target
    // alone while the read still succeeds.
    int number = -1;
    const bool ok = ReadInt(iName, number);
    if (number == 0 || number == 1)
        oValue = number == 1;
    return ok;
}

bool CXmlBaseDataObject::WriteObject(std::string_view iName, const ISerialize& iObject)
{
    CXmlBaseDataObject nested(ReplaceElement(iName, "OBJECT"), mLayout);
    // The root level has depth 1, and ReplaceElement refuses to add a child at depth 256, so the
    // 256th element of a chain is the last one written.
    nested.mDepth = mDepth + 1;
    return nested.mElement && iObject.Serialize(nested);
}

bool CXmlBaseDataObject::WriteData(std::string_view iName, std::span<const unsigned char> iData)
{
    return WriteText(iName, "DATA", Core::Base64Encode(iData));
}

bool CXmlBaseDataObject::WriteString(std::string_view iName, const Core::CCharString& iText)
{
    return WriteText(iName, "STRING", iText);
}

bool CXmlBaseDataObject::WriteDouble(std::string_view iName, double iValue)
{
    return WriteText(iName, "DOUBLE", Core::DoubleToCharString(iValue));
}

bool CXmlBaseDataObject::WriteFloat(std::string_view iName, float iValue)
{
    return WriteText(iName, "FLOAT", Core::FloatToCharString(iValue));
}

bool CXmlBaseDataObject::WriteInt(std::string_view iName, int iValue)
{
    return WriteText(iName, "INTEGER", Core::IntToCharString(iValue));
}

bool CXmlBaseDataObject::WriteBool(std::string_view iName, bool iValue)
{
    return WriteText(iName, "BOOL", iValue ? "1" : "0");
}

const char* CXmlBaseDataObject::GetItemName(const TiXmlElement& iChild) const
{
    // A typed child without a name attribute gives null here and is never found.
    return mLayout == EXmlLayout::kTyped ? iChild.Attribute(kNameAttribute) : iChild.Value();
}

TiXmlElement* CXmlBaseDataObject::FindElement(std::string_view iName) const
{
    if (!mElement)
        return nullptr;

    // A level of up to 64 children is searched without an index. With 65, a name among the first
    // 64 is still found directly, and only a miss builds the index, which then serves later
    // lookups.
    if (mIndex.empty()) {
        TiXmlElement* child = mElement->FirstChildElement();
        for (int count = 0; child && count < kLongestUnindexedSearch; ++count, child = child->NextSiblingElement()) {
            if (const char* const name = GetItemName(*child); name && name == iName)
                return child;
        }
        if (!child)
            return nullptr;
        for (child = mElement->FirstChildElement(); child; child = child->NextSiblingElement())
            IndexElement(*child);
    }
    const auto found = mIndex.find(iName);
    return found == mIndex.end() ? nullptr : found->second;
}

void CXmlBaseDataObject::IndexElement(TiXmlElement& ioChild) const
{
    // Of two children with the same name emplace keeps the first, which is also the one that the
    // direct search returns.
    if (const char* const name = GetItemName(ioChild))
        mIndex.emplace(name, &ioChild);
}

const char* CXmlBaseDataObject::GetItemText(std::string_view iName) const
{
    if (mLayout == EXmlLayout::kAttributes)
        return mElement ? mElement->Attribute(std::string(iName).c_str()) : nullptr;
    const TiXmlElement* const child = FindElement(iName);
    return child ? child->GetText() : nullptr;
}

TiXmlElement* CXmlBaseDataObject::ReplaceElement(std::string_view iName, const char* iTypedTag)
{
    // The depth is checked before the removal, so a write refused for its depth leaves the old
    // item in place. RemoveItem also fails without an element, which guards the use of mElement
    // below.
    if (mDepth >= kMaxNestingDepth || !RemoveItem(iName))
        return nullptr;

    const bool isTyped = mLayout == EXmlLayout::kTyped;
    auto* const child = new TiXmlElement(std::string(isTyped ? iTypedTag : iName));
    mElement->LinkEndChild(child);
    if (isTyped)
        child->SetAttribute(kNameAttribute, std::string(iName));
    // An existing index is extended rather than rebuilt, which keeps appending many items cheap.
    // The name attribute must be set by now, since the key is taken from the child and not from
    // iName, which may not outlive the call.
    if (!mIndex.empty())
        IndexElement(*child);
    return child;
}

bool CXmlBaseDataObject::WriteText(std::string_view iName, const char* iTypedTag, const Core::CCharString& iText)
{
    // An attribute adds no element, so the depth limit does not apply in this branch.
    if (mLayout == EXmlLayout::kAttributes) {
        if (!RemoveItem(iName))
            return false;
        mElement->SetAttribute(std::string(iName), iText.GetText());
        return true;
    }

    TiXmlElement* const child = ReplaceElement(iName, iTypedTag);
    return child && child->LinkEndChild(new TiXmlText(iText.GetText()));
}

}  // namespace Vireo::Serialization
