#pragma once

#include "Vireo/Core/MessageLog.h"
#include "Vireo/Serialization/Serializable.h"
#include "Vireo/SkinEngine/Parser/Attributes.h"

#include <map>

namespace Vireo::SkinEngine {

/// The names that DEFINE gives to existing elements, each with its "base_type" and its default attributes.
class CDefineParser final : public Serialization::ISerializable {
public:
    /// The log may be null.
    explicit CDefineParser(Core::IMessageLog* ioLog) : mLog(ioLog) {}

    /// A second definition of a name replaces the first entirely, with a warning.
    void AddDefinition(const Core::CCharString& iName, const IConstNamedAttributes& iAttributes);
    void RemoveDefinition(const Core::CCharString& iName) { mDefinitions.erase(iName); }
    void Clear() { mDefinitions.clear(); }

    /// Adds the defaults that the element lacks and returns its base type, which may be a defined name in its turn.
    const char* ApplyDefinition(const Core::CCharString& iName, INamedAttributes& ioAttributes) const;
    /// Null for a name that is not defined.
    const char* GetBaseType(const Core::CCharString& iName) const;

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    void Define(const Core::CCharString& iName, const IConstNamedAttributes& iAttributes);
    void Log(Core::EMessageType iType, const Core::CCharString& iName, const char* iText);

    Core::IMessageLog* mLog;
    std::map<Core::CCharString, CNamedAttributes> mDefinitions;
};

}  // namespace Vireo::SkinEngine
