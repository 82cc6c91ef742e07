/*
 * Records templates from start and end events into a map by id. Creating a template puts its root
 * on a stack of open elements, each further start becomes a child of the top one, and EndTemplate
 * empties the stack. While the stack is empty nothing is being recorded, and elements are dropped.
 */
#include "Vireo/SkinEngine/Parser/TemplateParser.h"

#include "Vireo/SkinEngine/Parser/SkinText.h"
#include "Vireo/SkinEngine/Parser/StoredItems.h"

namespace Vireo::SkinEngine {

using Core::CCharString;

CTemplateRootNode* CTemplateParser::CTemplatesMap::FindTemplate(const CCharString& iId)
{
    const auto found = mTemplates.find(iId);
    return found == mTemplates.end() ? nullptr : &found->second;
}

std::unique_ptr<IParsedTemplate> CTemplateParser::CTemplatesMap::DetachTemplate(const CCharString& iId)
{
    // The node moves into an object of its own, so pointers that FindTemplate gave for this id end
    // here.
    const auto entry = mTemplates.extract(iId);
    return entry ? std::make_unique<CTemplateRootNode>(std::move(entry.mapped())) : nullptr;
}

bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    return WriteNamedItems(ioStream, mTemplates, std::identity());
}

bool CTemplateParser::CTemplatesMap::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    // Adds to the templates already there, and one with the same id is overwritten.
    return ReadNamedItems(ioStream, mTemplates, std::identity());
}

CTemplateParser::CTemplateParser(CCharString iDefinitionElementName, CCharString iInnerContentElementName,
                                 Core::IMessageLog* ioLog)
    : mDefinitionElementName(std::move(iDefinitionElementName)),
      mInnerContentElementName(std::move(iInnerContentElementName)),
      mLog(ioLog)
{}

bool CTemplateParser::BeginTemplate(const IConstNamedAttributes& iAttributes)
{
    const char* const id = iAttributes.GetValue("id");
    if (!id)
        return Refuse("id attribute missing in template definition.");
    if (mTemplatesMap.FindTemplate(id))
        return Refuse("'" + Quote(id) + "': template already defined.");
    CreateTemplate(id, iAttributes);
    return true;
}

bool CTemplateParser::Refuse(const CCharString& iMessage)
{
    if (mLog)
        mLog->LogError(iMessage);
    // Without a log a refusal passes for success, and only the empty stack keeps the elements out.
    return !mLog;
}

void CTemplateParser::CreateTemplate(const CCharString& iId, const IConstNamedAttributes& iAttributes)
{
    CNamedAttributes defaults(iAttributes);
    defaults.Remove("id");
    // Map entries stay put when others are added, so this pointer holds. A template with the same
    // id is replaced; BeginTemplate checks for that beforehand.
    mNodeStack = {&(mTemplatesMap.mTemplates[iId] = CTemplateRootNode(iId, defaults))};
}

void CTemplateParser::RecordStartElement(const CCharString& iName, const IConstNamedAttributes& iAttributes)
{
    if (iName == mDefinitionElementName)
        ++mNestedDefinitions;
    // AddChild may move the finished siblings of the new element, but the open elements on the
    // stack lie in other vectors, so their pointers hold.
    if (!mNodeStack.empty())
        mNodeStack.push_back(&mNodeStack.back()->AddChild({iName, iAttributes, ClaimInnerContent(iName)}));
}

bool CTemplateParser::ClaimInnerContent(const CCharString& iName)
{
    // Inside a nested definition, the marker belongs to that one.
    if (iName != mInnerContentElementName || mNestedDefinitions > 0)
        return false;
    // The first marker is taken. Later ones get a warning and become ordinary elements, but
    // without a log they are taken too.
    if (!std::exchange(mInnerContentSeen, true) || !mLog)
        return true;
    mLog->LogWarning(Quote(iName) + ": cannot be used multiple times within a TEMPLATE");
    return false;
}

void CTemplateParser::RecordEndElement(const CCharString& iName)
{
    if (!mNodeStack.empty())
        mNodeStack.pop_back();
    if (iName == mDefinitionElementName)
        --mNestedDefinitions;
}

void CTemplateParser::EndTemplate()
{
    mNodeStack.clear();
    mInnerContentSeen = false;
    mNestedDefinitions = 0;
}

void CTemplateParser::Clear()
{
    EndTemplate();
    mTemplatesMap.mTemplates.clear();
}

}  // namespace Vireo::SkinEngine
