/*
 * Replays recorded element trees to a handler as start and end events, with the parameters put in,
 * and stores and reads such trees. A replay runs until it meets the marker of the inner content,
 * hands control back, and goes on behind the marker at the next Resume. It keeps pointers into the
 * tree, so the tree must stay in place and unchanged until then. A root also gathers, once, the
 * names that its body uses.
 */
#include "Vireo/SkinEngine/Parser/TemplateNode.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/Serialization/Items.h"
#include "Vireo/Serialization/NamedAttributesSerializer.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

namespace Vireo::SkinEngine {

using Core::CCharString;

CTemplateNode::CTemplateNode(Core::CCharString iName, const IConstNamedAttributes& iAttributes, bool iInnerContent)
    : mName(std::move(iName)), mAttributes(iAttributes), mInnerContent(iInnerContent)
{}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    using namespace Serialization;
    bool ok = ioStream.WriteString("name", mName) &&
              ioStream.WriteObject("attributes", CNamedAttributesSerializer(mAttributes)) &&
              ioStream.WriteInt("childrenCount", static_cast<int>(mChildren.size()));
    int index = 0;
    for (const CTemplateNode& child : mChildren)
        ok = ok && ioStream.WriteObject(MakeItemName("child", index++), child);
    return ok;
}

bool CTemplateNode::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    using namespace Serialization;
    int count = 0;
    bool ok = ioStream.ReadString("name", mName) &&
              ReadItem(ioStream, "attributes", CNamedAttributesDeSerializer(mAttributes)) &&
              ioStream.ReadInt("childrenCount", count);
    // The old children go even if the reading has already failed, and a failing child ends the
    // loop with those before it kept, so a false result leaves a partial node.
    mChildren.clear();
    for (int index = 0; ok && index < count; ++index)
        ok = ioStream.ReadObject(MakeItemName("child", index), AddChild({}));
    return ok;
}

/// Walks the tree in document order. The path from the root is all it takes to stop anywhere and go on later.
class CTemplateRootNode::CInstance final : public IParsedTemplateInstance {
public:
    CInstance(CTemplateRootNode& ioRoot, const IConstNamedAttributes& iParameters, IParserElementHandler& ioHandler)
        : mRoot(ioRoot), mHandler(ioHandler), mParameters(ioRoot.GetAttributes()), mPath{{&ioRoot}}
    {
        // The given values go over the defaults; the loop below notes which defaults stay in
        // force.
        mParameters.CopyFrom(iParameters);
        for (const auto& [name, value] : ioRoot.GetAttributes()) {
            if (!iParameters.GetValue(name.GetText()))
                mLeftOut.push_back(name);
        }
    }

    // If the root holds A, the marker and B, the first call sends the start and end of A and
    // returns false; the second sends those of B and returns true. Children recorded under the
    // marker are not replayed.
    bool Resume() override
    {
        // Raised only while this call runs: a paused instance does not count, but one that the
        // handler starts from the same template meanwhile comes on top.
        const Core::TScopedValue running(mRoot.mInstanceCount, mRoot.mInstanceCount + 1);
        while (!mPath.empty()) {
            const CTemplateNode* const child = TakeNextChild();
            if (!child)
                Leave();
            else if (child->IsInnerContent())
                return false;
            else
                Enter(*child);
        }
        return true;
    }

private:
    struct SStep {
        const CTemplateNode* node;
        std::size_t nextChild = 0;
    };

    const CTemplateNode* TakeNextChild()
    {
        auto& [node, nextChild] = mPath.back();
        // An abandoned replay looks like a node with no children left, so the open elements are
        // left one by one and the handler still gets an end for each start.
        if (nextChild == node->GetChildren().size() || mHandler.IsReplayAbandoned())
            return nullptr;
        // Moved on before the child is handled, so that the Resume after a marker finds its next
        // sibling and not the marker again.
        return &node->GetChildren()[nextChild++];
    }

    void Enter(const CTemplateNode& iNode)
    {
        // Expanded in a copy, since the next instance needs the $names$ as they were written.
        CNamedAttributes attributes = iNode.GetAttributes();
        ExpandAttributeVariables(mParameters, attributes);
        if (!mLeftOut.empty())
            NoteEmptiedAttributes(iNode, attributes);
        mPath.push_back({&iNode});
        mHandler.OnStartElement(iNode.GetName(), attributes);
    }

    /// An attribute that only parameters left out made empty, such as param_id="$param$", names nothing: the
    /// messages about it say which parameter it was.
    void NoteEmptiedAttributes(const CTemplateNode& iNode, const CNamedAttributes& iExpanded)
    {
        for (const auto& [name, written] : iNode.GetAttributes()) {
            const char* const value = iExpanded.GetValue(name.GetText());
            if (written.IsEmpty() || (value && *value))
                continue;
            // The dollars are part of the search, so a left out "size" is not found in "$size2$".
            // Only the first match is named.
            for (const CCharString& parameter : mLeftOut) {
                if (written.GetView().find(("$" + parameter + "$").GetView()) == std::string_view::npos)
                    continue;
                mHandler.NoteEmptiedAttribute(name, "'" + Quote(mRoot.GetName()) + "': the parameter '" +
                                                        Quote(parameter) + "' is left out and takes its default '" +
                                                        Quote(mRoot.GetAttributes().GetValue(parameter.GetText())) +
                                                        "'");
                break;
            }
        }
    }

    void Leave()
    {
        const CTemplateNode* const node = mPath.back().node;
        mPath.pop_back();
        // The root was not sent as a start, so it gets no end.
        if (node != &mRoot)
            mHandler.OnEndElement(node->GetName());
    }

    CTemplateRootNode& mRoot;
    IParserElementHandler& mHandler;
    CNamedAttributes mParameters;
    /// The template's parameters that the instance does not give.
    std::vector<CCharString> mLeftOut;
    std::vector<SStep> mPath;
};

// The result is kept, so elements recorded after the first call do not show in it. The root's own
// attributes are not searched, being the defaults.
const CTemplateRootNode::SBodyNames& CTemplateRootNode::GetBodyNames() const
{
    if (mBodyNames)
        return *mBodyNames;
    SBodyNames& names = mBodyNames.emplace();
    std::vector<const CTemplateNode*> pending;
    // Pushed last to first, here and below, so that they come off the stack in document order,
    // which the ids must keep.
    for (auto child = GetChildren().rbegin(); child != GetChildren().rend(); ++child)
        pending.push_back(&*child);
    while (!pending.empty()) {
        const CTemplateNode* const node = pending.back();
        pending.pop_back();
        for (auto child = node->GetChildren().rbegin(); child != node->GetChildren().rend(); ++child)
            pending.push_back(&*child);
        // Every text between two dollars may be a name, as substitution sees it.
        for (const auto& [name, value] : node->GetAttributes()) {
            const std::string_view text = value.GetView();
            if (name == "id" && text.find('$') != std::string_view::npos)
                names.ids.push_back(value);
            // A closing dollar also opens the next candidate: "a$b$c$d" gives "b", then "c", and
            // ends because the last dollar has no partner.
            for (std::size_t open = text.find('$'); open != std::string_view::npos;) {
                const std::size_t close = text.find('$', open + 1);
                if (close != std::string_view::npos)
                    names.used.insert(CCharString(text.substr(open + 1, close - open - 1)));
                open = close;
            }
        }
    }
    return names;
}

// Null means that the whole template has been sent. Otherwise the walk waits at a marker, and the
// caller sends the inner content before calling Resume. The instance refers to this template and
// to the handler, so both must outlive it.
std::unique_ptr<IParsedTemplateInstance> CTemplateRootNode::Instantiate(const IConstNamedAttributes& iParameters,
                                                                        IParserElementHandler& ioHandler)
{
    auto instance = std::make_unique<CInstance>(*this, iParameters, ioHandler);
    if (instance->Resume())
        return nullptr;
    return instance;
}

}  // namespace Vireo::SkinEngine
