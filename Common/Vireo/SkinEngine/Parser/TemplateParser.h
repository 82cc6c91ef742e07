#pragma once

#include "Vireo/Core/MessageLog.h"
#include "Vireo/SkinEngine/Parser/TemplateNode.h"

#include <map>

namespace Vireo::SkinEngine {

class IParsedTemplatesMap : public Serialization::ISerializable {
public:
    /// Null when absent.
    virtual CTemplateRootNode* FindTemplate(const Core::CCharString& iId) = 0;
    /// Takes a finished template out of the map; null when absent.
    virtual std::unique_ptr<IParsedTemplate> DetachTemplate(const Core::CCharString& iId) = 0;
};

/// Records trees of elements as templates, one at a time, and keeps them by id.
class CTemplateParser {
public:
    /// The first name is that of the element that opens a definition, the second marks the place of the inner content.
    /// Either may be empty, and the log may be null.
    CTemplateParser(Core::CCharString iDefinitionElementName, Core::CCharString iInnerContentElementName,
                    Core::IMessageLog* ioLog);

    /// "id" names the template and the other attributes are its defaults. If the id is missing or taken, the elements
    /// up to EndTemplate are dropped, and with a log the result is false.
    bool BeginTemplate(const IConstNamedAttributes& iAttributes);
    void CreateTemplate(const Core::CCharString& iId, const IConstNamedAttributes& iAttributes);
    void RecordStartElement(const Core::CCharString& iName, const IConstNamedAttributes& iAttributes);
    void RecordEndElement(const Core::CCharString& iName);
    /// Also ends the elements that are still open.
    void EndTemplate();

    IParsedTemplatesMap& GetTemplatesMap() { return mTemplatesMap; }
    void Clear();

private:
    class CTemplatesMap final : public IParsedTemplatesMap {
    public:
        CTemplateRootNode* FindTemplate(const Core::CCharString& iId) override;
        std::unique_ptr<IParsedTemplate> DetachTemplate(const Core::CCharString& iId) override;
        bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
        bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

        std::map<Core::CCharString, CTemplateRootNode> mTemplates;
    };

    bool Refuse(const Core::CCharString& iMessage);
    bool ClaimInnerContent(const Core::CCharString& iName);

    Core::CCharString mDefinitionElementName;
    Core::CCharString mInnerContentElementName;
    Core::IMessageLog* mLog;
    CTemplatesMap mTemplatesMap;
    /// From the root being recorded to the innermost open element.
    std::vector<CTemplateNode*> mNodeStack;
    bool mInnerContentSeen = false;
    int mNestedDefinitions = 0;
};

}  // namespace Vireo::SkinEngine
