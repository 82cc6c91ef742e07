#pragma once

#include "Vireo/DataModel/Descriptors/ParamDataToText.h"
#include "Vireo/DataModel/Property.h"
#include "Vireo/DataModel/Reverse.h"
#include "Vireo/SkinEngine/Model/Lookups.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"
#include "Vireo/SkinEngine/Parser/SkinParser.h"

#include <optional>

namespace Vireo::SkinEngine {

class CSkinCollectionBase;

/// Builds the objects of a MODEL section, of a skin or of a model file, into a skin model. It reads the document twice:
/// the pre-parse builds nothing and gathers every name that the document refers to; the parse then builds the objects
/// whose names were asked for. Nothing is connected while the document is read: the elements record commands, and the
/// end of MODEL runs them, for-each sources first, then collection counts, then every other link, so that a link may
/// name an object declared further down or built inside a collection item.
///
/// With a parent model, as for a collection item, names are looked up and asked for in the parent, and the objects
/// built are registered there too; a name that is not found there, or is taken already, is reported in this factory's
/// log, the item's.
/// One thread: the one that parses.
class CSkinModelFactory {
public:
    using Attributes = IConstNamedAttributes;
    using LinkCommand = std::unique_ptr<Core::TIReturnCommand<bool>>;

    /// Installs the handlers of the parse on the parser.
    CSkinModelFactory(Core::IMessageLog& ioLog, CSkinParser& ioParser, ISkinModel& ioModel,
                      ISkinModel* ioParent = nullptr);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    virtual ~CSkinModelFactory();

    /// Before anything is read: the commands recorded since look their names up where it pointed.
    void SetParentModel(ISkinModel* ioParent);
    /// The budget that this document, its collections and their items charge, shared with whoever builds the rest of
    /// the skin; a budget of its own until then. What was charged before stays charged where it was.
    void SetBudget(std::shared_ptr<CSkinBudget> ioBudget);
    /// Gives back what the pre-parse charged, once it is done, keeping the count of the objects it met.
    void EndPreParse()
    {
        mPreParsedObjects = mPreParseBudget.GetCharged(ESkinCost::kObjects);
        mPreParseBudget.RefundAll();
    }
    /// The objects that the last pre-parse charged, as the parse will charge them again.
    std::int64_t GetPreParsedObjects() const { return mPreParsedObjects; }
    /// In the pre-parse, a widget element was read where the reading stands.
    void CountPreParsedWidget() { mPreParsedItems.CountWidget(); }
    /// The widget elements that the last pre-parse met, each as often as the collections around it build it.
    int GetPreParsedWidgets() const { return mPreParsedItems.GetWidgets(); }
    /// In the pre-parse, a 3D view's element was read.
    void CountPreParsedView() { ++mPreParsedViews; }
    /// The 3D views' elements that the last pre-parse met, each once, whatever collections are around it.
    int GetPreParsedViews() const { return mPreParsedViews; }
    /// Where an element of this document charges what it costs, before it allocates or builds it: the element fails
    /// when the charge does, and the budget has logged the refusal.
    CSkinBudgetAccount& GetBudget() { return mBudget; }
    /// Charges iAmount of the measure for the element, into this factory's log unless the skin is being built.
    bool Charge(ESkinCost iCost, std::int64_t iAmount, const char* iElement, const Attributes& iAttributes);
    /// The object and the texts of an element, into the account.
    bool ChargeElement(CSkinBudgetAccount& ioAccount, std::int64_t iObjects, const char* iElement,
                       const Attributes& iAttributes);

    /// After a pre-parse of its own, a parse builds every object of the document.
    bool PreParse(const Core::CCharString& iPath);
    /// Pre-parses first unless that was done.
    bool Parse(const Core::CCharString& iPath);

    /// For builders that merge these handlers with their own.
    void RegisterPreParseHandlers();
    void RegisterParseHandlers();

    /// Drops what a parse that stopped half-way left: the recorded commands, the listed ids and the open collection.
    void Reset();

    bool OnOpenModel(const Attributes& iAttributes);
    /// Runs the recorded commands, makes the listed objects persistent or exposed, and enables the model.
    bool OnCloseModel();
    bool OnOpenCollection(const Attributes& iAttributes);
    bool OnCloseCollection();
    bool OnOpenForEach(const Attributes& iAttributes);
    bool OnCloseForEach();
    /// The collection of the COLLECTION or FOREACH element being read, for a builder that closes the element itself
    /// and hands the collection its own item factory. Null when there is none, and after the call.
    CSkinCollectionBase* TakePendingCollection() { return std::exchange(mPendingCollection, nullptr); }
    void AppendPersistentId(const char* iId);
    void AppendExposedId(const char* iId);

    // The three stages of the end of MODEL, in this order.
    void AddPreLinkCommand(LinkCommand iCommand) { mPreLinkCommands.push_back(std::move(iCommand)); }
    void AddCollectionCountCommand(std::unique_ptr<Core::ICommand> iCommand)
    {
        mCollectionCountCommands.push_back(std::move(iCommand));
    }
    void AddLinkCommand(LinkCommand iCommand) { mLinkCommands.push_back(std::move(iCommand)); }
    /// A command of the last stage that looks iId up as an S and hands it to the target. With iRelease, the target
    /// lets go of it when the name leaves the model, as an item's object does when its collection shrinks.
    template <class T, class S>
    void AddConnection(T& ioTarget, const char* iId, std::function<void(T&, S&)> iConnect,
                       std::function<void(T&)> iRelease = nullptr);

    Core::IMessageLog& GetLog() const { return mLog; }
    /// How a message names what the element being built refers to by its attribute: "IMAGE_PARAM_KNOB 'k', param_id
    /// gain", the element as the skin writes it; for an empty or missing name the element and the attribute, and what
    /// emptied it. The key, when not empty, is that cause: the elements that it emptied are reported once.
    struct SReference {
        Core::CCharString subject;
        Core::CCharString reportKey;
    };
    SReference DescribeReference(const Attributes& iAttributes, const Core::CCharString& iAttribute) const;
    CSkinParser& GetParser() const { return mParser; }
    ISkinModel& GetModel() const { return mModel; }
    /// Where the deferred commands look names up: the parent's objects, or the model's.
    ISkinDynamicObjectsDictionary& GetLookupDictionary() const { return *mLookup; }
    ISkinModelExposure& GetRequestedNames() const { return *mRequestedNames; }
    /// Asks for each ';'-separated name of the text.
    void MarkRequestedIds(const char* iIds) const;

    // Readers of the attributes that many elements share. A prefix, such as "x_", stands before each attribute name.
    // Those that read a switch publish it too, as a parameter named after the element's id, when it is asked for.

    /// Kind, range, default, unit, name, comment and value names. False only when the value names cannot be published.
    static bool ReadParamInfo(CSkinModelFactory& ioFactory, DataModel::Objects::IParamInfo& ioInfo,
                              const Attributes& iAttributes, const char* iPrefix = "");
    static bool ReadNameAndComment(const Attributes& iAttributes, DataModel::IObjectInfo& ioInfo,
                                   const char* iPrefix = "");
    static void ReadPersistenceFlags(const Attributes& iAttributes, CSkinModelFactory& ioFactory, const char* iId);
    static bool ApplyValueFormat(CSkinModelFactory& ioFactory, DataModel::Objects::CParamDataToText& ioConverter,
                                 const Attributes& iAttributes);
    static bool ApplyEnabledAttribute(CSkinModelFactory& ioFactory, Core::IEnable& ioObject,
                                      const Attributes& iAttributes, const char* iPrefix = "");
    static bool ApplyReverseAttribute(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                      DataModel::IReverse& ioObject, const char* iPrefix = "");
    static bool ApplyRefreshTime(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                 Core::IRefreshTime& ioObject);
    /// False, with an error, when either end is missing.
    static bool ReadLinkEnds(const Attributes& iAttributes, CSkinModelFactory& ioFactory, Core::CCharString& oFrom,
                             Core::CCharString& oTo);
    static bool ReadConnectionEnds(const Attributes& iAttributes, CSkinModelFactory& ioFactory,
                                   Core::CCharString& oFirst, Core::CCharString& oSecond);

    /// Publishes a property of an object as the parameter iName, with the flags that its name is asked for with. True
    /// when it is not asked for.
    bool PublishParameter(const Core::CCharString& iName, const DataModel::Objects::IConstParamInfo& iInfo,
                          DataModel::SParamProperty iProperty, bool iWritable);

private:
    using OpenMember = bool (CSkinModelFactory::*)(const Attributes&);
    using CloseMember = bool (CSkinModelFactory::*)();

    /// The two readings of a document.
    enum class EPass { kPreParse, kParse };
    /// An element of the model, in both readings. The pre-parse sees only the elements that have a handler for it.
    struct SElement {
        const char* name;
        OpenMember open;
        CloseMember close = nullptr;
        /// What the pre-parse reads of the element: the names that it asks for.
        OpenMember preParse = nullptr;
        CloseMember preParseClose = nullptr;
    };

    void RegisterOpenHandler(const char* iName, OpenMember iMember, CSkinBudgetAccount* ioCharged = nullptr,
                             std::int64_t iObjects = 1);
    void RegisterCloseHandler(const char* iName, CloseMember iMember);
    void RegisterHandlers(EPass iPass);
    bool RunCommands(std::vector<LinkCommand>& ioCommands);
    void ClearCommands();
    void AppendId(Core::CCharString& ioIds, const char* iId);
    bool ReplayWithPatterns(bool iForEach);
    bool CloseCollectionElement();

    // The pre-parse.
    bool OnPreParseObject(const Attributes& iAttributes);
    bool OnPreParseCurveValueParam(const Attributes& iAttributes);
    bool OnPreParseSurfaceValueParam(const Attributes& iAttributes);
    bool OnPreParseSurfaceFromCurve(const Attributes& iAttributes);
    bool OnPreParseParamSource(const Attributes& iAttributes);
    bool OnPreParseFormulaParam(const Attributes& iAttributes);
    bool OnPreParseFormulaCurve(const Attributes& iAttributes);
    bool OnPreParseFormulaSurface(const Attributes& iAttributes);
    bool OnPreParseLink(const Attributes& iAttributes);
    bool OnPreParseMultiLink(const Attributes& iAttributes);
    bool OnPreParseConnection(const Attributes& iAttributes);
    bool OnPreParseObjectList(const Attributes& iAttributes);
    bool OnPreParseCollectionOpen(const Attributes& iAttributes);
    bool OnPreParseCollectionClose();
    bool OnPreParseForEachClose();

    // Values.
    bool OnOpenParam(const Attributes& iAttributes);
    bool OnOpenString(const Attributes& iAttributes);
    bool OnOpenCurve(const Attributes& iAttributes);
    bool OnOpenFormulaParam(const Attributes& iAttributes);
    bool OnOpenFormulaCurve(const Attributes& iAttributes);
    bool OnOpenFormulaSurface(const Attributes& iAttributes);
    bool OnOpenCurveValueParam(const Attributes& iAttributes);
    bool OnOpenSurfaceValueParam(const Attributes& iAttributes);

    // Links.
    bool OnOpenParamLink(const Attributes& iAttributes);
    bool OnOpenParamToStringLink(const Attributes& iAttributes);
    bool OnOpenCurveLink(const Attributes& iAttributes);
    bool OnOpenStringLink(const Attributes& iAttributes);
    bool OnOpenParamAnimatedLink(const Attributes& iAttributes);
    bool OnOpenParamMultiLink(const Attributes& iAttributes);
    bool OnOpenCurveMultiLink(const Attributes& iAttributes);
    bool OnOpenStringMultiLink(const Attributes& iAttributes);
    bool OnOpenParamConnection(const Attributes& iAttributes);
    bool PublishMode(const Attributes& iAttributes, const std::function<bool()>& iGet,
                     const std::function<void(bool)>& iSet);

    // Time.
    bool OnOpenParamAnimator(const Attributes& iAttributes);
    bool OnOpenCurveFromParamOverTime(const Attributes& iAttributes);
    bool OnOpenSurfaceFromCurveOverTime(const Attributes& iAttributes);
    System::ITimerProvider& GetTimers() const;

    // Lists.
    bool OnOpenPersistentList(const Attributes& iAttributes);
    bool OnOpenExposedObjects(const Attributes& iAttributes);

    static const SElement kElements[];

    std::vector<LinkCommand> mPreLinkCommands;
    std::vector<std::unique_ptr<Core::ICommand>> mCollectionCountCommands;
    std::vector<LinkCommand> mLinkCommands;
    Core::CCharString mPersistentIds;
    Core::CCharString mExposedIds;
    Core::IMessageLog& mLog;
    CSkinParser& mParser;
    ISkinModel& mModel;
    ISkinModel* mParent = nullptr;
    ISkinDynamicObjectsDictionary* mLookup = nullptr;
    /// The parent's objects, seen with this factory's log.
    std::optional<CDictionaryWithOwnLog> mParentLookup;
    ISkinModelExposure* mRequestedNames = nullptr;
    bool mPreParseDone = false;
    CSkinCollectionBase* mPendingCollection = nullptr;
    CPreParsedItems mPreParsedItems;
    CSkinBudgetAccount mBudget;
    /// What the pre-parse reads costs work too; it is given back once it is done, and the parse charges it again.
    CSkinBudgetAccount mPreParseBudget;
    std::int64_t mPreParsedObjects = 0;
    int mPreParsedViews = 0;
};

template <class T, class S>
void CSkinModelFactory::AddConnection(T& ioTarget, const char* iId, std::function<void(T&, S&)> iConnect,
                                      std::function<void(T&)> iRelease)
{
    AddLinkCommand(std::make_unique<TConnectByRefCommand<T, S>>(*mLookup, ioTarget, std::move(iConnect), iId,
                                                                std::move(iRelease), &mModel));
}

}  // namespace Vireo::SkinEngine
