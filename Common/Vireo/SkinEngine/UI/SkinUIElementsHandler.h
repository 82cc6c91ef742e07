#pragma once

// How a skin's UI is built. Each file of Elements/ builds one family of elements, with the services of this handler
// that the family was the first to need (bindings, the sizing of texts, layout cells); WidgetHosting.cpp and
// ControlAttributes.cpp hold only services, the hosting of widgets and the readers of controls. A family's file has
// a table of rows, each naming an element, the function that builds it and the one that ends it, its kind, and the ids
// of the model that it asks for before the parse. This handler registers every row with the parser and does for each
// element what all share: the charge of its texts and of its widget to the budget, its frame of context, its id, and
// the bounds of its pixel sizes; then the row's builder runs, given an SBuilderContext. Through it a builder finds what
// the enclosing elements leave (the parent cell, the host, the font) in the CSkinContextStack, reads the attributes
// that every family shares through the CSkinAttributeReader, and charges, publishes, binds and hosts through the
// handler. A widget is built on the model's fallback object of its kind and bound by id once the whole document has
// been read, so that it may name an object declared anywhere.

#include "Vireo/GUI/Resources/ResourcesManager.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"
#include "Vireo/SkinEngine/UI/SkinAttributeReader.h"
#include "Vireo/SkinEngine/UI/SkinBuildBudget.h"
#include "Vireo/SkinEngine/UI/SkinContextStack.h"
#include "Vireo/SkinEngine/UI/SkinWidgetOpenList.h"
#include "Vireo/SkinEngine/UI/SkinWindowInterfaces.h"

#include <optional>
#include <span>

namespace Vireo::DataModel::Controls {
class IParamViewerConfig;
class IParamControl;
class CParamViewerConfig;
class ICurveViewer;
class ISurfaceViewer;
class IParamViewer;
}  // namespace Vireo::DataModel::Controls

namespace Vireo::GUI {
class CBaseWidgetLayoutCell;
}  // namespace Vireo::GUI

namespace Vireo::SkinEngine {

class CSkinUICollectionItemFactory;
class CSkinUIElementsHandler;

/// What the builder of an element works with: the handler for the charges, publications, bindings and hosting that
/// every family shares, and the parts of the build that it holds. One for each handler, for as long as it lives.
struct SBuilderContext {
    CSkinUIElementsHandler& handler;
    CSkinContextStack& context;
    CSkinAttributeReader& reader;
    CSkinModelFactory& model;
    ISkinUI& skin;
    CSkinParser& parser;
    Core::IMessageLog& log;
};

/// Builds the widgets, layout cells and 3D objects of the UI elements of a skin, element by element as the parser
/// meets them, and makes their native windows once the whole skin is read. GUI thread only.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList {
public:
    using Attributes = IConstNamedAttributes;

    /// Without a parent, the skin is a top-level one; with one, it is a collection item that names its objects in the
    /// parent's model.
    CSkinUIElementsHandler(ISkinUI& ioSkinData, CSkinParser& ioParser, Core::IMessageLog& ioLog,
                           GUI::CResourcesManager& ioResources, ISkinUI* ioParent = nullptr);
    CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
    CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;
    ~CSkinUIElementsHandler() override;

    /// Destroys the pending window openings, empties the context and the model factory's pending work.
    void Reset();
    /// The context that the skin's root, or the item, starts with.
    void RestoreState(const SHandlerState& iState) { mContext.Restore(iState); }
    SHandlerState CaptureCurrentState() const { return mContext.CaptureCurrent(); }
    SHandlerState CaptureDefaultState() const { return mContext.CaptureDefault(); }

    /// The model's, then those of the UI elements that only ask for the ids they name.
    void RegisterPreParseHandlers();
    /// The model's, then the builders of the UI elements.
    void RegisterParseHandlers();
    /// Links the model, lays the tree out and makes the native windows.
    bool BuildWidgets();

    void AddWidgetToOpen(const GUI::IChildCreate& iKey, std::unique_ptr<Core::ICommand> iCommand) override;
    void RemoveWidgetToOpen(const GUI::IChildCreate& iKey) override;
    /// The list that collection items opened during the parse use; null means this handler's own.
    void SetWidgetOpenList(ISkinWidgetOpenList* ioList) { mOpenList = ioList; }
    void SetLayoutOnBuild(bool iLayout) { mLayoutOnBuild = iLayout; }
    /// What this skin may still cost, however deeply its items nest; shared with the items and the model. Before the
    /// parse: what was charged before stays where it was.
    void SetBudget(std::shared_ptr<CSkinBuildBudget> ioBudget);
    const std::shared_ptr<CSkinBuildBudget>& GetSharedBudget() const { return mBudget; }
    /// The budget of the skin that shows, once built; null when none shows.
    std::shared_ptr<const CSkinBudget> GetShownBudget() const { return mShownBudget.lock(); }
    /// Where the skin that shows reports a growth that it refuses outside a collection's change.
    void SetGrowthReporter(std::function<void(CoreUtilities::CMemMessageLog&)> iReporter);
    /// Where a UI element charges what it costs, before it allocates or builds it; given back when the handler goes,
    /// as a collection item's does. The element fails when the charge does: the budget has logged the refusal.
    CSkinBudgetAccount& GetBudget() { return *mAccount; }
    /// Charges iAmount of the measure for the element named by its name and id.
    bool Charge(ESkinCost iCost, std::int64_t iAmount, const char* iElement, const Attributes& iAttributes);
    /// A surface that the widget holds of its own size, charged once the skin is laid out and at each change of its
    /// size after that; false when it does not fit.
    bool ChargeSurface(GUI::IObject& ioWidget, int iBytesPerPixel, const Attributes& iAttributes);
    /// A cost that follows the widget's laid-out size, charged as a surface is.
    bool ChargeSized(GUI::IObject& ioWidget, ESkinCost iCost, std::function<std::int64_t(const Core::C2DSize&)> iAmount,
                     const Attributes& iAttributes, Core::IEventProvider* ioChanged = nullptr);
    /// A surface of the size that iSize gives once the skin is laid out, as above.
    bool ChargeSurface(std::function<Core::C2DSize()> iSize, int iBytesPerPixel, const Attributes& iAttributes);
    /// A window of the system for the widget being opened, charged before it is made; false when the skin has too many.
    bool ChargeNativeWindow(const Attributes& iAttributes);
    /// The widget elements that the last pre-parse met, each as often as the collections around it build it.
    int GetPreParsedWidgets() const { return mModelFactory.GetPreParsedWidgets(); }
    /// The element being opened, for the messages of what it charges; the skin's root outside of any.
    const char* GetElementName() const { return mContext.GetElementName(); }
    /// A copy of the attributes whose sizes, positions, margins and spacings beyond what a screen shows are brought
    /// back within it, each with a warning that names the element; nothing when all are within.
    std::optional<CNamedAttributes> BoundPixelAttributes(const char* iElement, const Attributes& iAttributes);

    CSkinModelFactory& GetModelFactory() { return mModelFactory; }
    ISkinUI& GetSkinData() { return mSkinData; }
    ISkinUI* GetParentSkinData() const { return mParentSkinData; }
    GUI::CResourcesManager& GetResources() { return mResources; }
    /// The account of what this handler charged, which the surfaces that wait for the layout share.
    const std::shared_ptr<CSkinBudgetAccount>& GetSharedAccount() const { return mAccount; }
    /// False, for an element that the budget refused: while the skin is built, the rest of it is not read.
    bool Refused();
    /// Builds the items of a collection once the skin is read, after those of a collection in the same place.
    void AddItemFactory(CSkinUICollectionItemFactory& ioFactory);

    /// What the enclosing elements leave to the element being built. The handler pushes and pops the frame of each
    /// element of its table that sets any; the skin's root element, which is not among them, pushes and pops its own.
    CSkinContextStack& GetContext() { return mContext; }
    const CSkinContextStack& GetContext() const { return mContext; }
    CSkinAttributeReader& GetReader() { return mReader; }

    /// The window of the widget, or of a tooltip, which attaches itself to the host, is made at the end of the build
    /// in the current host; then what is to follow, once the window exists.
    void ScheduleOpen(GUI::IChildCreate& ioWidget, std::function<void()> iAfterCreate = nullptr);
    /// What keeps a widget above the widget with a window of its own that was closed just before it, in the same host.
    std::function<void()> PlaceAbovePreviousSibling(GUI::IChildCreate& ioWidget) const;

    // Attribute readers that publish or bind. Each returns false when a publication fails.
    bool ReadParamControlAttributes(DataModel::Controls::IParamViewerConfig& ioConfig, const Attributes& iAttributes,
                                    const char* iPrefix = "");
    bool ReadFineRatio(DataModel::Controls::IParamControl& ioControl, const Attributes& iAttributes,
                       const char* iPrefix = "");
    bool ReadMeterAttributes(DataModel::Controls::IParamViewer& ioViewer, const Attributes& iAttributes);
    /// Hosts a configured light widget: in the current light host, or in a window of its own.
    bool CreateWidgetHost(const Attributes& iAttributes, std::unique_ptr<GUI::ILightWidget> iWidget,
                          bool iMouseSensitiveDefault, const Core::C2DSize& iSize, bool iAutoWidth, bool iAutoHeight,
                          bool iApplySize = true);
    /// A native widget of its own size, in the current host.
    bool PlaceNativeWidget(const Attributes& iAttributes, std::unique_ptr<GUI::IWidget> iWidget,
                           GUI::IChildCreate& ioCreate, const Core::C2DSize& iSize, bool iAutoWidth, bool iAutoHeight);
    bool ReadLightWidgetAttributes(GUI::ILightWidget& ioWidget, const Attributes& iAttributes);
    bool ReadNativeWidgetAttributes(GUI::IWidget& ioWidget, const Attributes& iAttributes);
    /// "mouse_over", "focus" and "opacity" under the element's id.
    bool PublishWidgetProperties(GUI::IWidgetBase& ioWidget, const Attributes& iAttributes);
    /// The size that a text takes, by the rules of the text elements; with it, whether a width was given.
    Core::C2DSize SizeText(Graphics::CTextDrawer& ioDrawer, const Attributes& iAttributes, bool& oHasWidth);
    /// A tooltip of the string that the element names, on the current host.
    bool OpenStringTooltip(const Attributes& iAttributes);

    // Layout.
    /// The cell of a widget; null when a publication failed.
    GUI::CBaseWidgetLayoutCell* CreateWidgetLayoutCell(const Attributes& iAttributes, GUI::IWidget* ioNative,
                                                       GUI::ILightWidget* ioLight, const Core::C2DSize& iSize,
                                                       bool iAutoWidth, bool iAutoHeight, bool iApplySize);

    // Publication of a property under the element's id, a dot and the suffix, when the skin asks for it.
    /// The top of the range of a published count or pixel size: 2^31, which a float holds exactly.
    static constexpr float kLargestCount = 2147483648.0f;
    /// True when nothing is asked for.
    /// The descriptor's name, when it has none, is the full name, and its default the present value.
    bool Publish(const Attributes& iAttributes, const char* iSuffix, DataModel::Objects::SParamDescription iDescription,
                 DataModel::SParamProperty iProperty, bool iWritable, bool iPresentDefault = true);
    /// The name that a suffix gives, empty without an id.
    static Core::CCharString MakeDerivedName(const Attributes& iAttributes, const char* iSuffix);

    // Bindings by id, deferred to the end of the build. The widget goes back to its fallback object at disconnect.
    template <class TTarget, class TObject>
    void Bind(TTarget& ioTarget, const Attributes& iAttributes, const Core::CCharString& iAttributeName,
              std::function<void(TTarget&, TObject&)> iConnect, TObject& ioFallback);
    void BindParam(Core::TIConnect<IParam>& ioTarget, const Attributes& iAttributes, const char* iPrefix = "");
    void BindParamReadOnly(Core::TIConnect<const IConstParam>& ioTarget, const Attributes& iAttributes,
                           const char* iPrefix = "");
    /// iConnected runs after each connection, as for a text that sizes itself to what it shows.
    void BindString(Core::TIConnect<IString>& ioTarget, const Attributes& iAttributes,
                    std::function<void()> iConnected = nullptr);
    void BindStringReadOnly(Core::TIConnect<const IConstString>& ioTarget, const Attributes& iAttributes,
                            std::function<void()> iConnected = nullptr);
    void BindCurve(Core::TIConnect<const IConstCurve>& ioTarget, const Attributes& iAttributes,
                   const char* iPrefix = "");
    void BindSurfaceReadOnly(Core::TIConnect<const IConstSurface>& ioTarget, const Attributes& iAttributes);
    void BindParamInfo(DataModel::Controls::CParamViewerConfig& ioTarget, const Attributes& iAttributes,
                       const char* iPrefix = "");
    bool ReadXYParamControlAttributes(DataModel::Controls::ICurveViewer& ioViewer, const Attributes& iAttributes,
                                      const char* iPrefix = "");
    bool ReadXYZParamControlAttributes(DataModel::Controls::ISurfaceViewer& ioViewer, const Attributes& iAttributes);

private:
    using OpenFunction = bool (*)(SBuilderContext&, const Attributes&);
    using CloseFunction = bool (*)(SBuilderContext&);

    enum class EElementKind {
        /// A layout element, or one that builds no widget.
        kLayout,
        /// Counted against the skin's widgets.
        kWidget,
        /// Its id names an object of the model, which the model's dictionary holds.
        kModel,
    };
    /// An element that a skin's UI builds, as the file that builds it declares it.
    struct SElement {
        const char* name;
        OpenFunction open;
        /// CloseContextFrame for an element that sets the context; none for one whose end does nothing. A widget that
        /// sets none still ends in OnCloseNothing, so that its end takes back whether the budget refused it.
        CloseFunction close;
        EElementKind kind = EElementKind::kLayout;
        /// The attributes whose ids of the model the element names, asked for before the parse.
        std::span<const char* const> ids;
        /// What the element asks for before the parse when its ids are not a plain list.
        OpenFunction preParse = nullptr;
    };

    // The attributes that name objects of the model.
    static constexpr const char* kStringId[] = {"string_id"};
    static constexpr const char* kParamId[] = {"param_id"};
    static constexpr const char* kXYZParamIds[] = {"x_param_id", "y_param_id", "z_param_id"};
    static constexpr const char* kZoomPadIds[] = {"x_param_id",      "y_param_id",        "x_zoom_param_id",
                                                  "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"};
    static constexpr const char* kParamInfoId[] = {"param_info_id"};
    static constexpr const char* kXYZParamInfoIds[] = {"x_param_info_id", "y_param_info_id", "z_param_info_id"};
    static constexpr const char* kCurveId[] = {"curve_id"};
    static constexpr const char* kSurfaceId[] = {"surface_id"};
    static constexpr const char* kActionIds[] = {"action_id", "action"};
    static constexpr const char* kXYCurveIds[] = {"x_curve_id", "y_curve_id"};

    /// All the elements, gathered from the files that build them.
    static std::span<const SElement> GetElements();
    // The elements of each file of Elements.
    static std::span<const SElement> TextElements();
    static std::span<const SElement> LayoutElements();
    static std::span<const SElement> ControlTextElements();
    static std::span<const SElement> BoundTextElements();
    static std::span<const SElement> ButtonAndPadElements();
    static std::span<const SElement> LinearElements();
    static std::span<const SElement> ParamWidgetElements();
    static std::span<const SElement> GraphElements();
    static std::span<const SElement> View3DElements();
    static std::span<const SElement> Object3DElements();
    static std::span<const SElement> CollectionElements();

    void Register(std::span<const SElement> iElements);
    /// The limits and the ids of the skin, then the element's own handler.
    bool OpenElement(const SElement& iElement, const Attributes& iAttributes);
    /// Nothing for a widget that was refused.
    bool CloseElement(const SElement& iElement);
    /// Gives back to the budget what this handler took, as when a collection item goes.
    void ReturnToBudget();
    void RequestIds(const Attributes& iAttributes, std::span<const char* const> iNames);

    /// Inside a skin, MODEL applies its own attributes; its linking waits for the end of the skin.
    static bool OnOpenModel(SBuilderContext& ioBuild, const Attributes& iAttributes)
    {
        return ioBuild.model.OnOpenModel(iAttributes);
    }
    /// The end of an element whose start pushed a frame of context.
    static bool CloseContextFrame(SBuilderContext& ioBuild);
    static bool OnCloseNothing(SBuilderContext&) { return true; }

    CSkinParser& mParser;
    std::vector<std::pair<const GUI::IChildCreate*, std::unique_ptr<Core::ICommand>>> mWidgetsToOpen;
    std::vector<CSkinUICollectionItemFactory*> mItemFactories;
    Core::IMessageLog& mLog;
    GUI::CResourcesManager& mResources;
    CSkinContextStack mContext;
    CSkinAttributeReader mReader;
    CSkinModelFactory mModelFactory;
    ISkinUI& mSkinData;
    ISkinUI* mParentSkinData;
    ISkinWidgetOpenList* mOpenList = nullptr;
    bool mLayoutOnBuild = true;
    std::shared_ptr<CSkinBuildBudget> mBudget;
    std::weak_ptr<CSkinBuildBudget> mShownBudget;
    /// Shared with the surfaces that wait for the layout, which an item removed before it takes with it.
    std::shared_ptr<CSkinBudgetAccount> mAccount;
    std::vector<Core::CCharString> mIdsTaken;
    /// For each widget element open, whether it was refused.
    std::vector<bool> mRefusedWidgets;
    SBuilderContext mBuild{*this, mContext, mReader, mModelFactory, mSkinData, mParser, mLog};
};

template <class TTarget, class TObject>
void CSkinUIElementsHandler::Bind(TTarget& ioTarget, const Attributes& iAttributes,
                                  const Core::CCharString& iAttributeName,
                                  std::function<void(TTarget&, TObject&)> iConnect, TObject& ioFallback)
{
    const char* const id = FindAttribute(iAttributes, iAttributeName);
    auto command = std::make_unique<TConnectByRefCommand<TTarget, TObject>>(mModelFactory.GetLookupDictionary(),
                                                                            ioTarget, iConnect, id ? id : "");
    // A name alone does not say where it is wrong: the message names the element and the attribute too.
    auto [subject, reportKey] = mModelFactory.DescribeReference(iAttributes, iAttributeName);
    command->SetSubject(std::move(subject), std::move(reportKey));
    mModelFactory.AddLinkCommand(std::move(command));
    mSkinData.AddDisposable(Core::MakeCommand([&ioTarget, &ioFallback, iConnect] { iConnect(ioTarget, ioFallback); }));
}

}  // namespace Vireo::SkinEngine
