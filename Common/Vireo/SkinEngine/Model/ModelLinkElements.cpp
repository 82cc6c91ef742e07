/*
 * Gathers the names of link ends in the first pass and builds the links and connections in the
 * second. The pre-parse handlers pass the names to the exposure set, so that the objects behind
 * them are known to be wanted. The open handlers create the link, give it to the model and
 * configure it through a reference. Each end is attached through a pair of functions, one that
 * sets it once it is found and one that lets go of it. Links with several ends share a record of
 * the live ones, from which they are rebuilt.
 */
#include "Vireo/Core/Tokenizer.h"
#include "Vireo/DataModel/Animation/TimeLink.h"
#include "Vireo/DataModel/Links/CaptureParamConnection.h"
#include "Vireo/DataModel/Links/CaptureParamLink.h"
#include "Vireo/DataModel/Links/CaptureParamToStringLink.h"
#include "Vireo/DataModel/Links/MultipleCaptureCurveLink.h"
#include "Vireo/DataModel/Links/MultipleCaptureParamLink.h"
#include "Vireo/DataModel/Links/MultipleCaptureStringLink.h"
#include "Vireo/Math/Aggregates.h"
#include "Vireo/Math/FunctionsLibrary.h"
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"
#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"
#include "Vireo/SkinEngine/Model/ModelSwitches.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

// The links and connections between MODEL objects, in both passes. A link has no name of its own; its ends are looked
// up once the document has been read, and it lets go of an end that a shrinking collection removes.
namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace DataModel::Objects;

namespace {

// A missing trigger_condition, or one with another value, gives false.
bool TriggersOnModify(const IConstNamedAttributes& iAttributes)
{
    return AttributeEquals(iAttributes, "trigger_condition", "modify");
}

/// The ends of a link with one source and one target.
template <class TLink, class TSource, class TTarget>
void ConnectEnds(CSkinModelFactory& ioFactory, TLink& ioLink, const CCharString& iFrom, const CCharString& iTo)
{
    // Each end has its own pair of functions, so one end can be cleared with a null while the
    // other stays attached. The functions capture nothing and get the link as an argument.
    ioFactory.AddConnection<TLink, TSource>(
        ioLink, iFrom.GetText(), [](TLink& ioTarget, TSource& iSource) { ioTarget.SetSource(&iSource); },
        [](TLink& ioTarget) { ioTarget.SetSource(nullptr); });
    ioFactory.AddConnection<TLink, TTarget>(
        ioLink, iTo.GetText(), [](TLink& ioTarget, TTarget& ioEnd) { ioTarget.SetTarget(&ioEnd); },
        [](TLink& ioTarget) { ioTarget.SetTarget(nullptr); });
}

/// A multiple link cannot let go of one end alone: it drops them all and takes back those that are left.
template <class TSource, class TTarget>
class TMultipleLinkEnds {
public:
    using Link = DataModel::TMultipleCaptureObjectLink<TSource, TTarget>;

    explicit TMultipleLinkEnds(Link& ioLink) : mLink(ioLink) {}

    // Updates the record alone; the caller adds the end to the link itself. The two must stay in
    // step, or the next Forget rebuilds the link with the wrong ends.
    void AddSource(const TSource& iSource) { mSources.push_back(&iSource); }
    void AddTarget(TTarget& ioTarget) { mTargets.push_back(&ioTarget); }
    // Takes a plain address, so that one method serves sources and targets alike. An end that was
    // listed twice is erased in both places by the first call; the second call then finds nothing
    // and merely rebuilds the link.
    void Forget(const void* iEnd)
    {
        std::erase(mSources, iEnd);
        std::erase(mTargets, iEnd);
        // The link is emptied and filled again from the record, in the recorded order: of the
        // sources A, B and C, losing B leaves A, then C. The targets are dropped and added again
        // as well, even if only a source went away.
        mLink.RemoveAllSources();
        mLink.RemoveAllDestinations();
        for (const TSource* source : mSources)
            mLink.AddSource(source);
        for (TTarget* target : mTargets)
            mLink.AddTarget(target);
    }

private:
    // Borrowed: the model owns the link.
    Link& mLink;
    // Borrowed pointers to the ends attached at present. An entry must be forgotten before its
    // object dies, as Forget hands the remaining ones back to the link.
    std::vector<const TSource*> mSources;
    std::vector<TTarget*> mTargets;
};

// Makes one connection for each name in iFrom and iTo, all of them sharing one record of ends.
// With two sources and one target that is three connections, and losing any of the three ends
// rebuilds the link from the other two.
template <class TLink, class TSource, class TTarget>
void ConnectMultipleEnds(CSkinModelFactory& ioFactory, TLink& ioLink, const CCharString& iFrom, const CCharString& iTo)
{
    using Ends = TMultipleLinkEnds<TSource, TTarget>;
    // Shared, because the functions stored with the connections use the record after this call has
    // returned.
    auto ends = std::make_shared<Ends>(ioLink);
    for (const CCharString& source : Core::Tokenize(iFrom)) {
        // Remembers which end this connection attached, since the function that lets go is given
        // the link but not the end. It is shared so that both functions see the same slot, and it
        // holds null until the end is found.
        auto found = std::make_shared<const TSource*>(nullptr);
        ioFactory.AddConnection<TLink, TSource>(
            ioLink, source.GetText(),
            [ends, found](TLink& ioTarget, TSource& iSource) {
                *found = &iSource;
                ends->AddSource(iSource);
                ioTarget.AddSource(&iSource);
            },
            [ends, found](TLink&) { ends->Forget(*found); });
    }
    // Targets go into the same record as the sources; with a record of their own, a rebuild would
    // lose the sources.
    for (const CCharString& target : Core::Tokenize(iTo)) {
        auto found = std::make_shared<TTarget*>(nullptr);
        ioFactory.AddConnection<TLink, TTarget>(
            ioLink, target.GetText(),
            [ends, found](TLink& ioTarget, TTarget& ioEnd) {
                *found = &ioEnd;
                ends->AddTarget(ioEnd);
                ioTarget.AddTarget(&ioEnd);
            },
            [ends, found](TLink&) { ends->Forget(*found); });
    }
}

}  // namespace

bool CSkinModelFactory::OnPreParseLink(const Attributes& iAttributes)
{
    CCharString from, to;
    // A link with incomplete ends adds no names and still returns true; the open handler applies
    // the same test in the second pass and returns false there.
    if (ReadLinkEnds(iAttributes, *this, from, to)) {
        mRequestedNames->AddExposedName(from.GetText());
        mRequestedNames->AddExposedName(to.GetText());
    }
    return true;
}

bool CSkinModelFactory::OnPreParseMultiLink(const Attributes& iAttributes)
{
    CCharString from, to;
    if (ReadLinkEnds(iAttributes, *this, from, to)) {
        // Here an end may be a list of names, so both go through MarkRequestedIds instead of being
        // added as a single name.
        MarkRequestedIds(from.GetText());
        MarkRequestedIds(to.GetText());
    }
    return true;
}

bool CSkinModelFactory::OnPreParseConnection(const Attributes& iAttributes)
{
    CCharString first, second;
    if (ReadConnectionEnds(iAttributes, *this, first, second)) {
        mRequestedNames->AddExposedName(first.GetText());
        mRequestedNames->AddExposedName(second.GetText());
    }
    return true;
}

bool CSkinModelFactory::OnPreParseObjectList(const Attributes& iAttributes)
{
    // Both attributes are read when both are present; neither replaces the other.
    for (const char* name : {"object_ids", "param_ids"}) {
        if (const char* ids = FindAttribute(iAttributes, name))
            MarkRequestedIds(ids);
    }
    return true;
}

// Publishes a switch for the diff mode of a link or connection. The id "lnk" gives the parameter
// "lnk.mode"; without an id there is nothing to publish, which counts as success. iGet is called
// at once for the initial value, so the mode must be set before this call.
bool CSkinModelFactory::PublishMode(const Attributes& iAttributes, const std::function<bool()>& iGet,
                                    const std::function<void(bool)>& iSet)
{
    const char* const id = FindAttribute(iAttributes, "id");
    if (!id)
        return true;
    const CCharString name = CCharString(id) + ".mode";
    // Reads give 1 or 0. Any written value other than 0 turns the mode on, 0.5 as well as 1.
    DataModel::SParamProperty property{.get = [iGet] { return iGet() ? 1.f : 0.f; },
                                       .set = [iSet](float iValue) { iSet(iValue != 0); }};
    return PublishParameter(name, MakeSwitchInfo(EModelSwitch::kMode, name, iGet() ? 1.f : 0.f), std::move(property),
                            true);
}

bool CSkinModelFactory::OnOpenParamLink(const Attributes& iAttributes)
{
    CCharString from, to;
    // The ends are read before anything is created, so a link without them never reaches the
    // model.
    if (!ReadLinkEnds(iAttributes, *this, from, to))
        return false;
    auto owned = std::make_unique<CCaptureParamLink>();
    CCaptureParamLink& link = *owned;
    // The model owns the link from here on. The reference stays good because the object itself
    // does not move, and the functions published below rely on it too.
    mModel.AddLink(std::move(owned));
    ConnectEnds<CCaptureParamLink, IConstParam, IParam>(*this, link, from, to);
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    link.SetDiffMode(AttributeEquals(iAttributes, "mode", "diff"));

    bool result = true;
    // A formula takes precedence: response_curve is read only when there is none. The variable is
    // called x unless the attribute names another, so "2*x" needs no variable attribute.
    if (const char* formula = FindAttribute(iAttributes, "formula")) {
        CCharString fault;
        if (auto response = BuildFunctionFormula(formula, GetTextAttribute(iAttributes, "variable", "x"), &fault)) {
            link.SetResponseFunction(std::move(response));
        } else {
            mLog.LogError("'" + Quote(from) + "' to '" + Quote(to) +
                          "': Cannot create curve for link, invalid formula." + ExplainFormulaFault(fault));
            // A bad formula does not take the link back: it stays in the model with its ends, and
            // the steps below still run. Only the result tells of the failure.
            result = false;
        }
    } else {
        link.SetResponseCurve(ResponseCurveFromName(FindAttribute(iAttributes, "response_curve")));
    }
    // The &= does not short-circuit, so both calls are made even after an earlier failure.
    result &= ApplyReverseAttribute(iAttributes, *this, link);
    result &= ApplyEnabledAttribute(*this, link, iAttributes);
    link.SetNormalized(AttributeEquals(iAttributes, "normalized", "true"));
    // The mode switch is published last, and only if every step before it succeeded.
    if (result) {
        result = PublishMode(
            iAttributes, [&link] { return link.IsDiffMode(); }, [&link](bool iDiff) { link.SetDiffMode(iDiff); });
    }
    return result;
}

bool CSkinModelFactory::OnOpenParamToStringLink(const Attributes& iAttributes)
{
    CCharString from, to;
    if (!ReadLinkEnds(iAttributes, *this, from, to))
        return false;
    auto owned = std::make_unique<CCaptureParamToStringLink>();
    CCaptureParamToStringLink& link = *owned;
    mModel.AddLink(std::move(owned));
    ConnectEnds<CCaptureParamToStringLink, IConstParam, IString>(*this, link, from, to);
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    const bool result = ApplyEnabledAttribute(*this, link, iAttributes);
    // The format is applied on the left of the &&, so that it runs even when the enabled attribute
    // failed.
    return ApplyValueFormat(*this, link.GetConverter(), iAttributes) && result;
}

bool CSkinModelFactory::OnOpenCurveLink(const Attributes& iAttributes)
{
    CCharString from, to;
    if (!ReadLinkEnds(iAttributes, *this, from, to))
        return false;
    auto owned = std::make_unique<CCaptureCurveLink>();
    CCaptureCurveLink& link = *owned;
    mModel.AddLink(std::move(owned));
    ConnectEnds<CCaptureCurveLink, IConstCurve, ICurve>(*this, link, from, to);
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    // For curves the trigger and the enabled state are all there is to set; response, reverse and
    // mode are not read.
    return ApplyEnabledAttribute(*this, link, iAttributes);
}

bool CSkinModelFactory::OnOpenStringLink(const Attributes& iAttributes)
{
    CCharString from, to;
    if (!ReadLinkEnds(iAttributes, *this, from, to))
        return false;
    auto owned = std::make_unique<CCaptureStringLink>();
    CCaptureStringLink& link = *owned;
    mModel.AddLink(std::move(owned));
    ConnectEnds<CCaptureStringLink, IConstString, IString>(*this, link, from, to);
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    return ApplyEnabledAttribute(*this, link, iAttributes);
}

bool CSkinModelFactory::OnOpenParamAnimatedLink(const Attributes& iAttributes)
{
    CCharString from, to;
    if (!ReadLinkEnds(iAttributes, *this, from, to))
        return false;
    // The timers come from the factory and must be given at construction; the other links here
    // need none.
    auto owned = std::make_unique<CCaptureParamTimeLink>(GetTimers());
    CCaptureParamTimeLink& link = *owned;
    mModel.AddLink(std::move(owned));
    ConnectEnds<CCaptureParamTimeLink, IConstParam, IParam>(*this, link, from, to);
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    // The result is kept for the return, so that a bad refresh time does not keep the duration and
    // the enabled state from being applied.
    const bool refresh = ApplyRefreshTime(iAttributes, *this, link);
    // -1 stands for a missing attribute and leaves the link's own duration alone, also when it is
    // written out. A written 0 is passed on.
    const int duration = GetIntegerAttribute(iAttributes, "duration_ms", -1);
    if (duration != -1)
        link.SetDuration(duration);
    return ApplyEnabledAttribute(*this, link, iAttributes) && refresh;
}

bool CSkinModelFactory::OnOpenParamMultiLink(const Attributes& iAttributes)
{
    // Unlike the links with single ends, this one is created before its ends are read. If they are
    // missing, the link stays in the model unconnected, the remaining attributes are applied, and
    // the result is false.
    auto owned = std::make_unique<CMultipleCaptureParamLink>();
    CMultipleCaptureParamLink& link = *owned;
    mModel.AddLink(std::move(owned));
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    CCharString from, to;
    bool result = ReadLinkEnds(iAttributes, *this, from, to);
    if (result) {
        ConnectMultipleEnds<CMultipleCaptureParamLink, IConstParam, IParam>(*this, link, from, to);
        result = ApplyEnabledAttribute(*this, link, iAttributes);
    }
    link.SetMuxFunction(FindMuxFunction(Core::ViewOf(FindAttribute(iAttributes, "mux_function"))));
    link.SetNormalized(AttributeEquals(iAttributes, "normalized", "true"));
    result &= ApplyReverseAttribute(iAttributes, *this, link);
    // Presence is tested apart from the value, because a fallback of 0 could not be told from a
    // written 0. A missing bound leaves the link's own in place, and one bound may be given
    // without the other.
    if (FindAttribute(iAttributes, "trigger_min"))
        link.SetTriggerMin(GetFloatAttribute(iAttributes, "trigger_min", 0));
    if (FindAttribute(iAttributes, "trigger_max"))
        link.SetTriggerMax(GetFloatAttribute(iAttributes, "trigger_max", 0));
    return result;
}

bool CSkinModelFactory::OnOpenCurveMultiLink(const Attributes& iAttributes)
{
    auto owned = std::make_unique<CMultipleCaptureCurveLink>();
    CMultipleCaptureCurveLink& link = *owned;
    mModel.AddLink(std::move(owned));
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    CCharString from, to;
    // As with the parameter multi link, missing ends skip the connections and the enabled state,
    // but the operation is still chosen below.
    bool result = ReadLinkEnds(iAttributes, *this, from, to);
    if (result) {
        ConnectMultipleEnds<CMultipleCaptureCurveLink, IConstCurve, ICurve>(*this, link, from, to);
        result = ApplyEnabledAttribute(*this, link, iAttributes);
    }
    using namespace Math::FunctionsLibrary;
    // The table holds functions instead of finished aggregates, so that one is built only for the
    // name that matches.
    const std::pair<const char*, std::function<std::unique_ptr<Math::CFunctionsAggregate>()>> kOperations[] = {
        {"+", [] { return std::make_unique<Math::TFunctionsOperation<Sum>>(); }},
        {"-", [] { return std::make_unique<Math::TFunctionsOperation<Difference>>(); }},
        {"/", [] { return std::make_unique<Math::TFunctionsOperation<Division>>(); }},
        {"*", [] { return std::make_unique<Math::TFunctionsOperation<Product>>(); }},
    };
    for (const auto& [name, make] : kOperations) {
        // "-" picks Difference, for example. Without a match SetOperation is not called, and the
        // link keeps what it was built with. The aggregate is a temporary that is destroyed at the
        // end of the statement.
        if (AttributeEquals(iAttributes, "mux_function", name))
            link.SetOperation(*make());
    }
    return result;
}

bool CSkinModelFactory::OnOpenStringMultiLink(const Attributes& iAttributes)
{
    auto owned = std::make_unique<CMultipleCaptureStringLink>();
    CMultipleCaptureStringLink& link = *owned;
    mModel.AddLink(std::move(owned));
    link.SetTriggerOnModify(TriggersOnModify(iAttributes));
    CCharString from, to;
    bool result = ReadLinkEnds(iAttributes, *this, from, to);
    if (result) {
        ConnectMultipleEnds<CMultipleCaptureStringLink, IConstString, IString>(*this, link, from, to);
        result = ApplyEnabledAttribute(*this, link, iAttributes);
    }
    // Set even when the attribute is missing, unlike the trigger bounds of the parameter multi
    // link, and also when the ends could not be read.
    link.SetSeparator(GetTextAttribute(iAttributes, "separator").GetText());
    return result;
}

bool CSkinModelFactory::OnOpenParamConnection(const Attributes& iAttributes)
{
    CCharString first, second;
    if (!ReadConnectionEnds(iAttributes, *this, first, second))
        return false;
    // A connection has two ends of equal rank instead of a source and a target, so both are looked
    // up as writable parameters.
    auto owned = std::make_unique<CCaptureParamConnection>();
    CCaptureParamConnection& connection = *owned;
    mModel.AddLink(std::move(owned));
    // The two ends are attached and released separately: losing the first sets Param1 to null and
    // leaves Param2 as it is.
    AddConnection<CCaptureParamConnection, IParam>(
        connection, first.GetText(), [](auto& ioTarget, IParam& ioParam) { ioTarget.SetParam1(&ioParam); },
        [](auto& ioTarget) { ioTarget.SetParam1(nullptr); });
    AddConnection<CCaptureParamConnection, IParam>(
        connection, second.GetText(), [](auto& ioTarget, IParam& ioParam) { ioTarget.SetParam2(&ioParam); },
        [](auto& ioTarget) { ioTarget.SetParam2(nullptr); });
    connection.SetResponseCurve(ResponseCurveFromName(FindAttribute(iAttributes, "response_curve")));
    connection.SetDiffMode(AttributeEquals(iAttributes, "mode", "diff"));
    // The constraint is on unless the attribute says "false", so a missing one leaves it on.
    // Normalized works the other way round and needs a written "true".
    connection.SetConstraint(!AttributeEquals(iAttributes, "constraint", "false"));
    bool result = ApplyReverseAttribute(iAttributes, *this, connection);
    result &= ApplyEnabledAttribute(*this, connection, iAttributes);
    connection.SetNormalized(AttributeEquals(iAttributes, "normalized", "true"));
    if (result) {
        // The mode was set from the attribute above, so the switch starts with that value. The
        // functions hold a reference to the connection, which the model owns.
        result = PublishMode(
            iAttributes, [&connection] { return connection.IsDiffMode(); },
            [&connection](bool iDiff) { connection.SetDiffMode(iDiff); });
    }
    return result;
}

}  // namespace Vireo::SkinEngine
