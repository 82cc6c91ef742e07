#pragma once

#include "Vireo/SkinEngine/Parser/Attributes.h"

#include <memory>

namespace Vireo::SkinEngine {

/// Takes elements, from a file or from a replay. Every start is followed by its end, whatever it returned.
class IParserElementHandler {
public:
    virtual ~IParserElementHandler() = default;
    /// False for an error. The handler may complete and rewrite the attributes.
    virtual bool OnStartElement(const Core::CCharString& iName, INamedAttributes& ioAttributes) = 0;
    virtual bool OnEndElement(const Core::CCharString& iName) = 0;
    /// While this is true, a replay starts nothing more and only ends what it has started.
    virtual bool IsReplayAbandoned() const { return false; }
    /// Why an attribute of the element that starts next came out empty, for the messages about what it names.
    virtual void NoteEmptiedAttribute(const Core::CCharString& /*iAttribute*/, const Core::CCharString& /*iCause*/) {}
};

/// A replay that has stopped at the place of the inner content. Its template and its handler must outlive it.
class IParsedTemplateInstance {
public:
    virtual ~IParsedTemplateInstance() = default;
    /// Goes on with the replay; true when it is complete.
    virtual bool Resume() = 0;
};

/// Recorded elements: the body of a TEMPLATE or a REPEAT, or the content of a collection.
class IParsedTemplate {
public:
    virtual ~IParsedTemplate() = default;
    /// Replays the elements with every $parameter$ replaced. Null when the replay is complete, as it always is for a
    /// recording without a place for inner content.
    virtual std::unique_ptr<IParsedTemplateInstance> Instantiate(const IConstNamedAttributes& iParameters,
                                                                 IParserElementHandler& ioHandler) = 0;
    /// How many replays are running at this moment, one inside the other.
    virtual int GetInstanceCount() const = 0;
};

}  // namespace Vireo::SkinEngine
