#pragma once

#include "Vireo/Serialization/Serializable.h"
#include "Vireo/SkinEngine/Parser/ParsedTemplate.h"

#include <optional>
#include <set>
#include <vector>

namespace Vireo::SkinEngine {

/// One recorded element, with its attributes as they were written.
class CTemplateNode : public Serialization::ISerializable {
public:
    CTemplateNode() = default;
    CTemplateNode(Core::CCharString iName, const IConstNamedAttributes& iAttributes, bool iInnerContent = false);

    const Core::CCharString& GetName() const { return mName; }
    const CNamedAttributes& GetAttributes() const { return mAttributes; }
    const std::vector<CTemplateNode>& GetChildren() const { return mChildren; }
    /// The place where the children of the instantiating element go. The stored form does not keep this.
    bool IsInnerContent() const { return mInnerContent; }

    /// The reference holds until the next child is added.
    CTemplateNode& AddChild(CTemplateNode iChild) { return mChildren.emplace_back(std::move(iChild)); }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    Core::CCharString mName;
    CNamedAttributes mAttributes;
    std::vector<CTemplateNode> mChildren;
    bool mInnerContent = false;
};

/// A whole template: its name is the template's id, its attributes are the defaults of the parameters.
class CTemplateRootNode final : public CTemplateNode, public IParsedTemplate {
public:
    using CTemplateNode::CTemplateNode;

    std::unique_ptr<IParsedTemplateInstance> Instantiate(const IConstNamedAttributes& iParameters,
                                                         IParserElementHandler& ioHandler) override;
    int GetInstanceCount() const override { return mInstanceCount; }
    /// Whether $iName$ appears in the body. The names are gathered when first asked, once the template is recorded.
    bool UsesParameter(const Core::CCharString& iName) const { return GetBodyNames().used.contains(iName); }
    /// The "id" attributes of the body that hold a $name$, as written, in document order.
    const std::vector<Core::CCharString>& GetParametrizedIds() const { return GetBodyNames().ids; }

private:
    class CInstance;

    struct SBodyNames {
        std::set<Core::CCharString> used;
        std::vector<Core::CCharString> ids;
    };

    const SBodyNames& GetBodyNames() const;

    int mInstanceCount = 0;
    mutable std::optional<SBodyNames> mBodyNames;
};

}  // namespace Vireo::SkinEngine
