/*
 * Keeps a map from defined names to their attributes and completes elements from it. A new name
 * passes through the checks of Define before it is stored, while a known name has its attributes
 * replaced on the spot. ApplyDefinition resolves one step only, so a caller whose returned base
 * type is itself a defined name applies that one next. Messages go to the log given at
 * construction, if there is one.
 */
#include "Vireo/SkinEngine/Parser/DefineParser.h"

#include "Vireo/Serialization/NamedAttributesSerializer.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"
#include "Vireo/SkinEngine/Parser/StoredItems.h"

namespace Vireo::SkinEngine {

using Core::CCharString;
using Core::EMessageType;

namespace {

constexpr const char* kBaseType = "base_type";

}  // namespace

void CDefineParser::AddDefinition(const CCharString& iName, const IConstNamedAttributes& iAttributes)
{
    const auto existing = mDefinitions.find(iName);
    if (existing == mDefinitions.end())
        return Define(iName, iAttributes);

    existing->second = CNamedAttributes(iAttributes);
    Log(EMessageType::kWarning, iName,
        "this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::Define(const CCharString& iName, const IConstNamedAttributes& iAttributes)
{
    // Either refusal leaves the map untouched, so the name stays undefined and ApplyDefinition
    // returns null for it.
    const char* const baseType = iAttributes.GetValue(kBaseType);
    if (!baseType)
        Log(EMessageType::kError, iName, "invalid definition, the mandatory 'base_type' attribute is not defined");
    else if (iName == baseType)
        Log(EMessageType::kError, iName, "base_type cannot be the same as the defined element name.");
    else
        mDefinitions.emplace(iName, CNamedAttributes(iAttributes));
}

void CDefineParser::Log(EMessageType iType, const CCharString& iName, const char* iText)
{
    if (mLog)
        mLog->LogMessage(iType, Quote(iName) + ": " + iText, 0);
}

const char* CDefineParser::ApplyDefinition(const CCharString& iName, INamedAttributes& ioAttributes) const
{
    const auto definition = mDefinitions.find(iName);
    if (definition == mDefinitions.end())
        return nullptr;

    // What the element already has wins: with a width of 10 on the element and 20 in the
    // definition, 10 stays. Along a chain of definitions, the values of the first one applied
    // therefore beat those of its base.
    for (const auto& [name, value] : definition->second) {
        if (!FindAttribute(ioAttributes, name))
            ioAttributes.SetValue(name.GetText(), value.GetText());
    }
    // Read from the definition and not from ioAttributes, which may still hold the base_type of an
    // earlier step.
    return definition->second.GetValue(kBaseType);
}

const char* CDefineParser::GetBaseType(const CCharString& iName) const
{
    const auto definition = mDefinitions.find(iName);
    return definition == mDefinitions.end() ? nullptr : definition->second.GetValue(kBaseType);
}

bool CDefineParser::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    // Must write the values in the form that DeSerialize reads back.
    return WriteNamedItems(ioStream, mDefinitions,
                           [](auto& iValue) { return Serialization::CNamedAttributesSerializer(iValue); });
}

bool CDefineParser::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    return ReadNamedItems(ioStream, mDefinitions,
                          [](auto& oValue) { return Serialization::CNamedAttributesDeSerializer(oValue); });
}

}  // namespace Vireo::SkinEngine
