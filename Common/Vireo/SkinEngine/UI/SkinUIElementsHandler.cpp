/*
 * Gathers the element tables of the families into one, registers its rows with the parser, and
 * wraps the builder of a row in the shared work: charging the budget, pushing context, taking ids
 * and bounding pixels. A pre-parse collects the ids that elements name, so that Publish can later
 * skip what nobody asked for. The parse then runs the builders, which put window openings in a
 * list instead of making windows at once. BuildWidgets links the model, lays out the tree, checks
 * the size and cost of a top-level skin, and only then runs that list. Reset must come between
 * builds, as it drops pending work and installs a fresh budget.
 */
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include <cstring>

namespace Vireo::SkinEngine {

using Core::CCharString;
using H = CSkinUIElementsHandler;

namespace {

/// The attributes that give pixels, the ranges of published margins and spacings among them: a model may set those
/// once the skin shows.
constexpr const char* kPixelAttributes[] = {
    "width",        "height",       "h_position",   "v_position",   "margin",        "h_margin",
    "v_margin",     "spacing",      "h_spacing",    "v_spacing",    "margin_before", "margin_after",
    "min_h_margin", "max_h_margin", "min_v_margin", "max_v_margin", "min_spacing",   "max_spacing"};

}  // namespace

std::span<const H::SElement> CSkinUIElementsHandler::GetElements()
{
    // Inside a skin, MODEL sets the model's id and refresh times, but the skin's own end links the model, once the
    // widgets exist.
    static constexpr SElement kModelElement[] = {{"MODEL", &H::OnOpenModel, &H::OnCloseNothing, EElementKind::kModel}};
    // Built at the first call and never changed afterwards: the parser callbacks keep references
    // to single rows, which a growing vector would leave dangling.
    static const std::vector<SElement> elements = [] {
        std::vector<SElement> all;
        for (const std::span<const SElement> file :
             {std::span<const SElement>(kModelElement), TextElements(), LayoutElements(), ControlTextElements(),
              BoundTextElements(), ButtonAndPadElements(), LinearElements(), ParamWidgetElements(), GraphElements(),
              View3DElements(), Object3DElements(), CollectionElements()}) {
            all.insert(all.end(), file.begin(), file.end());
        }
        return all;
    }();
    return elements;
}

CSkinUIElementsHandler::CSkinUIElementsHandler(ISkinUI& ioSkinData, CSkinParser& ioParser, Core::IMessageLog& ioLog,
                                               GUI::CResourcesManager& ioResources, ISkinUI* ioParent)
    : mParser(ioParser),
      mLog(ioLog),
      mResources(ioResources),
      mContext(ioLog),
      mReader(ioLog, ioParser, ioResources, mContext),
      mModelFactory(ioLog, ioParser, ioSkinData.GetModel(), ioParent ? &ioParent->GetModel() : nullptr),
      mSkinData(ioSkinData),
      mParentSkinData(ioParent)
{
    // Makes the first budget and account, both still null here. OpenElement uses them without a
    // check, so no element may be parsed before this.
    Reset();
    RegisterParseHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    // Must precede Reset, which forgets the ids taken and swaps in a new budget, leaving nothing
    // to give back to the old one.
    ReturnToBudget();
    Reset();
}

// Undoes the charges of this handler and of its model factory, then frees the ids. Only ids for
// which TakeId returned true are in the list, so an id that it declined is not released here.
// Emptying the list by exchange keeps a second call from returning an id twice.
void CSkinUIElementsHandler::ReturnToBudget()
{
    if (!mBudget)
        return;
    mAccount->RefundAll();
    mModelFactory.GetBudget().RefundAll();
    for (const CCharString& id : std::exchange(mIdsTaken, {}))
        mBudget->ReturnId(id);
}

void CSkinUIElementsHandler::SetGrowthReporter(std::function<void(CoreUtilities::CMemMessageLog&)> iReporter)
{
    // The shown budget is set by the Reset that follows a successful handover, so a reporter given
    // while no skin shows is dropped, not kept for the next one.
    if (const std::shared_ptr<CSkinBuildBudget> budget = mShownBudget.lock())
        budget->SetReporter(std::move(iReporter));
}

// The account, the attribute reader and the model factory each hold the budget, so all of them
// have to be switched together, or costs of one skin would be counted in two places.
void CSkinUIElementsHandler::SetBudget(std::shared_ptr<CSkinBuildBudget> ioBudget)
{
    mBudget = std::move(ioBudget);
    mAccount->MoveTo(mBudget);
    mReader.SetBudget(mBudget, mAccount);
    mModelFactory.SetBudget(mBudget);
}

bool CSkinUIElementsHandler::Charge(ESkinCost iCost, std::int64_t iAmount, const char* iElement,
                                    const Attributes& iAttributes)
{
    return mAccount->Charge(iCost, iAmount, NameElement(iElement, iAttributes).GetView(), mLog);
}

// The size is asked for through the lambda when the budget needs it, not now. The lambda holds the
// widget by reference, so the widget has to outlive this registration.
bool CSkinUIElementsHandler::ChargeSurface(GUI::IObject& ioWidget, int iBytesPerPixel, const Attributes& iAttributes)
{
    return mBudget->AddSurface(
        mAccount, [&ioWidget] { return ioWidget.GetSize(); }, iBytesPerPixel,
        NameElement(GetElementName(), iAttributes), false, mLog, &ioWidget);
}

// The amount is computed from the size at the time of the charge, but the element's name is
// composed now: once the element has been opened, GetElementName gives the enclosing one again.
bool CSkinUIElementsHandler::ChargeSized(GUI::IObject& ioWidget, ESkinCost iCost,
                                         std::function<std::int64_t(const Core::C2DSize&)> iAmount,
                                         const Attributes& iAttributes, Core::IEventProvider* ioChanged)
{
    return mBudget->AddSizedCharge(mAccount,
                                   {.cost = iCost,
                                    .size = [&ioWidget] { return ioWidget.GetSize(); },
                                    .amount = std::move(iAmount),
                                    .widget = &ioWidget,
                                    .changed = ioChanged,
                                    .element = NameElement(GetElementName(), iAttributes)},
                                   mLog);
}

bool CSkinUIElementsHandler::ChargeSurface(std::function<Core::C2DSize()> iSize, int iBytesPerPixel,
                                           const Attributes& iAttributes)
{
    return mBudget->AddSurface(mAccount, std::move(iSize), iBytesPerPixel, NameElement(GetElementName(), iAttributes),
                               false, mLog);
}

// Ends one build and prepares the next. If the budget of a top-level skin is following its
// widgets, budget and account pass to the skin data; otherwise the account stays and is moved to
// the new budget.
void CSkinUIElementsHandler::Reset()
{
    // The commands refer to widgets by reference; they are destroyed here without being run.
    mWidgetsToOpen.clear();
    mContext.Reset();
    mItemFactories.clear();
    mRefusedWidgets.clear();
    // What the skin built stays counted in the budget that its collections hold. A skin that shows keeps its budget
    // and what it took for as long as it shows, since its widgets are charged again as their sizes change; its
    // end lets them go before its widgets.
    mIdsTaken.clear();
    if (!mParentSkinData && mBudget && mBudget->IsFollowing()) {
        // Only a weak reference is kept, so GetShownBudget gives null once the skin has let its
        // budget go.
        mShownBudget = mBudget;
        // The command owns the budget and the account. The account is captured only to keep it
        // alive as long as the command, since nothing in the body uses it.
        mSkinData.AddDisposable(Core::MakeCommand([budget = mBudget, account = mAccount] { budget->StopFollowing(); }));
        // Forces a new account below. Moving the old one would take the showing skin's charges
        // away from its budget.
        mAccount = nullptr;
    }
    mBudget = std::make_shared<CSkinBuildBudget>();
    mBudget->SetBuildLog(&mLog);
    if (mAccount)
        mAccount->MoveTo(mBudget);
    else
        mAccount = std::make_shared<CSkinBudgetAccount>(mBudget);
    mReader.SetBudget(mBudget, mAccount);
    mModelFactory.SetBudget(mBudget);
    mModelFactory.Reset();
}

// An id of "gain" with the suffix "opacity" gives "gain.opacity". Without an id the result is
// empty, which Publish takes as nothing to publish.
CCharString CSkinUIElementsHandler::MakeDerivedName(const Attributes& iAttributes, const char* iSuffix)
{
    const CCharString id = GetTextAttribute(iAttributes, "id");
    return id.IsEmpty() ? CCharString() : id + "." + iSuffix;
}

bool CSkinUIElementsHandler::Publish(const Attributes& iAttributes, const char* iSuffix,
                                     DataModel::Objects::SParamDescription iDescription,
                                     DataModel::SParamProperty iProperty, bool iWritable, bool iPresentDefault)
{
    const CCharString name = MakeDerivedName(iAttributes, iSuffix);
    // Not being asked for counts as success, so a caller can treat false as a real failure to
    // publish.
    if (name.IsEmpty() || mModelFactory.GetRequestedNames().ExposeParam(name.GetText()) == 0)
        return true;
    // Borrows the text of the local name, which is valid only until this call returns.
    if (!iDescription.name || !*iDescription.name)
        iDescription.name = name.GetText();
    // The getter has to be called before the property is moved into the model factory below.
    if (iPresentDefault && iProperty.get)
        iDescription.defaultValue = iProperty.get();
    return mModelFactory.PublishParameter(name, MakeParamInfo(iDescription), std::move(iProperty), iWritable);
}

// The callbacks capture this handler and the row by reference, so both must outlive the parser's
// use of them. A row without a close function gets no close callback.
void CSkinUIElementsHandler::Register(std::span<const SElement> iElements)
{
    for (const SElement& element : iElements) {
        mParser.SetElementOpenHandler(element.name, [this, &element](const Attributes& iAttributes) {
            return OpenElement(element, iAttributes);
        });
        if (element.close)
            mParser.SetElementCloseHandler(element.name, [this, &element] { return CloseElement(element); });
    }
}

// Does the shared work in a fixed order: charges first, so that a refused element leaves no frame
// and takes no id, then the frame, the id and the pixel bounds, and last the row's own builder.
bool CSkinUIElementsHandler::OpenElement(const SElement& iElement, const Attributes& iAttributes)
{
    const char* const enclosing = mContext.EnterElement(iElement.name);
    // Restores the enclosing name on every way out, including refusals, so that later messages do
    // not blame this element.
    const Core::TScopeExit restore([this, enclosing] { mContext.LeaveElement(enclosing); });
    // A collection is an object of the model, which MODEL itself is not.
    if (iElement.kind == EElementKind::kModel) {
        // MODEL is charged 0 objects and any other row of this kind 1. These rows return from this
        // branch, so they push no frame, take no id from the budget and have no pixel attributes
        // bounded.
        const std::int64_t objects = std::strcmp(iElement.name, "MODEL") != 0 ? 1 : 0;
        if (!Charge(ESkinCost::kObjects, objects, iElement.name, iAttributes) ||
            !Charge(ESkinCost::kCharacters, CountCharacters(iAttributes), iElement.name, iAttributes))
            return Refused();
        return iElement.open(mBuild, iAttributes);
    }
    // A widget that was refused builds nothing, not even its frame; its texts are held whatever it builds.
    if (iElement.kind == EElementKind::kWidget) {
        const bool refused = !Charge(ESkinCost::kWidgets, 1, iElement.name, iAttributes) ||
                             !Charge(ESkinCost::kCharacters, CountCharacters(iAttributes), iElement.name, iAttributes);
        // Recorded before the early return because CloseElement pops one entry for each widget
        // that ends. Skipping it for a refused widget would shift the answers of the widgets
        // around it.
        mRefusedWidgets.push_back(refused);
        if (refused)
            return Refused();
    } else if (!Charge(ESkinCost::kCharacters, CountCharacters(iAttributes), iElement.name, iAttributes)) {
        return Refused();
    }
    // The close function doubles as the mark of an element that sets context. The push comes
    // before the builder, so that what the builder sets disappears with the Pop at the element's
    // end.
    if (iElement.close == &H::CloseContextFrame)
        mContext.Push();
    if (const char* const id = FindAttribute(iAttributes, "id"); id && *id && mBudget->TakeId(id, mLog))
        mIdsTaken.emplace_back(id);
    const std::optional<CNamedAttributes> bounded = BoundPixelAttributes(iElement.name, iAttributes);
    // The bounded copy, when there is one, lives until the end of this function; a builder that
    // needs attribute text later must not keep pointers into it.
    const bool result = iElement.open(mBuild, bounded ? *bounded : iAttributes);
    // A skin that passed its budget is refused: the rest of it would only cost more.
    if (mBudget->IsBuilding() && mBudget->WasExceeded())
        mParser.StopReading();
    return result;
}

// Returns false in both cases, but reading stops only during the build. Once the skin shows, a
// refusal fails the element alone.
bool CSkinUIElementsHandler::Refused()
{
    if (mBudget->IsBuilding())
        mParser.StopReading();
    return false;
}

// Nested widgets end in reverse order, so the last entry belongs to the one ending. With an
// accepted widget around a refused one the list is {false, true}: the inner end pops true and
// skips its close function, the outer pops false and runs it.
bool CSkinUIElementsHandler::CloseElement(const SElement& iElement)
{
    if (iElement.kind == EElementKind::kWidget && !mRefusedWidgets.empty()) {
        const bool refused = mRefusedWidgets.back();
        mRefusedWidgets.pop_back();
        if (refused)
            return true;
    }
    return iElement.close(mBuild);
}

// Returns a copy only if some value is out of range, so the usual case copies nothing. Values
// exactly at the limit pass, negative ones are bounded to the negative limit, and "50%" or text
// that gives no integer is left as it is.
std::optional<CNamedAttributes> CSkinUIElementsHandler::BoundPixelAttributes(const char* iElement,
                                                                             const Attributes& iAttributes)
{
    std::optional<CNamedAttributes> bounded;
    for (const char* name : kPixelAttributes) {
        const char* const text = FindAttribute(iAttributes, name);
        // A share of the parent cell is no count of pixels.
        if (!text || std::strchr(text, '%'))
            continue;
        // The tighter choice of limit concerns only the width and height of a 3D view; its margins
        // and positions follow the general limit.
        const bool view = std::strcmp(iElement, "VIEW_3D") == 0 &&
                          (std::strcmp(name, "width") == 0 || std::strcmp(name, "height") == 0);
        const int limit = view ? kMax3DViewPixels : kMaxPixels;
        const std::optional<int> value = FindIntegerAttribute(iAttributes, name);
        if (!value || (*value <= limit && *value >= -limit))
            continue;
        // Zero never gets here, being within the limits, so the sign test has just two cases.
        const CCharString used = std::to_string(*value > 0 ? limit : -limit);
        mLog.LogWarning(NameElement(iElement, iAttributes) + ": " + name + " " + std::to_string(*value) +
                        " is more than the " + std::to_string(limit) + " pixels that " +
                        (view ? "a 3D view may take" : "a skin may give") + "; " + used + " is used.");
        if (!bounded)
            bounded.emplace(iAttributes);
        bounded->SetValue(name, used.GetText());
    }
    return bounded;
}

void CSkinUIElementsHandler::RequestIds(const Attributes& iAttributes, std::span<const char* const> iNames)
{
    for (const char* name : iNames) {
        if (const char* const id = FindAttribute(iAttributes, name))
            mModelFactory.GetRequestedNames().AddExposedName(id);
    }
}

// Installs open callbacks only, and only for rows that ask for ids or count as widgets. A row with
// its own preParse function has its ids list ignored, so that function must request whatever the
// element needs.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    mModelFactory.RegisterPreParseHandlers();
    for (const SElement& element : GetElements()) {
        const bool widget = element.kind == EElementKind::kWidget;
        if (element.preParse || !element.ids.empty() || widget) {
            mParser.SetElementOpenHandler(element.name, [this, &element, widget](const Attributes& iAttributes) {
                // Weighed by the collections around it once the whole skin is read.
                if (widget)
                    mModelFactory.CountPreParsedWidget();
                if (element.preParse)
                    return element.preParse(mBuild, iAttributes);
                RequestIds(iAttributes, element.ids);
                return true;
            });
        }
    }
}

void CSkinUIElementsHandler::RegisterParseHandlers()
{
    mModelFactory.RegisterParseHandlers();
    Register(GetElements());
}

// Runs once the document has been read. The steps are joined with &= and not &&, so that the
// context is closed even when linking the model failed.
bool CSkinUIElementsHandler::BuildWidgets()
{
    bool built = mModelFactory.OnCloseModel();
    built &= mContext.Close();
    Layout::IGroupLayoutCell* const root = mContext.GetDefault().parentCell;
    // Layout has to happen before the charges and the size check below, which both rely on the
    // final sizes.
    if (root && mLayoutOnBuild)
        root->SetLayoutEnabled(true);
    if (!mParentSkinData) {
        if (const int unshown = mBudget->GetUnshownItemReports())
            mLog.LogWarning(unshown == 1 ? std::string("1 more collection item had errors: its report is not shown.")
                                         : std::to_string(unshown) +
                                               " more collection items had errors: their reports are not shown.");
        // The surfaces once laid out, before any window or buffer is made; items built later, once the skin shows,
        // charge theirs at once and report into their own logs.
        bool laidOut = mBudget->ChargeSurfaces(mLog);
        // Has to follow ChargeSurfaces, which still belongs to the build; after this the budget no
        // longer holds this handler's log as its build log.
        mBudget->SetBuildLog(nullptr);
        built &= !mBudget->WasExceeded();
        // Bounded cells may still add up beyond a screen: no such window is made.
        if (root && (root->GetSize().width > kMaxPixels || root->GetSize().height > kMaxPixels)) {
            mLog.LogError("SKIN: the skin is laid out at " + std::to_string(root->GetSize().width) + " x " +
                          std::to_string(root->GetSize().height) + " pixels, more than the " +
                          std::to_string(kMaxPixels) + " x " + std::to_string(kMaxPixels) + " that a skin may take.");
            laidOut = false;
        }
        if (!laidOut) {
            // With the list empty the loop below makes no window, while the item factories are
            // still released from the list as usual.
            mWidgetsToOpen.clear();
            built = false;
        }
    }
    mLog.LogInformation("Building widgets...");
    // A command may open a collection's items, which add to the list while it runs.
    while (!mWidgetsToOpen.empty()) {
        // Runs a detached batch, because a command that adds an entry could reallocate the vector
        // being walked. Entries added meanwhile go to the fresh list and are run in the next
        // round.
        auto pending = std::exchange(mWidgetsToOpen, {});
        for (auto& [key, command] : pending)
            command->Execute();
    }
    // Comes after the loop, since items created by its commands still need the list. From here on,
    // new items open their windows at once.
    for (CSkinUICollectionItemFactory* factory : std::exchange(mItemFactories, {}))
        factory->SetWidgetOpenList(nullptr);
    return built;
}

void CSkinUIElementsHandler::AddWidgetToOpen(const GUI::IChildCreate& iKey, std::unique_ptr<Core::ICommand> iCommand)
{
    mWidgetsToOpen.emplace_back(&iKey, std::move(iCommand));
}

// Drops the opening without running it, as is needed when a widget goes before its window is made:
// the command would otherwise use a dead reference. A key that is not in the list is ignored.
void CSkinUIElementsHandler::RemoveWidgetToOpen(const GUI::IChildCreate& iKey)
{
    const auto found = std::ranges::find(mWidgetsToOpen, &iKey, [](const auto& iEntry) { return iEntry.first; });
    if (found != mWidgetsToOpen.end())
        mWidgetsToOpen.erase(found);
}

bool CSkinUIElementsHandler::CloseContextFrame(SBuilderContext& ioBuild)
{
    ioBuild.context.Pop();
    return true;
}

// Reads the hosts now, because the context will have moved on when the command runs. Without any
// host nothing is scheduled and no error is reported. The widget is held by reference and must
// live until it is opened or removed from the list.
void CSkinUIElementsHandler::ScheduleOpen(GUI::IChildCreate& ioWidget, std::function<void()> iAfterCreate)
{
    GUI::ILightWidget* const light = mContext.GetLightHost();
    GUI::IWidget* const native = mContext.GetNativeHost();
    if (!light && !native)
        return;
    ISkinWidgetOpenList& list = mOpenList ? *mOpenList : *this;
    list.AddWidgetToOpen(ioWidget, Core::MakeCommand([&ioWidget, light, native, after = std::move(iAfterCreate)] {
                             // The light host wins when the context has both.
                             const bool created =
                                 light ? ioWidget.CreateInLightWidget(*light) : ioWidget.Create(*native);
                             if (created && after)
                                 after();
                         }));
}

// Picks the sibling and host now but tests them when the returned function runs, by which time the
// sibling's window may or may not have been made. It does nothing if the widget is no IWidget, or
// if the sibling is the host itself.
std::function<void()> CSkinUIElementsHandler::PlaceAbovePreviousSibling(GUI::IChildCreate& ioWidget) const
{
    GUI::IWidget* const sibling = mContext.GetPreviousSibling().native;
    GUI::IWidget* const host = mContext.GetNativeHost();
    return [&ioWidget, sibling, host] {
        auto* const widget = dynamic_cast<GUI::IWidget*>(&ioWidget);
        if (widget && sibling && sibling->IsCreated() && sibling != host)
            widget->PlaceAbove(*sibling);
    };
}

}  // namespace Vireo::SkinEngine
