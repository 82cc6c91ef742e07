/*
 * Turns a MODEL document into the objects of an ISkinModel by reading it twice. The pre-parse
 * collects the names that the document asks for, and the parse builds objects and records commands
 * for whatever can only be connected later. Closing the root element runs those commands in three
 * phases (pre-link, collection counts, links), then makes the listed names persistent or exposed
 * and enables the model. One table maps each element to its handlers for both passes, and nearly
 * every element is charged to a budget account before its handler runs. With a parent model,
 * lookups and requested names go through the parent while the objects still go into the model
 * itself.
 */
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/Core/Tokenizer.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"
#include "Vireo/SkinEngine/Model/CollectionItems.h"
#include "Vireo/SkinEngine/Model/ModelSwitches.h"

namespace Vireo::SkinEngine {

using Core::CCharString;
using F = CSkinModelFactory;

namespace {

/// The root element of a model document.
constexpr const char* kRootElement = "MODEL";

}  // namespace

// One row an element: what builds it, then what the pre-parse reads of it. The builders that merge these handlers with
// their own install theirs afterwards, so that theirs win.
const F::SElement F::kElements[] = {
    {kRootElement, &F::OnOpenModel, &F::OnCloseModel},
    {"PARAM_LINK", &F::OnOpenParamLink, nullptr, &F::OnPreParseLink},
    {"PARAM_TO_STRING_LINK", &F::OnOpenParamToStringLink, nullptr, &F::OnPreParseLink},
    {"PARAM_MULTI_LINK", &F::OnOpenParamMultiLink, nullptr, &F::OnPreParseMultiLink},
    {"PARAM_CONNECTION", &F::OnOpenParamConnection, nullptr, &F::OnPreParseConnection},
    {"CURVE_LINK", &F::OnOpenCurveLink, nullptr, &F::OnPreParseLink},
    {"CURVE_MULTI_LINK", &F::OnOpenCurveMultiLink, nullptr, &F::OnPreParseMultiLink},
    {"STRING_LINK", &F::OnOpenStringLink, nullptr, &F::OnPreParseLink},
    {"STRING_MULTI_LINK", &F::OnOpenStringMultiLink, nullptr, &F::OnPreParseMultiLink},
    {"PARAM_ANIMATED_LINK", &F::OnOpenParamAnimatedLink, nullptr, &F::OnPreParseLink},
    {"PARAM", &F::OnOpenParam, nullptr, &F::OnPreParseObject},
    {"FORMULA_PARAM", &F::OnOpenFormulaParam, nullptr, &F::OnPreParseFormulaParam},
    {"PARAM_ANIMATOR", &F::OnOpenParamAnimator, nullptr, &F::OnPreParseParamSource},
    {"CURVE", &F::OnOpenCurve, nullptr, &F::OnPreParseObject},
    {"FORMULA_CURVE", &F::OnOpenFormulaCurve, nullptr, &F::OnPreParseFormulaCurve},
    {"CURVE_FROM_PARAM_OVER_TIME", &F::OnOpenCurveFromParamOverTime, nullptr, &F::OnPreParseParamSource},
    {"CURVE_VALUE_PARAM", &F::OnOpenCurveValueParam, nullptr, &F::OnPreParseCurveValueParam},
    {"FORMULA_SURFACE", &F::OnOpenFormulaSurface, nullptr, &F::OnPreParseFormulaSurface},
    {"SURFACE_FROM_CURVE_OVER_TIME", &F::OnOpenSurfaceFromCurveOverTime, nullptr, &F::OnPreParseSurfaceFromCurve},
    {"SURFACE_VALUE_PARAM", &F::OnOpenSurfaceValueParam, nullptr, &F::OnPreParseSurfaceValueParam},
    {"STRING", &F::OnOpenString, nullptr, &F::OnPreParseObject},
    {"PERSISTENT_PARAMS", &F::OnOpenPersistentList, nullptr, &F::OnPreParseObjectList},
    {"PERSISTENT_OBJECTS", &F::OnOpenPersistentList, nullptr, &F::OnPreParseObjectList},
    {"EXPOSED_OBJECTS", &F::OnOpenExposedObjects, nullptr, &F::OnPreParseObjectList},
    {"COLLECTION", &F::OnOpenCollection, &F::OnCloseCollection, &F::OnPreParseCollectionOpen,
     &F::OnPreParseCollectionClose},
    {"FOREACH", &F::OnOpenForEach, &F::OnCloseForEach, &F::OnPreParseCollectionOpen, &F::OnPreParseForEachClose},
};

// The pre-parse account draws on the same budget as the main one, but keeps its own charges so
// that they can be given back apart.
CSkinModelFactory::CSkinModelFactory(Core::IMessageLog& ioLog, CSkinParser& ioParser, ISkinModel& ioModel,
                                     ISkinModel* ioParent)
    : mLog(ioLog), mParser(ioParser), mModel(ioModel), mPreParseBudget(mBudget.GetSharedBudget())
{
    // Sets mLookup and mRequestedNames, which the handlers use. The handlers registered next
    // capture this, so the parser may call them only while the factory lives.
    SetParentModel(ioParent);
    RegisterParseHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    // The objects built outlive the factory; an item that built them takes over what they cost.
    mBudget.Keep();
    ClearCommands();
}

// Chooses where names are resolved and where requests are noted: in the parent's objects and names
// if there is a parent, otherwise in the model's own.
void CSkinModelFactory::SetParentModel(ISkinModel* ioParent)
{
    mParent = ioParent;
    // mLookup may point into this optional, so it has to be assigned again in both branches below.
    mParentLookup.reset();
    if (mParent) {
        mLookup = &mParentLookup.emplace(mParent->GetObjects(), &mLog);
        mRequestedNames = &mParent->GetRequestedNames();
    } else {
        mLookup = &mModel.GetObjects();
        mRequestedNames = &mModel.GetRequestedNames();
    }
}

// Without an account the element goes straight to its member; with one, the charge comes first.
// The charged handler keeps the pointer iName, not a copy, so the text must outlive the handler,
// as the literals of the table do.
void CSkinModelFactory::RegisterOpenHandler(const char* iName, OpenMember iMember, CSkinBudgetAccount* ioCharged,
                                            std::int64_t iObjects)
{
    if (!ioCharged) {
        mParser.SetElementOpenHandler(
            iName, [this, iMember](const Attributes& iAttributes) { return (this->*iMember)(iAttributes); });
        return;
    }
    // Every element of the model builds an object, or a list that names some, and holds the texts it is given.
    mParser.SetElementOpenHandler(iName, [this, iName, iMember, ioCharged, iObjects](const Attributes& iAttributes) {
        // A refused charge ends the expression, so the member never runs and the element builds
        // nothing.
        return ChargeElement(*ioCharged, iObjects, iName, iAttributes) && (this->*iMember)(iAttributes);
    });
}

void CSkinModelFactory::SetBudget(std::shared_ptr<CSkinBudget> ioBudget)
{
    // Refunded while the account still stands on the old budget, before it moves to the new one.
    mPreParseBudget.RefundAll();
    mPreParseBudget.MoveTo(ioBudget);
    // Moved from last, because the pre-parse account above needs the same pointer.
    mBudget.MoveTo(std::move(ioBudget));
}

// Charges iObjects for the objects and then the characters of the attributes. When the objects are
// refused, the characters are not charged.
bool CSkinModelFactory::ChargeElement(CSkinBudgetAccount& ioAccount, std::int64_t iObjects, const char* iElement,
                                      const Attributes& iAttributes)
{
    const CCharString name = NameElement(iElement, iAttributes);
    if (ioAccount.Charge(ESkinCost::kObjects, iObjects, name.GetView(), mLog) &&
        ioAccount.Charge(ESkinCost::kCharacters, CountCharacters(iAttributes), name.GetView(), mLog))
        return true;
    // The document is refused: the rest of it would only cost more.
    mParser.StopReading();
    return false;
}

// For costs beyond those of ChargeElement, charged to the parse account. A refusal only returns
// false here; the parser reads on unless the caller acts on it.
bool CSkinModelFactory::Charge(ESkinCost iCost, std::int64_t iAmount, const char* iElement,
                               const Attributes& iAttributes)
{
    return mBudget.Charge(iCost, iAmount, NameElement(iElement, iAttributes).GetView(), mLog);
}

void CSkinModelFactory::RegisterCloseHandler(const char* iName, CloseMember iMember)
{
    mParser.SetElementCloseHandler(iName, [this, iMember] { return (this->*iMember)(); });
}

// Installs the handlers of one pass from the table, together with the account that this pass
// charges.
void CSkinModelFactory::RegisterHandlers(EPass iPass)
{
    const bool preParse = iPass == EPass::kPreParse;
    CSkinBudgetAccount& charged = preParse ? mPreParseBudget : mBudget;
    for (const SElement& element : kElements) {
        const OpenMember open = preParse ? element.preParse : element.open;
        const CloseMember close = preParse ? element.preParseClose : element.close;
        // MODEL has no pre-parse handler, so the pre-parse skips its row, close handler included.
        if (!open)
            continue;
        const bool isCharged = element.open != &F::OnOpenModel;
        const bool formula = std::string_view(element.name).starts_with("FORMULA_");
        // FORMULA_CURVE is charged kFormulaObjects, for instance, and CURVE 1.
        RegisterOpenHandler(element.name, open, isCharged ? &charged : nullptr,
                            formula ? CSkinBudget::kFormulaObjects : 1);
        if (close)
            RegisterCloseHandler(element.name, close);
    }
}

// Drops what an earlier pre-parse gathered, so that each pass starts from nothing.
void CSkinModelFactory::RegisterPreParseHandlers()
{
    mPreParsedItems.Clear();
    mPreParsedViews = 0;
    RegisterHandlers(EPass::kPreParse);
}

void CSkinModelFactory::RegisterParseHandlers()
{
    RegisterHandlers(EPass::kParse);
}

// Can be called ahead of Parse, which then does not repeat the pass: mPreParseDone stays set until
// the root element closes. EndPreParse runs after a failed pass too.
bool CSkinModelFactory::PreParse(const CCharString& iPath)
{
    mLog.LogInformation("Pre-Parsing the model...");
    mPreParseDone = mParser.RunPass(iPath, kRootElement, [this] { RegisterPreParseHandlers(); });
    EndPreParse();
    return mPreParseDone;
}

bool CSkinModelFactory::Parse(const CCharString& iPath)
{
    // A document of its own: what its collection items refuse goes into its log, not into theirs.
    CSkinBudget& budget = mBudget.GetBudget();
    // With a parent, or inside a build that is already running, the log in place is kept and is
    // not cleared at the end.
    const bool ownsBuild = !mParent && !budget.IsBuilding();
    if (ownsBuild)
        budget.SetBuildLog(&mLog);
    const Core::TScopeExit endBuild([&budget, ownsBuild] {
        if (ownsBuild)
            budget.SetBuildLog(nullptr);
    });
    // Only a pre-parse made before this call adds "*" to the requested names. When the pass is
    // made here, they gain just what it collects.
    if (mPreParseDone) {
        mRequestedNames->AddExposedName("*");
    } else if (!PreParse(iPath)) {
        mLog.LogError("Fatal error: model parsing failed");
        return false;
    }
    mLog.LogInformation("Parsing the model...");
    // Swaps the building handlers back in. Linking happens within this pass, when the root element
    // closes.
    if (!mParser.RunPass(iPath, kRootElement, [this] { RegisterParseHandlers(); })) {
        mLog.LogError("Fatal error: model parsing failed");
        return false;
    }
    return true;
}

void CSkinModelFactory::MarkRequestedIds(const char* iIds) const
{
    for (const CCharString& id : Core::Tokenize(iIds))
        mRequestedNames->AddExposedName(id.GetText());
}

// Joins ids with ";" and skips a null or empty one: "gain" followed by "cutoff" gives
// "gain;cutoff". iId may be a list itself, since OnCloseModel splits the whole text again.
void CSkinModelFactory::AppendId(CCharString& ioIds, const char* iId)
{
    if (!iId || !*iId)
        return;
    if (!ioIds.IsEmpty())
        ioIds += ";";
    ioIds += iId;
}

void CSkinModelFactory::AppendPersistentId(const char* iId)
{
    AppendId(mPersistentIds, iId);
}

void CSkinModelFactory::AppendExposedId(const char* iId)
{
    AppendId(mExposedIds, iId);
}

// Runs every command even after one has failed; a single failure makes the result false.
bool CSkinModelFactory::RunCommands(std::vector<LinkCommand>& ioCommands)
{
    bool result = true;
    // A command may record more, as a collection item does.
    while (!ioCommands.empty()) {
        // Takes the list away first, so that a command can append to ioCommands without disturbing
        // the loop. If the first of two commands records a third, that one runs in a second round.
        auto commands = std::exchange(ioCommands, {});
        for (const LinkCommand& command : commands)
            result &= command->Execute();
    }
    return result;
}

void CSkinModelFactory::ClearCommands()
{
    mPreLinkCommands.clear();
    mCollectionCountCommands.clear();
    mLinkCommands.clear();
}

// Forgets what was recorded but not yet carried out. The model, the budget and mPreParseDone are
// left alone.
void CSkinModelFactory::Reset()
{
    ClearCommands();
    mPersistentIds = "";
    mExposedIds = "";
    mPendingCollection = nullptr;
}

// Reaches only the polled objects that are in the model when the element opens, not those that its
// children build.
bool CSkinModelFactory::OnOpenModel(const Attributes& iAttributes)
{
    const std::optional<int> defaultRefresh = FindIntegerAttribute(iAttributes, "refresh_time_ms");
    ISkinDynamicObjectsDictionary& objects = mModel.GetObjects();
    for (const CCharString& id : objects.GetIds()) {
        Runtime::IDynamicObject* const object = objects.FindObject(id);
        auto* const polled = object ? object->Find<Core::IRefreshTime>() : nullptr;
        if (!polled)
            continue;
        // An object's own attribute wins over the default, and -1 counts as absent. With
        // refresh_time_ms 50 and meter_refresh_time 20, "meter" gets 20 and the others 50; with
        // meter_refresh_time -1 it gets 50 as well.
        const std::optional<int> own = FindIntegerAttribute(iAttributes, id + "_refresh_time");
        if (own && *own != -1)
            polled->SetRefreshTime(*own);
        else if (defaultRefresh && *defaultRefresh != -1)
            polled->SetRefreshTime(*defaultRefresh);
    }
    mModel.SetId(FindAttribute(iAttributes, "id"));

    const int flags = mRequestedNames->ExposeParam("alive");
    // A skin whose SKIN element has opened the model already opens it again with its MODEL element.
    if (flags != 0 && !mParent && !mModel.GetObjects().FindObject("alive")) {
        // Reads the enabled state of the model and is bound to its enabled-changed event. The
        // model takes ownership of the wrapper.
        auto alive = std::make_unique<DataModel::CConstParamWrapper>(
            MakeSwitchInfo(EModelSwitch::kAlive, "alive", 0),
            DataModel::BindConstProperty(static_cast<Core::IConstEnable&>(mModel), &Core::IConstEnable::IsEnabled,
                                         &mModel.GetEnabledChangedEventProvider()));
        mModel.AddWrappedReadOnlyParameter("alive", std::move(alive), kExposeObject | kExposeInfo | kExposeDefault);
    }
    return true;
}

bool CSkinModelFactory::OnCloseModel()
{
    bool result = true;
    // The commands below resolve names through the parent's lookup, so this model's own objects
    // must be in it first. A name that it refuses spoils the result, but the others are still
    // added.
    if (mParent) {
        ISkinDynamicObjectsDictionary& objects = mModel.GetObjects();
        for (const CCharString& id : objects.GetIds())
            result &= mLookup->AddObject(id, {objects.FindObject(id), false});
    }

    mLog.LogInformation("Pre-Linking objects (managing dynamic collections)...");
    result &= RunCommands(mPreLinkCommands);
    mLog.LogInformation("Setting up collections count...");
    // Counts come before the links, so that link commands recorded while they are applied still
    // run below. The loop repeats because a count may record further counts; their outcome does
    // not enter the result.
    while (!mCollectionCountCommands.empty()) {
        auto commands = std::exchange(mCollectionCountCommands, {});
        for (const auto& command : commands)
            command->Execute();
    }
    mLog.LogInformation("Linking objects...");
    result &= RunCommands(mLinkCommands);

    mLog.LogInformation("Storing objects information...");
    // Done after linking, when the objects have been built and connected. A refused name only
    // gives a warning: with "gain;gain", the second one is persistent already.
    for (const CCharString& id : Core::Tokenize(mPersistentIds)) {
        bool persistent = mModel.MakePersistent(id.GetText(), true);
        // A parent must accept the name too, as its state is to hold the value. Exposing, below,
        // concerns this model alone.
        if (persistent && mParent)
            persistent = mParent->MakePersistent(id.GetText(), true);
        if (!persistent)
            mLog.LogWarning(id + ": cannot make object persistent (already persistent or unknown object).");
    }
    for (const CCharString& id : Core::Tokenize(mExposedIds)) {
        if (!mModel.Expose(id.GetText()))
            mLog.LogWarning(id + ": cannot expose object (already exposed or unknown object).");
    }

    mLog.LogInformation("Cleaning...");
    mPersistentIds.Empty();
    mExposedIds.Empty();
    // The next Parse has to pre-parse again.
    mPreParseDone = false;
    // A command recorded for a phase that is already over is dropped here without running, so
    // commands may record only for their own phase or a later one.
    ClearCommands();
    // Comes last, so that the model is enabled only once its links and lists are in place.
    mModel.SetEnabled(true);
    // A document of its own is refused past its budget; a skin refuses itself once its widgets are built too.
    return result && (mParent || !mBudget.GetBudget().WasExceeded());
}

// Serves both persistent elements. object_ids is read only when param_ids is missing; an empty
// param_ids still wins and adds nothing. The names are only noted here, so a list may precede the
// objects that it names.
bool CSkinModelFactory::OnOpenPersistentList(const Attributes& iAttributes)
{
    const char* ids = FindAttribute(iAttributes, "param_ids");
    AppendPersistentId(ids ? ids : FindAttribute(iAttributes, "object_ids"));
    return true;
}

bool CSkinModelFactory::OnOpenExposedObjects(const Attributes& iAttributes)
{
    AppendExposedId(FindAttribute(iAttributes, "object_ids"));
    return true;
}

// A name that nobody requested counts as success and builds nothing, so false means that the model
// refused the parameter. iProperty is used up in either case.
bool CSkinModelFactory::PublishParameter(const CCharString& iName, const DataModel::Objects::IConstParamInfo& iInfo,
                                         DataModel::SParamProperty iProperty, bool iWritable)
{
    const int flags = mRequestedNames->ExposeParam(iName.GetText());
    if (flags == 0)
        return true;
    if (iWritable) {
        return mModel.AddWrappedParameter(
            iName.GetText(), std::make_unique<DataModel::CParamWrapper>(iInfo, std::move(iProperty)), flags);
    }
    return mModel.AddWrappedReadOnlyParameter(
        iName.GetText(), std::make_unique<DataModel::CConstParamWrapper>(iInfo, std::move(iProperty)), flags);
}

}  // namespace Vireo::SkinEngine
