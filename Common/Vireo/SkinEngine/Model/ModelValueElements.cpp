/*
 * Turns value elements into model objects in two passes that share mRequestedNames. The pre-parse
 * collects the names that must exist: the sources of probes, the open names of formulas, and
 * objects marked persistent or exposed. The open handlers then ask the same set for flags and
 * build an object only when these are not zero, so the pre-parse has to come first. A built object
 * is handed over to the model, while its links to sources are queued as commands or connections
 * and resolved by id later.
 */
#include "Vireo/DataModel/Objects/ValueParam.h"
#include "Vireo/Math/Constants.h"
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"
#include "Vireo/SkinEngine/Formula/FormulaSyntax.h"
#include "Vireo/SkinEngine/Formula/ParametrizedCaptureObject.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

// PARAM, STRING, CURVE, the three formula objects and the two value probes, in both passes.
namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace DataModel::Objects;

namespace {

/// Null for an empty id too.
const char* FindId(const IConstNamedAttributes& iAttributes)
{
    const char* id = FindAttribute(iAttributes, "id");
    return id && *id ? id : nullptr;
}

/// Every open name of the formula follows the object of its kind that bears it. A name that none bears is reported
/// with the object whose formula names it.
template <class TObject>
void ConnectFormulaNames(CSkinModelFactory& ioFactory, TObject& ioObject, const char* iId)
{
    using Math::IFormulaParameters;
    // Read back from the object, since the caller has already moved the formula into it.
    const IFormulaParameters& formula = ioObject.GetFormula();
    // A parameter is a call of no arguments, a curve of one and a surface of two.
    const auto each = [&]<class TSource>(std::unique_ptr<IFormulaParameters::NamesIterator> iNames,
                                         std::function<void(TObject&, const char*, TSource&)> iConnect) {
        constexpr int kArguments = std::is_same_v<TSource, IConstParam>   ? 0
                                   : std::is_same_v<TSource, IConstCurve> ? 1
                                                                          : 2;
        for (iNames->MoveToBegin(); !iNames->IsEnd(); iNames->MoveNext()) {
            const char* const name = iNames->GetValue();
            // The command works on a reference to ioObject, so the callers get here only once the
            // model has accepted the object.
            auto command = std::make_unique<TConnectByRefWithIdCommand<TObject, TSource>>(
                ioFactory.GetLookupDictionary(), ioObject, iConnect, name);
            command->SetSubject(DescribeBuiltInFunctionCall(name, kArguments) + ", in the formula of '" + Quote(iId) +
                                "'");
            ioFactory.AddLinkCommand(std::move(command));
        }
    };
    // The source type is spelled out in each call because it cannot be deduced from a lambda that
    // still has to convert to std::function. It selects both the kind of object looked up and the
    // argument count in the error text.
    each.template operator()<IConstParam>(
        formula.CreateParamNamesIterator(),
        [](TObject& ioTarget, const char* iName, IConstParam& iSource) { ioTarget.ConnectParam(iName, iSource); });
    each.template operator()<IConstCurve>(
        formula.CreateFunctionNamesIterator(),
        [](TObject& ioTarget, const char* iName, IConstCurve& iSource) { ioTarget.ConnectCurve(iName, iSource); });
    each.template operator()<IConstSurface>(
        formula.CreateBinaryFunctionNamesIterator(),
        [](TObject& ioTarget, const char* iName, IConstSurface& iSource) { ioTarget.ConnectSurface(iName, iSource); });
}

/// The refusal after the id of the object, and what is wrong with the formula.
bool RefuseFormula(Core::IMessageLog& ioLog, const char* iRefusal, const char* iId, const CCharString& iFault)
{
    ioLog.LogError("'" + Quote(iId) + "': " + iRefusal + ExplainFormulaFault(iFault));
    // The constant result lets a handler report the fault and fail in a single return statement.
    return false;
}

// A formula without a "variable" attribute is written in x. Both passes take the name from here,
// because they must agree on which names are variables and which are open.
CCharString FirstVariable(const IConstNamedAttributes& iAttributes)
{
    return GetTextAttribute(iAttributes, "variable", "x");
}

}  // namespace

// An object that asks to be persistent or exposed registers its own id, and so gets built even if
// no other element refers to it. The result is true even without an id; the open handlers are the
// ones to report that.
bool CSkinModelFactory::OnPreParseObject(const Attributes& iAttributes)
{
    const char* const id = FindAttribute(iAttributes, "id");
    if (id && (AttributeEquals(iAttributes, "persistent", "true") || AttributeEquals(iAttributes, "exposed", "true")))
        mRequestedNames->AddExposedName(id);
    return true;
}

// The probe's sources are registered here, or the open pass could find zero flags for them and
// skip building them. This happens before anyone knows whether the probe itself is wanted, so its
// sources are requested either way.
bool CSkinModelFactory::OnPreParseCurveValueParam(const Attributes& iAttributes)
{
    for (const char* name : {"curve_id", "x_param_id"}) {
        if (const char* id = FindAttribute(iAttributes, name))
            mRequestedNames->AddExposedName(id);
    }
    return OnPreParseObject(iAttributes);
}

// As for the curve probe, with a surface and two coordinates to keep.
bool CSkinModelFactory::OnPreParseSurfaceValueParam(const Attributes& iAttributes)
{
    for (const char* name : {"surface_id", "x_param_id", "y_param_id"}) {
        if (const char* id = FindAttribute(iAttributes, name))
            mRequestedNames->AddExposedName(id);
    }
    return OnPreParseObject(iAttributes);
}

// The formula is built here just to list its open names and is then dropped; the open pass builds
// its own. Each open name becomes a requested name, so that the objects the formula reads exist
// when the links are resolved.
bool CSkinModelFactory::OnPreParseFormulaParam(const Attributes& iAttributes)
{
    // An element without an id passes quietly here, since the open handler logs that error and one
    // message is enough.
    if (FindId(iAttributes)) {
        CCharString fault;
        const auto formula = BuildParametrizedConstantFormula(FindAttribute(iAttributes, "formula"), &fault);
        // A formula that failed to build arrives as a null pointer and takes the refusal branch,
        // with the reason in fault.
        if (!RegisterFormulaVariableNames([this](const char* iName) { mRequestedNames->AddExposedName(iName); },
                                          formula.get())) {
            return RefuseFormula(mLog, "Cannot create param, invalid formula.", FindId(iAttributes), fault);
        }
    }
    return OnPreParseObject(iAttributes);
}

// The variables are read as the parse reads them, so that the pre-parse asks for the same names. A formula that does
// not build stops the parse here, so the pre-parse says why.
bool CSkinModelFactory::OnPreParseFormulaCurve(const Attributes& iAttributes)
{
    if (FindId(iAttributes)) {
        CCharString fault;
        const auto formula =
            BuildParametrizedCurveFormula(FindAttribute(iAttributes, "formula"), FirstVariable(iAttributes), &fault);
        if (!RegisterFormulaVariableNames([this](const char* iName) { mRequestedNames->AddExposedName(iName); },
                                          formula.get())) {
            return RefuseFormula(mLog, "Cannot create curve, invalid formula.", FindId(iAttributes), fault);
        }
    }
    return OnPreParseObject(iAttributes);
}

// The surface builder gets the same first variable as in the open pass, so both end up with the
// same open names.
bool CSkinModelFactory::OnPreParseFormulaSurface(const Attributes& iAttributes)
{
    if (FindId(iAttributes)) {
        CCharString fault;
        const auto formula =
            BuildParametrizedSurfaceFormula(FindAttribute(iAttributes, "formula"), FirstVariable(iAttributes), &fault);
        if (!RegisterFormulaVariableNames([this](const char* iName) { mRequestedNames->AddExposedName(iName); },
                                          formula.get())) {
            return RefuseFormula(mLog, "Cannot create surface, invalid formula.", FindId(iAttributes), fault);
        }
    }
    return OnPreParseObject(iAttributes);
}

// Builds a writable parameter that starts at its default. A fault in the descriptor's attributes
// does not keep the parameter out of the model: it is added all the same and the failure is
// returned at the end.
bool CSkinModelFactory::OnOpenParam(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create parameter, id field is empty.");
        return false;
    }
    // Zero flags mean that nothing asked for this id. That is a success without an object, not an
    // error.
    const int flags = mRequestedNames->ExposeParam(id);
    if (flags == 0)
        return true;
    auto param = std::make_unique<CCaptureParam>();
    const bool result = ReadParamInfo(*this, param->GetMutableInfo(), iAttributes);
    // The default comes from the descriptor, so the attributes have to be read before this line.
    param->SetValue(param->GetInfo().GetDefault());
    // Ownership passes to the model here and param is null afterwards, which is why everything
    // that needs the object comes earlier.
    if (!mModel.AddParameter(id, std::move(param), flags))
        return false;
    ReadPersistenceFlags(iAttributes, *this, id);
    return result;
}

// A string goes through HasObject for its flags, where the numeric objects use the Expose calls;
// zero still means that it is not built.
bool CSkinModelFactory::OnOpenString(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create string, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->HasObject(id);
    if (flags == 0)
        return true;
    auto text = std::make_unique<CCaptureString>();
    text->GetMutableInfo().SetDefaultValue(FindAttribute(iAttributes, "default"));
    ReadNameAndComment(iAttributes, text->GetMutableInfo());
    // The default is read back from the descriptor, so it must be set there first.
    text->SetValue(text->GetInfo().GetDefaultValue());
    mModel.AddString(id, std::move(text), flags);
    ReadPersistenceFlags(iAttributes, *this, id);
    return true;
}

// One curve has two descriptors, told apart by the prefix of their attributes: "x_" for the
// horizontal axis and "y_" for the values.
bool CSkinModelFactory::OnOpenCurve(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create curve, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->ExposeCurve(id);
    if (flags == 0)
        return true;
    auto curve = std::make_unique<CCaptureCurve>();
    bool result = ReadParamInfo(*this, curve->GetMutableInfo().GetMutableXInfo(), iAttributes, "x_");
    // The &= evaluates its right side even after a failure, so the second axis is read whatever
    // became of the first.
    result &= ReadParamInfo(*this, curve->GetMutableInfo().GetMutableYInfo(), iAttributes, "y_");
    // Until something sets it, the curve is flat at the default of its y axis: with a y default of
    // 0.5 it gives 0.5 at each x.
    curve->SetValue(Math::CConstantFunction(curve->GetInfo().GetYInfo().GetDefault()));
    result &= mModel.AddCurve(id, std::move(curve), flags);
    ReadPersistenceFlags(iAttributes, *this, id);
    return result;
}

// Builds a read-only parameter computed from a formula, and queues a link for each open name of
// that formula.
bool CSkinModelFactory::OnOpenFormulaParam(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create param, id field is empty.");
        return false;
    }
    CCharString fault;
    auto formula = BuildParametrizedConstantFormula(FindAttribute(iAttributes, "formula"), &fault);
    // The formula is checked before the flags, so a faulty one fails the element even when nothing
    // asks for its id.
    if (!formula)
        return RefuseFormula(mLog, "Cannot create param, invalid formula.", id, fault);
    const int flags = mRequestedNames->ExposeParam(id);
    if (flags == 0)
        return true;
    auto object = std::make_unique<CFormulaParam>(std::move(formula));
    // Taken before the move below, after which object is null. Moving the pointer does not move
    // the object, so the reference still leads to it once the model holds it.
    CFormulaParam& formulaParam = *object;
    const bool info = ReadParamInfo(*this, object->GetMutableInfo(), iAttributes);
    const bool added = mModel.AddWrappedReadOnlyParameter(id, std::move(object), flags);
    // Links are queued only for an object that the model took. After a refused add the reference
    // may lead to an object already destroyed.
    if (added) {
        ReadPersistenceFlags(iAttributes, *this, id);
        ConnectFormulaNames(*this, formulaParam, id);
    }
    // A bad descriptor fails the element but not the object, which by now is in the model and
    // linked.
    return info && added;
}

// Follows the steps of the formula parameter, with one name of the formula bound as the curve's
// variable. In "a*x" with the default variable, x is the argument and a is an open name to be
// linked.
bool CSkinModelFactory::OnOpenFormulaCurve(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create curve, id field is empty.");
        return false;
    }
    CCharString fault;
    auto formula =
        BuildParametrizedCurveFormula(FindAttribute(iAttributes, "formula"), FirstVariable(iAttributes), &fault);
    if (!formula)
        return RefuseFormula(mLog, "Cannot create curve, invalid formula.", id, fault);
    const int flags = mRequestedNames->ExposeCurve(id);
    if (flags == 0)
        return true;
    auto object = std::make_unique<CFormulaCurve>(std::move(formula));
    // Needed for the links, as object no longer points to the curve after the add.
    CFormulaCurve& formulaCurve = *object;
    bool result = ReadParamInfo(*this, object->GetMutableInfo().GetMutableXInfo(), iAttributes, "x_");
    result &= ReadParamInfo(*this, object->GetMutableInfo().GetMutableYInfo(), iAttributes, "y_");
    const bool added = mModel.AddWrappedReadOnlyCurve(id, std::move(object), flags);
    if (added) {
        ReadPersistenceFlags(iAttributes, *this, id);
        ConnectFormulaNames(*this, formulaCurve, id);
    }
    return result && added;
}

// The third form of the formula objects: a function of two variables, with a descriptor for each
// of x, y and z. The order is the same: build the formula, ask for flags, fill the descriptors,
// add, then link.
bool CSkinModelFactory::OnOpenFormulaSurface(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create surface, id field is empty.");
        return false;
    }
    CCharString fault;
    auto formula =
        BuildParametrizedSurfaceFormula(FindAttribute(iAttributes, "formula"), FirstVariable(iAttributes), &fault);
    if (!formula)
        return RefuseFormula(mLog, "Cannot create surface, invalid formula.", id, fault);
    const int flags = mRequestedNames->ExposeSurface(id);
    if (flags == 0)
        return true;
    auto object = std::make_unique<CFormulaSurface>(std::move(formula));
    CFormulaSurface& formulaSurface = *object;
    CSurfaceInfo& info = object->GetMutableInfo();
    // All three axes are read even if an earlier one fails, and a single failure is enough to make
    // the result false.
    bool result = ReadParamInfo(*this, info.GetMutableXInfo(), iAttributes, "x_");
    result &= ReadParamInfo(*this, info.GetMutableYInfo(), iAttributes, "y_");
    result &= ReadParamInfo(*this, info.GetMutableZInfo(), iAttributes, "z_");
    const bool added = mModel.AddWrappedReadOnlySurface(id, std::move(object), flags);
    if (added) {
        ReadPersistenceFlags(iAttributes, *this, id);
        ConnectFormulaNames(*this, formulaSurface, id);
    }
    return result && added;
}

// Builds a read-only parameter that gives the value of a curve at the position held by another
// parameter.
bool CSkinModelFactory::OnOpenCurveValueParam(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create curve, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->ExposeParam(id);
    if (flags == 0)
        return true;
    // Starting on the model's fallbacks gives the probe valid sources from the outset, before the
    // connections are resolved.
    auto object = std::make_unique<CCaptureCurveValueParam>(&mModel.GetFallbackCurve(), &mModel.GetFallbackParameter());
    CCaptureCurveValueParam& probe = *object;
    if (!mModel.AddWrappedReadOnlyParameter(id, std::move(object), flags))
        return false;
    const char* const curve = FindAttribute(iAttributes, "curve_id");
    if (curve) {
        // The first callback attaches the named curve, the second puts the fallback back in its
        // place. The second captures the model and not the factory, so it does not depend on the
        // factory still being there.
        AddConnection<CCaptureCurveValueParam, IConstCurve>(
            probe, curve, [](auto& ioProbe, IConstCurve& iCurve) { ioProbe.SetSourceCurve(&iCurve); },
            [&model = mModel](auto& ioProbe) { ioProbe.SetSourceCurve(&model.GetFallbackCurve()); });
    }
    // Looked up only when there is a curve, so a missing curve_id leaves both inputs on their
    // fallbacks.
    const char* const x = curve ? FindAttribute(iAttributes, "x_param_id") : nullptr;
    if (x) {
        AddConnection<CCaptureCurveValueParam, IConstParam>(
            probe, x, [](auto& ioProbe, IConstParam& iX) { ioProbe.SetXParam(&iX); },
            [&model = mModel](auto& ioProbe) { ioProbe.SetXParam(&model.GetFallbackParameter()); });
    }
    // The missing attribute is noticed after the add, so the probe is in the model by then. With
    // curve_id but no x_param_id, the curve gets connected, x stays on the fallback parameter, and
    // the element returns false.
    if (curve && x)
        return true;
    mLog.LogError("Cannot create curve, an id field is missing.");
    return false;
}

// The curve probe with one more coordinate. Each source is optional to the probe itself, which
// runs on fallbacks, but the element succeeds only if all three ids are given.
bool CSkinModelFactory::OnOpenSurfaceValueParam(const Attributes& iAttributes)
{
    const char* const id = FindId(iAttributes);
    if (!id) {
        mLog.LogError("Cannot create surface, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->ExposeParam(id);
    if (flags == 0)
        return true;
    // Both coordinates start on the same fallback parameter.
    auto object = std::make_unique<CCaptureSurfaceValueParam>(
        &mModel.GetFallbackSurface(), &mModel.GetFallbackParameter(), &mModel.GetFallbackParameter());
    CCaptureSurfaceValueParam& probe = *object;
    if (!mModel.AddWrappedReadOnlyParameter(id, std::move(object), flags))
        return false;
    const char* const surface = FindAttribute(iAttributes, "surface_id");
    if (surface) {
        AddConnection<CCaptureSurfaceValueParam, IConstSurface>(
            probe, surface, [](auto& ioProbe, IConstSurface& iSurface) { ioProbe.SetSourceSurface(&iSurface); },
            [&model = mModel](auto& ioProbe) { ioProbe.SetSourceSurface(&model.GetFallbackSurface()); });
    }
    const char* const x = surface ? FindAttribute(iAttributes, "x_param_id") : nullptr;
    if (x) {
        AddConnection<CCaptureSurfaceValueParam, IConstParam>(
            probe, x, [](auto& ioProbe, IConstParam& iX) { ioProbe.SetXParam(&iX); },
            [&model = mModel](auto& ioProbe) { ioProbe.SetXParam(&model.GetFallbackParameter()); });
    }
    // The lookups form a chain: surface, then x, then y. With surface_id and y_param_id but no
    // x_param_id, y is not looked up and only the surface is connected.
    const char* const y = x ? FindAttribute(iAttributes, "y_param_id") : nullptr;
    if (y) {
        AddConnection<CCaptureSurfaceValueParam, IConstParam>(
            probe, y, [](auto& ioProbe, IConstParam& iY) { ioProbe.SetYParam(&iY); },
            [&model = mModel](auto& ioProbe) { ioProbe.SetYParam(&model.GetFallbackParameter()); });
    }
    if (surface && x && y)
        return true;
    mLog.LogError("Cannot create surface, an id field is missing.");
    return false;
}

}  // namespace Vireo::SkinEngine
