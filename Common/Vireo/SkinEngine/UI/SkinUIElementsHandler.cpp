#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

namespace Vireo::SkinEngine {

using Core::CCharString;
using H = CSkinUIElementsHandler;

namespace {

constexpr const char* kStringId[] = {"string_id"};
constexpr const char* kParamId[] = {"param_id"};
constexpr const char* kXYZParamIds[] = {"x_param_id", "y_param_id", "z_param_id"};
constexpr const char* kZoomPadIds[] = {"x_param_id",      "y_param_id",        "x_zoom_param_id",
                                       "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"};
constexpr const char* kParamInfoId[] = {"param_info_id"};
constexpr const char* kXYZParamInfoIds[] = {"x_param_info_id", "y_param_info_id", "z_param_info_id"};
constexpr const char* kCurveId[] = {"curve_id"};
constexpr const char* kSurfaceId[] = {"surface_id"};
constexpr const char* kActionIds[] = {"action_id", "action"};
constexpr const char* kXYCurveIds[] = {"x_curve_id", "y_curve_id"};

constexpr const char* kViewpointNames[] = {".transform.tx", ".transform.ty", ".transform.tz",
                                           ".transform.rx", ".transform.ry", ".transform.rz"};

}  // namespace

// The elements that name objects of the model, with the attributes that hold the names.
const H::SIdRequest H::kPreParseRequests[] = {
    {"TEXT", kStringId},
    {"TEXT_FIELD", kStringId},
    {"TEXT_EDIT_BOX", kStringId},
    {"TOOLTIP", kStringId},
    {"IMAGE_PARAM_BUTTON", kParamId},
    {"IMAGE_PARAM_TOGGLE_SWITCH", kParamId},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", kParamId},
    {"IMAGE_PARAM_SLIDER", kParamId},
    {"IMAGE_PARAM_METER", kParamId},
    {"IMAGE_PARAM_LINEAR_METER", kParamId},
    {"IMAGE_PARAM_KNOB", kParamId},
    {"IMAGE_PARAM_MENU_BUTTON", kParamId},
    {"INVISIBLE_PARAM_MENU_BUTTON", kParamId},
    {"PARAM_TEXT", kParamId},
    {"PARAM_TEXT_EDIT_BOX", kParamId},
    {"INVISIBLE_PARAM_BUTTON", kParamId},
    {"PARAM_TEXT_CONTROL", kParamId},
    {"PARAM_TOOLTIP", kParamId},
    {"XYZ_PARAM_SCRATCH_PAD", kXYZParamIds},
    {"XYZ_IMAGE_PARAM_JOYSTICK", kXYZParamIds},
    {"XY_PARAM_PAD", kXYZParamIds},
    {"XY_ZOOM_SELECT_PAD", kZoomPadIds},
    {"COLOR_SCALE", kParamInfoId},
    {"RULER", kParamInfoId},
    {"GRID", kXYZParamInfoIds},
    {"GRID_3D", kXYZParamInfoIds},
    {"CURVE_GRAPH", kCurveId},
    {"XY_CURVES_GRAPH", kXYCurveIds},
    {"CURVE_GRID", kCurveId},
    {"CURVE_XSCALE", kCurveId},
    {"CURVE_YSCALE", kCurveId},
    {"SURFACE_COLORMAP_2DPLOT", kSurfaceId},
    {"COLOR_SURFACE_3D", kSurfaceId},
    {"IMAGE_ACTION_BUTTON", kActionIds},
    {"INVISIBLE_ACTION_BUTTON", kActionIds},
    {"XY_CURVES_3D", kXYCurveIds},
};

const H::SElement H::kParseElements[] = {
    // Inside a skin, MODEL sets the model's id and refresh times, but the skin's own end links the model, once the
    // widgets exist.
    {"MODEL", &H::OnOpenModel, &H::OnCloseNothing},
    {"LOAD_FONT", &H::OnOpenLoadFont, nullptr},
    {"COLUMN", &H::OnOpenColumn, &H::OnClosePopWidgetState},
    {"ROW", &H::OnOpenRow, &H::OnClosePopWidgetState},
    {"CELL", &H::OnOpenCell, &H::OnClosePopWidgetState},
    {"LAYER_STACK", &H::OnOpenLayerStack, &H::OnClosePopWidgetState},
    {"TABLE", &H::OnOpenTable, &H::OnCloseTable},
    {"TABLE_ROW", &H::OnOpenTableRow, &H::OnCloseTableRow},
    {"IMAGE_GROUP_BOX", &H::OnOpenImageGroupBox, &H::OnCloseWidget},
    {"TEXT", &H::OnOpenText, &H::OnCloseWidget},
    {"TEXT_FIELD", &H::OnOpenTextField, &H::OnCloseWidget},
    {"TEXT_EDIT_BOX", &H::OnOpenTextEditBox, &H::OnCloseWidget},
    {"IMAGE", &H::OnOpenImage, &H::OnCloseWidget},
    {"IMAGE_PARAM_BUTTON", &H::OnOpenImageParamButton, &H::OnCloseWidget},
    {"IMAGE_PARAM_TOGGLE_SWITCH", &H::OnOpenImageParamToggleSwitch, &H::OnCloseWidget},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::OnOpenInvisibleParamToggleSwitch, &H::OnCloseWidget},
    {"IMAGE_PARAM_SLIDER", &H::OnOpenImageParamSlider, &H::OnCloseWidget},
    {"IMAGE_PARAM_METER", &H::OnOpenImageParamMeter, &H::OnCloseWidget},
    {"IMAGE_PARAM_LINEAR_METER", &H::OnOpenImageParamLinearMeter, &H::OnCloseWidget},
    {"IMAGE_PARAM_KNOB", &H::OnOpenImageParamKnob, &H::OnCloseWidget},
    {"IMAGE_PARAM_MENU_BUTTON", &H::OnOpenImageParamMenuButton, &H::OnCloseWidget},
    {"INVISIBLE_PARAM_MENU_BUTTON", &H::OnOpenInvisibleParamMenuButton, &H::OnCloseWidget},
    {"XYZ_PARAM_SCRATCH_PAD", &H::OnOpenXYZParamScratchPad, &H::OnCloseWidget},
    {"XYZ_IMAGE_PARAM_JOYSTICK", &H::OnOpenXYZImageParamJoystick, &H::OnCloseWidget},
    {"XY_PARAM_PAD", &H::OnOpenXYParamPad, &H::OnCloseWidget},
    {"XY_ZOOM_SELECT_PAD", &H::OnOpenXYZoomSelectPad, &H::OnCloseWidget},
    {"PARAM_TEXT", &H::OnOpenParamText, &H::OnCloseWidget},
    {"PARAM_TEXT_EDIT_BOX", &H::OnOpenParamTextEditBox, &H::OnCloseWidget},
    {"INVISIBLE_PARAM_BUTTON", &H::OnOpenInvisibleParamButton, &H::OnCloseWidget},
    {"PARAM_TEXT_CONTROL", &H::OnOpenParamTextControl, &H::OnCloseWidget},
    {"PARAM_TOOLTIP", &H::OnOpenParamTooltip, &H::OnCloseNothing},
    {"TOOLTIP", &H::OnOpenTooltip, &H::OnCloseNothing},
    {"RULER", &H::OnOpenRuler, &H::OnCloseWidget},
    {"COLOR_SCALE", &H::OnOpenColorScale, &H::OnCloseWidget},
    {"GRID", &H::OnOpenGrid, &H::OnCloseWidget},
    {"CURVE_GRAPH", &H::OnOpenCurveGraph, &H::OnCloseWidget},
    {"XY_CURVES_GRAPH", &H::OnOpenXYCurvesGraph, &H::OnCloseWidget},
    {"CURVE_GRID", &H::OnOpenCurveGrid, &H::OnCloseWidget},
    {"CURVE_XSCALE", &H::OnOpenCurveXScale, &H::OnCloseWidget},
    {"CURVE_YSCALE", &H::OnOpenCurveYScale, &H::OnCloseWidget},
    {"SURFACE_COLORMAP_2DPLOT", &H::OnOpenSurfaceColormap2DPlot, &H::OnCloseWidget},
    {"IMAGE_ACTION_BUTTON", &H::OnOpenImageActionButton, &H::OnCloseWidget},
    {"INVISIBLE_ACTION_BUTTON", &H::OnOpenInvisibleActionButton, &H::OnCloseWidget},
    {"VIEW_3D", &H::OnOpenView3D, &H::OnCloseView3D},
    {"XY_CURVES_3D", &H::OnOpenXYCurves3D, &H::OnClosePop3DViewer},
    {"COLOR_SURFACE_3D", &H::OnOpenColorSurface3D, &H::OnClosePop3DViewer},
    {"GRID_3D", &H::OnOpenGrid3D, &H::OnClosePop3DViewer},
    {"COLLECTION", &H::OnOpenCollection, &H::CloseCollectionElement},
    {"FOREACH", &H::OnOpenForEach, &H::CloseCollectionElement},
};

H::CHandlerState::CHandlerState() : font(Graphics::GetDefaultGUIFont())
{
    font.SetWeight(Graphics::kNormalFontWeight);
    font.SetUnderline(false);
}

CSkinUIElementsHandler::CSkinUIElementsHandler(ISkinUI& ioSkinData, CSkinParser& ioParser, Core::IMessageLog& ioLog,
                                               GUI::CResourcesManager& ioResources, ISkinUI* ioParent)
    : mParser(ioParser),
      mLog(ioLog),
      mResources(ioResources),
      mModelFactory(ioLog, ioParser, ioSkinData.GetModel(), ioParent ? &ioParent->GetModel() : nullptr),
      mSkinData(ioSkinData),
      mParentSkinData(ioParent)
{
    Reset();
    RegisterParseHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    Reset();
}

void CSkinUIElementsHandler::Reset()
{
    mWidgetsToOpen.clear();
    mParentCells.clear();
    mTables.clear();
    m3DViewers.clear();
    mHosts.clear();
    mTextColors.clear();
    mFonts.clear();
    mItemFactories.clear();
    mItemBudget = std::make_shared<int>(kMaxItemCount);
    mModelFactory.Reset();
}

void CSkinUIElementsHandler::RestoreState(const CHandlerState& iState)
{
    mDefaultState = iState;
    if (iState.parentCell)
        iState.parentCell->SetCurrentCell(iState.parentCellPosition);
    if (iState.table)
        iState.table->SetCurrentRow(iState.tablePosition);
    mPreviousSibling = iState.previousSibling;
}

H::CHandlerState CSkinUIElementsHandler::CaptureCurrentState() const
{
    CHandlerState state;
    state.parentCell = GetCurrentParentCell();
    state.parentCellPosition = state.parentCell ? state.parentCell->GetCurrentCell() : nullptr;
    state.table = GetCurrentTable();
    state.tablePosition = state.table ? state.table->GetCurrentRow() : nullptr;
    state.nativeHost = GetCurrentNativeHost();
    state.lightHost = GetCurrentLightHost();
    state.previousSibling = mPreviousSibling;
    state.viewer3D = GetCurrent3DViewer();
    state.font = GetCurrentFont();
    state.textColor = GetCurrentTextColor();
    state.lightMode = mDefaultState.lightMode;
    return state;
}

H::CHandlerState CSkinUIElementsHandler::CaptureDefaultState() const
{
    CHandlerState state = mDefaultState;
    state.parentCellPosition = state.parentCell ? state.parentCell->GetCurrentCell() : nullptr;
    state.tablePosition = state.table ? state.table->GetCurrentRow() : nullptr;
    state.previousSibling = mPreviousSibling;
    return state;
}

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
    if (name.IsEmpty() || mModelFactory.GetRequestedNames().ExposeParam(name.GetText()) == 0)
        return true;
    if (!iDescription.name || !*iDescription.name)
        iDescription.name = name.GetText();
    if (iPresentDefault && iProperty.get)
        iDescription.defaultValue = iProperty.get();
    return mModelFactory.PublishParameter(name, MakeParamInfo(iDescription), std::move(iProperty), iWritable);
}

void CSkinUIElementsHandler::Register(std::span<const SElement> iElements)
{
    for (const SElement& element : iElements) {
        mParser.SetElementOpenHandler(element.name, [this, open = element.open](const Attributes& iAttributes) {
            return (this->*open)(iAttributes);
        });
        if (element.close)
            mParser.SetElementCloseHandler(element.name, [this, close = element.close] { return (this->*close)(); });
    }
}

void CSkinUIElementsHandler::RequestIds(const Attributes& iAttributes, std::span<const char* const> iNames)
{
    for (const char* name : iNames) {
        if (const char* const id = FindAttribute(iAttributes, name))
            mModelFactory.GetRequestedNames().AddExposedName(id);
    }
}

bool CSkinUIElementsHandler::OnPreParseView3D(const Attributes& iAttributes)
{
    const CCharString id = GetTextAttribute(iAttributes, "id");
    if (!id.IsEmpty() && AttributeEquals(iAttributes, "persistent_viewpoint", "true")) {
        for (const char* suffix : kViewpointNames)
            mModelFactory.GetRequestedNames().AddExposedName((id + suffix).GetText());
    }
    return true;
}

void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    mModelFactory.RegisterPreParseHandlers();
    for (const SIdRequest& request : kPreParseRequests) {
        mParser.SetElementOpenHandler(request.element,
                                      [this, names = request.attributes](const Attributes& iAttributes) {
                                          RequestIds(iAttributes, names);
                                          return true;
                                      });
    }
    mParser.SetElementOpenHandler("VIEW_3D",
                                  [this](const Attributes& iAttributes) { return OnPreParseView3D(iAttributes); });
}

void CSkinUIElementsHandler::RegisterParseHandlers()
{
    mModelFactory.RegisterParseHandlers();
    Register(kParseElements);
}

bool CSkinUIElementsHandler::BuildWidgets()
{
    const bool linked = mModelFactory.OnCloseModel();
    if (Layout::IGroupLayoutCell* const root = mDefaultState.parentCell; root && mLayoutOnBuild)
        root->SetLayoutEnabled(true);
    mLog.LogInformation("Building widgets...");
    // A command may open a collection's items, which add to the list while it runs.
    while (!mWidgetsToOpen.empty()) {
        auto pending = std::exchange(mWidgetsToOpen, {});
        for (auto& [key, command] : pending)
            command->Execute();
    }
    for (CSkinUICollectionItemFactory* factory : std::exchange(mItemFactories, {}))
        factory->SetWidgetOpenList(nullptr);
    return linked;
}

void CSkinUIElementsHandler::AddWidgetToOpen(const GUI::IChildCreate& iKey, std::unique_ptr<Core::ICommand> iCommand)
{
    mWidgetsToOpen.emplace_back(&iKey, std::move(iCommand));
}

void CSkinUIElementsHandler::RemoveWidgetToOpen(const GUI::IChildCreate& iKey)
{
    const auto found = std::ranges::find(mWidgetsToOpen, &iKey, [](const auto& iEntry) { return iEntry.first; });
    if (found != mWidgetsToOpen.end())
        mWidgetsToOpen.erase(found);
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentParentCell() const
{
    return mParentCells.empty() ? mDefaultState.parentCell : mParentCells.back();
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const
{
    return mTables.empty() ? mDefaultState.table : mTables.back();
}

GUI::OpenGL::I3DObject* CSkinUIElementsHandler::GetCurrent3DViewer() const
{
    return m3DViewers.empty() ? mDefaultState.viewer3D : m3DViewers.back();
}

GUI::IWidget* CSkinUIElementsHandler::GetCurrentNativeHost() const
{
    return mHosts.empty() ? mDefaultState.nativeHost : mHosts.back().native;
}

GUI::ILightWidget* CSkinUIElementsHandler::GetCurrentLightHost() const
{
    return mHosts.empty() ? mDefaultState.lightHost : mHosts.back().light;
}

const Graphics::CSharedFont& CSkinUIElementsHandler::GetCurrentFont() const
{
    return mFonts.empty() ? mDefaultState.font : mFonts.back();
}

Graphics::CColor CSkinUIElementsHandler::GetCurrentTextColor() const
{
    return mTextColors.empty() ? mDefaultState.textColor : mTextColors.back();
}

void CSkinUIElementsHandler::PushHost(GUI::IWidget* ioNative, GUI::ILightWidget* ioLight)
{
    mHosts.push_back({ioNative, ioLight});
}

void CSkinUIElementsHandler::PopHost()
{
    if (mHosts.empty()) {
        mPreviousSibling = {mDefaultState.nativeHost, mDefaultState.lightHost};
        return;
    }
    mPreviousSibling = mHosts.back();
    mHosts.pop_back();
}

void CSkinUIElementsHandler::PopWidgetState()
{
    if (!mFonts.empty())
        mFonts.pop_back();
    if (!mTextColors.empty())
        mTextColors.pop_back();
    if (!mParentCells.empty())
        mParentCells.pop_back();
}

void CSkinUIElementsHandler::Pop3DViewer()
{
    if (!m3DViewers.empty())
        m3DViewers.pop_back();
}

void CSkinUIElementsHandler::ScheduleWidgetOpen(GUI::IChildCreate& ioWidget)
{
    GUI::ILightWidget* const light = GetCurrentLightHost();
    GUI::IWidget* const native = GetCurrentNativeHost();
    if (!light && !native)
        return;
    GUI::IWidget* const sibling = mPreviousSibling.native;
    ISkinWidgetOpenList& list = mOpenList ? *mOpenList : *this;
    list.AddWidgetToOpen(ioWidget, Core::MakeCommand([&ioWidget, light, native, sibling] {
                             const bool created =
                                 light ? ioWidget.CreateInLightWidget(*light) : ioWidget.Create(*native);
                             auto* const widget = dynamic_cast<GUI::IWidget*>(&ioWidget);
                             if (created && widget && sibling && sibling->IsCreated() && sibling != native)
                                 widget->PlaceAbove(*sibling);
                         }));
}

void CSkinUIElementsHandler::ScheduleWindowOpen(GUI::IChildCreate& ioWidget, std::function<void()> iAfterCreate)
{
    GUI::ILightWidget* const light = GetCurrentLightHost();
    GUI::IWidget* const native = GetCurrentNativeHost();
    if (!light && !native)
        return;
    ISkinWidgetOpenList& list = mOpenList ? *mOpenList : *this;
    list.AddWidgetToOpen(ioWidget, Core::MakeCommand([&ioWidget, light, native, after = std::move(iAfterCreate)] {
                             const bool created =
                                 light ? ioWidget.CreateInLightWidget(*light) : ioWidget.Create(*native);
                             if (created && after)
                                 after();
                         }));
}

// The close handlers undo what the open handlers pushed.

bool CSkinUIElementsHandler::OnCloseWidget()
{
    PopHost();
    PopWidgetState();
    return true;
}

bool CSkinUIElementsHandler::OnClosePopWidgetState()
{
    PopWidgetState();
    return true;
}

bool CSkinUIElementsHandler::OnCloseTable()
{
    if (!mTables.empty())
        mTables.pop_back();
    PopWidgetState();
    return true;
}

bool CSkinUIElementsHandler::OnCloseTableRow()
{
    if (!mFonts.empty())
        mFonts.pop_back();
    if (!mTextColors.empty())
        mTextColors.pop_back();
    return true;
}

bool CSkinUIElementsHandler::OnCloseView3D()
{
    Pop3DViewer();
    PopHost();
    PopWidgetState();
    return true;
}

bool CSkinUIElementsHandler::OnClosePop3DViewer()
{
    Pop3DViewer();
    return true;
}

}  // namespace Vireo::SkinEngine
