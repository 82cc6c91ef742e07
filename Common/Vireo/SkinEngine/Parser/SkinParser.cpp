// How the preprocessor routes each element.
#include "Vireo/SkinEngine/Parser/SkinParser.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

// Content recording creates its template under this name and detaches it by the same one.
constexpr const char* kRecordedContent = "RecordedContent";
constexpr const char* kDocumentTooLarge = "the expanded document is too large";

// Roughly the memory that they take besides their texts.
constexpr std::size_t kElementOverhead = 128;
constexpr std::size_t kAttributeOverhead = 32;

// Names and values are walked in step, and only the names are asked for the end, so both iterators
// must run in the same order. An attribute x="10" counts 32 + 1 + 2 = 35.
std::size_t GetSize(const IConstNamedAttributes& iAttributes)
{
    std::size_t size = 0;
    const auto names = iAttributes.CreateNamesIterator();
    const auto values = iAttributes.CreateValuesIterator();
    for (; !names->IsEnd(); names->MoveNext(), values->MoveNext())
        size += kAttributeOverhead + Core::ViewOf(names->GetValue()).size() + Core::ViewOf(values->GetValue()).size();
    return size;
}

/// A copy, so that a handler can replace itself while it runs. Empty when there is none.
template <class THandler>
THandler FindHandler(const std::map<CCharString, THandler>& iHandlers, const CCharString& iName)
{
    const auto found = iHandlers.find(iName);
    // An empty std::function tests as false, which is how the callers tell that there is no
    // handler.
    return found == iHandlers.end() ? THandler() : found->second;
}

}  // namespace

CSkinParser::CSkinParser(Core::IMessageLog& ioLog, std::size_t iMaxDocumentSize)
    : mLog(ioLog),
      mMaxDocumentSize(iMaxDocumentSize),
      mDefines(&ioLog),
      mTemplates("TEMPLATE", "TEMPLATE_INNER_CONTENT", &ioLog),
      mRepeatRecorder("REPEAT", "", &ioLog),
      mContentRecorder("", "", nullptr)
{
    RegisterDirectiveHandlers();
}

void CSkinParser::SetElementOpenHandler(const CCharString& iName, OpenHandler iHandler)
{
    // An empty handler keeps its entry: the element then runs as an unknown tag, but AddDefinition
    // still treats the name as reserved.
    mOpenHandlers[iName] = std::move(iHandler);
}

void CSkinParser::SetElementCloseHandler(const CCharString& iName, CloseHandler iHandler)
{
    mCloseHandlers[iName] = std::move(iHandler);
}

// This takes the directives away too, so whoever calls it must register them again, as
// ResetHandlers does.
void CSkinParser::RemoveAllElementHandlers()
{
    mOpenHandlers.clear();
    mCloseHandlers.clear();
}

void CSkinParser::ResetHandlers()
{
    RemoveAllElementHandlers();
    RegisterDirectiveHandlers();
}

void CSkinParser::StartRecordingContent(const IConstNamedAttributes& iOwnerAttributes)
{
    // While content is being recorded a second start changes nothing: the first owner and its
    // template stay.
    if (mDocument.contentOwner)
        return;
    // Having an owner is the switch by which StartOrdinaryElement sends elements to the recorder
    // instead of to their handlers.
    mDocument.contentOwner.emplace(iOwnerAttributes);
    mContentRecorder.CreateTemplate(kRecordedContent, CNamedAttributes());
}

std::unique_ptr<IParsedTemplate> CSkinParser::StopRecordingContent(CNamedAttributes* oOwnerAttributes)
{
    // Clearing the owner ends the recording, so the elements that follow reach their handlers
    // again.
    const auto owner = std::exchange(mDocument.contentOwner, std::nullopt);
    if (oOwnerAttributes)
        *oOwnerAttributes = owner.value_or(CNamedAttributes());
    mContentRecorder.EndTemplate();
    return mContentRecorder.GetTemplatesMap().DetachTemplate(kRecordedContent);
}

// Replays come in here as well, since Instantiate is given this parser as its handler; the calls
// therefore nest.
bool CSkinParser::OnStartElement(const CCharString& iName, INamedAttributes& ioAttributes)
{
    const CPreprocessorNesting::CCall call(mDocument.nesting);
    // The causes noted for this element are moved out at once, so that elements replayed inside
    // its start do not inherit them.
    mStartingElements.push_back({iName, std::exchange(mEmptiedAttributes, {})});
    const Core::TScopeExit started([this] { mStartingElements.pop_back(); });
    SOpenElement element{iName};
    const bool result = StartElement(element, ioAttributes);
    // Pushed last, a template's element lies above those that its body left open. Its end tag then
    // pops it first, and the resumed replay can end the others.
    mDocument.nesting.PushElement(std::move(element));
    mDocument.success &= result;
    return result;
}

const CCharString& CSkinParser::GetWrittenElementName() const
{
    // The result is a reference, so the empty name must outlive the call.
    static const CCharString none;
    return mStartingElements.empty() ? none : mStartingElements.back().writtenName;
}

CCharString CSkinParser::FindEmptiedAttributeCause(const CCharString& iAttribute) const
{
    return mStartingElements.empty() ? CCharString()
                                     : GetTextAttribute(mStartingElements.back().emptiedAttributes, iAttribute);
}

// The name is ignored: an end belongs to the element pushed last, whose own name may have been
// changed by definitions.
bool CSkinParser::OnEndElement(const CCharString&)
{
    const std::optional<SOpenElement> element = mDocument.nesting.PopElement();
    if (!element)
        return false;
    const CPreprocessorNesting::CCall call(mDocument.nesting);

    // The recorder was remembered at the start, so the end goes to the same one even if the mode
    // has changed in between.
    if (element->recorder)
        element->recorder->RecordEndElement(element->name);
    if (element->suspendedReplay) {
        // The expansion begun in StartTemplate ended when the replay was suspended, so the rest of
        // the body counts as one of its own.
        const CPreprocessorNesting::CExpansion expansion(mDocument.nesting);
        element->suspendedReplay->Resume();
    }
    // An element whose start was refused, recorded or taken as a definition is not handled, and
    // its end runs no close handler and leaves no scope.
    const bool result = !element->handled || RunCloseHandler(element->name);
    mDocument.success &= result;
    return result;
}

bool CSkinParser::StartElement(SOpenElement& ioElement, INamedAttributes& ioAttributes)
{
    if (mDocument.nesting.IsTooDeep())
        return GiveUp("elements are nested too deeply");
    // The size is charged before the mode is looked at, so recorded elements and definitions count
    // towards the document too.
    if (IsReplayAbandoned() || !Account(ioElement.name, ioAttributes))
        return false;

    // Recording comes before definitions and variables, so the body of a TEMPLATE or REPEAT is
    // handed over as written, and both apply when it is replayed.
    switch (mDocument.mode) {
    case EMode::kRecordingRepeat:
        return Record(mRepeatRecorder, ioElement, ioAttributes);
    case EMode::kRecordingTemplate:
        return Record(mTemplates, ioElement, ioAttributes);
    case EMode::kDefining:
        return AddDefinition(ioElement.name, ioAttributes);
    case EMode::kUndefining:
        mDefines.RemoveDefinition(ioElement.name);
        return true;
    case EMode::kNormal:
        break;
    }
    return StartOrdinaryElement(ioElement, ioAttributes);
}

bool CSkinParser::StartOrdinaryElement(SOpenElement& ioElement, INamedAttributes& ioAttributes)
{
    // Definitions go first, so that variables are replaced in whatever attributes they leave.
    if (!ApplyDefinitions(ioElement.name, ioAttributes) || !SubstituteVariables(ioAttributes))
        return false;
    // The lookup uses the name after definitions. It precedes the test for recorded content, so
    // that a template used there is expanded and its body recorded, and it precedes the handlers,
    // so a template wins over a handler of the same name.
    if (CTemplateRootNode* const found = mTemplates.GetTemplatesMap().FindTemplate(ioElement.name))
        return StartTemplate(*found, ioElement, ioAttributes);
    if (mDocument.contentOwner)
        return Record(mContentRecorder, ioElement, ioAttributes);
    // Set before the handler runs, so that the end still runs the close handler and leaves the
    // scope when the open handler fails.
    ioElement.handled = true;
    return RunOpenHandler(ioElement.name, ioAttributes);
}

bool CSkinParser::Record(CTemplateParser& ioRecorder, SOpenElement& ioElement, const IConstNamedAttributes& iAttributes)
{
    ioRecorder.RecordStartElement(ioElement.name, iAttributes);
    ioElement.recorder = &ioRecorder;
    return true;
}

bool CSkinParser::SubstituteVariables(INamedAttributes& ioAttributes)
{
    // The work is charged as it is done, so that a refused document has cost no more than the bound.
    const std::size_t room = mDocument.nesting.GetRoom(mMaxDocumentSize);
    // The expansion lowers the budget as it works: with room for 1000 and 940 left over, 60 is
    // charged below. A budget of 0 counts as exhausted.
    std::size_t budget = room;
    const bool changed = ExpandAttributeVariables(mDocument.nesting.GetVariables(), ioAttributes, &budget);
    if (budget == 0 || !Account(room - budget))
        return GiveUp(kDocumentTooLarge);
    // Changed attributes are charged again at their new size, on top of the work; unchanged ones
    // were charged in StartElement.
    return !changed || Account({}, ioAttributes);
}

bool CSkinParser::AddDefinition(const CCharString& iName, INamedAttributes& ioAttributes)
{
    if (mOpenHandlers.contains(iName))
        return Fail(Quote(iName) +
                    ": you cannot redefine reserved elements. Please choose another name for your definition");
    // Variables are replaced when the definition is made, so a later change of a variable does not
    // reach it.
    if (!SubstituteVariables(ioAttributes))
        return false;
    mDefines.AddDefinition(iName, ioAttributes);
    return true;
}

// Follows the chain of base types. With A based on B and B based on C, the name goes from A to B
// to C, and ends there if C has no definition. Each name on the way must pass CheckRoot.
bool CSkinParser::ApplyDefinitions(CCharString& ioName, INamedAttributes& ioAttributes)
{
    std::set<CCharString> applied;
    while (CheckRoot(ioName)) {
        const char* const baseType = mDefines.ApplyDefinition(ioName, ioAttributes);
        if (!baseType)
            return true;
        // A name met twice means a circle: for A, B, A the second A cannot be inserted, and the
        // loop ends with an error.
        if (!applied.insert(ioName).second)
            return Fail(Quote(ioName) + ": base_type leads back to this element.");
        ioName = baseType;
        // Charged at each step, so attributes that grow along the chain stay within the limits.
        if (!Account(ioName, ioAttributes))
            break;
    }
    return false;
}

bool CSkinParser::CheckRoot(const CCharString& iName)
{
    if (mRootElementName.IsEmpty())
        return true;
    // Only the first name checked in a parse must be the root's. If a definition gives that
    // element a base type, the base type is checked as a later name and must differ from the
    // root's.
    if (!std::exchange(mDocument.rootSeen, true))
        return iName == mRootElementName || Fail("Invalid file: root element must be '" + mRootElementName + "'");
    return iName != mRootElementName || Fail("Invalid file: '" + mRootElementName + "' is reserved for root element");
}

bool CSkinParser::StartTemplate(CTemplateRootNode& ioTemplate, SOpenElement& ioElement,
                                const IConstNamedAttributes& iAttributes)
{
    if (ioTemplate.GetInstanceCount() >= kMaxTemplateRecursion) {
        mLog.LogWarning("Recursion detected: '" + Quote(ioElement.name) +
                        " has been recursively instantiated more than 256 times.");
        // Unlike GiveUp, this does not end the reading: the parse fails, but what follows the
        // outermost expansion is handled again.
        mDocument.nesting.RefuseRecursion();
        return false;
    }
    // The template's own attributes are charged for each instance; those given by the element were
    // charged before.
    if (!Account({}, ioTemplate.GetAttributes()))
        return false;
    ReportUnusedParameters(ioTemplate, iAttributes);
    NoteIdsMadeByDefaults(ioTemplate, iAttributes);

    const CPreprocessorNesting::CExpansion expansion(mDocument.nesting);
    // What is left of the body waits in the element until OnEndElement resumes it, after the
    // children.
    ioElement.suspendedReplay = InstantiateInScope(ioTemplate, iAttributes);
    return true;
}

void CSkinParser::ReportUnusedParameters(const CTemplateRootNode& iTemplate, const IConstNamedAttributes& iParameters)
{
    // Most likely a misspelling, which would otherwise show only as an empty default somewhere further on. Stored
    // skins pass such arguments without harm, so it is only information.
    const auto names = iParameters.CreateNamesIterator();
    for (; !names->IsEnd(); names->MoveNext()) {
        const CCharString name = names->GetValue();
        if (iTemplate.GetAttributes().GetValue(name.GetText()) || iTemplate.UsesParameter(name))
            continue;
        CCharString known;
        // Builds the list for the message: parameters w and h give "w, h". With none declared, the
        // message stops after the unknown name.
        for (const auto& [parameter, value] : iTemplate.GetAttributes())
            known += (known.IsEmpty() ? "" : ", ") + parameter;
        mLog.LogInformation("'" + Quote(iTemplate.GetName()) + "': the template has no parameter '" + Quote(name) +
                            (known.IsEmpty() ? CCharString("'") : "' (it has " + Quote(known) + ")"));
    }
}

void CSkinParser::NoteIdsMadeByDefaults(const CTemplateRootNode& iTemplate, const IConstNamedAttributes& iParameters)
{
    // A parameter left out takes its default, mostly "", so an id built from it comes out the same at every such use.
    // The model then reports a clash for every object so made; the warning names the cause before the first of them.
    // Where no clash follows, as for a model parameter and a widget of one name, nothing is said.
    const std::vector<CCharString>& ids = iTemplate.GetParametrizedIds();
    std::optional<CNamedAttributes> values;
    std::vector<const std::pair<const CCharString, CCharString>*> leftOut;
    for (const CCharString& written : ids) {
        leftOut.clear();
        // A parameter matters here when it was not given and the id contains it between dollar
        // signs. For btn_$suffix$ with suffix left out and an empty default, the id becomes btn_.
        for (const auto& parameter : iTemplate.GetAttributes())
            if (!iParameters.GetValue(parameter.first.GetText()) &&
                written.GetView().find(("$" + parameter.first + "$").GetView()) != std::string_view::npos)
                leftOut.push_back(&parameter);
        if (leftOut.empty())
            continue;
        // Built once, for the first id that needs it: the defaults, with the given parameters
        // copied over them.
        if (!values) {
            values.emplace(iTemplate.GetAttributes());
            values->CopyFrom(iParameters);
        }
        CCharString id = written;
        // Parameters go before the variables of the parse, so a parameter wins over a variable of
        // the same name.
        ExpandVariables(*values, id);
        ExpandVariables(mDocument.nesting.GetVariables(), id);
        // What is still to be replaced, such as the $item_id$ of a collection's content, may yet tell the ids apart.
        if (id.GetView().find('$') != std::string_view::npos)
            continue;
        for (const auto* const parameter : leftOut) {
            const auto& [name, value] = *parameter;
            // The outer lambda borrows the locals of this loop, so it must be called during Note;
            // the one it returns owns its text and can be kept longer.
            mDocument.idCauses.Note(id, iTemplate.GetName() + "$" + name, [&] {
                return [warning = "'" + Quote(iTemplate.GetName()) + "': the parameter '" + Quote(name) +
                                  "' is left out and takes its default '" + Quote(value) + "', which makes the id '"](
                           const CCharString& iId) { return warning + Quote(iId) + "' again"; };
            });
        }
    }
}

std::unique_ptr<IParsedTemplateInstance> CSkinParser::InstantiateInScope(IParsedTemplate& ioTemplate,
                                                                         const IConstNamedAttributes& iParameters)
{
    mDocument.nesting.EnterScope();
    auto suspendedReplay = ioTemplate.Instantiate(iParameters, *this);
    // Elements that a suspended body left open keep the depth raised until they end. From depth 3,
    // the replay enters 4 and one open element 5; this returns to 4, and that element's close to
    // 3.
    mDocument.nesting.LeaveScope();
    return suspendedReplay;
}

bool CSkinParser::RunOpenHandler(const CCharString& iName, const IConstNamedAttributes& iAttributes)
{
    // Entered even for an unknown tag or a failing handler, because RunCloseHandler leaves a scope
    // for each handled element.
    mDocument.nesting.EnterScope();
    if (const OpenHandler handler = FindHandler(mOpenHandlers, iName))
        return handler(iAttributes);
    // An unknown tag does not fail the parse, and its children are still handled by their own
    // names.
    mLog.LogInformation("Skipping '" + Quote(iName) + "': unknown tag");
    return true;
}

bool CSkinParser::RunCloseHandler(const CCharString& iName)
{
    const CloseHandler handler = FindHandler(mCloseHandlers, iName);
    const bool result = !handler || handler();
    // The scope is left after the handler, so that the element's local variables still exist while
    // it runs.
    mDocument.nesting.LeaveScope();
    return result;
}

void CSkinParser::OnXmlEntityText(std::size_t iLength)
{
    // One total for the whole document, since every file that it includes may expand its own entities.
    mDocument.entityText += iLength;
    if (mDocument.entityText > kMaxEntityText) {
        static const std::string reason =
            "entities expand to more than " + std::to_string(kMaxEntityText >> 20) + " MB of text between elements";
        // There is no result to return here; the reader learns of the limit through HasReadEnough.
        GiveUp(reason.c_str());
    }
}

// Logs but does not touch the success flag: the false must be passed up to OnStartElement or
// OnEndElement, which record it.
bool CSkinParser::Fail(const CCharString& iError)
{
    mLog.LogError(iError);
    return false;
}

bool CSkinParser::GiveUp(const char* iReason)
{
    // Set here directly, since a caller such as OnXmlEntityText has no result to pass up.
    mDocument.success = false;
    // Later calls stay silent, so a caller may give up again after Account has already done so.
    if (!mDocument.nesting.ReachLimit())
        return false;
    return Fail(CCharString("Invalid file: ") + iReason + ". The rest is ignored.");
}

bool CSkinParser::Account(std::size_t iBytes)
{
    return mDocument.nesting.Take(iBytes, mMaxDocumentSize) || GiveUp(kDocumentTooLarge);
}

// An element named A with x="10" takes 128 + 1 + 35 = 164. The bound for a single element is
// tested first, so an oversized one is reported as such and adds nothing to the total.
bool CSkinParser::Account(const CCharString& iName, const IConstNamedAttributes& iAttributes)
{
    const std::size_t size = kElementOverhead + iName.GetView().size() + GetSize(iAttributes);
    return size > kMaxElementSize ? GiveUp("an element is too large") : Account(size);
}

}  // namespace Vireo::SkinEngine
