#include "Vireo/SkinEngine/UI/SkinUIFactory.h"

#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Vireo::SkinEngine {

using Core::CCharString;
using DataModel::Objects::MakeParamInfo;

namespace {

constexpr const char* kRootElement = "SKIN";
constexpr const char* kEngineVersion = "1.7";

}  // namespace

const char* GetSkinEngineVersion()
{
    return kEngineVersion;
}

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog& ioLog, CSkinParser& ioParser, ISkinWindow& ioWindow,
                               GUI::CResourcesManager& ioResources)
    : mLog(ioLog), mParser(ioParser), mWindow(ioWindow), mHandler(ioWindow.GetSkinUI(), ioParser, ioLog, ioResources)
{
    Reset();
    RegisterSkinHandlers();
    mHandler.RegisterParseHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    Reset();
}

void CSkinUIFactory::RegisterSkinHandlers()
{
    mParser.SetElementOpenHandler(kRootElement,
                                  [this](const IConstNamedAttributes& iAttributes) { return OnOpenSkin(iAttributes); });
    mParser.SetElementCloseHandler(kRootElement, [this] { return OnCloseSkin(); });
}

bool CSkinUIFactory::PreParse(const CCharString& iPath)
{
    mLog.LogInformation("Pre-Parsing the model...");
    mPreParsed = mParser.RunPass(iPath, kRootElement, [this] { mHandler.RegisterPreParseHandlers(); });
    mHandler.GetModelFactory().EndPreParse();
    // A skin refused in this pass, as for a formula that does not build, ends its report as one refused later does.
    if (!mPreParsed)
        mLog.LogError("Fatal error: skin parsing failed");
    return mPreParsed;
}

bool CSkinUIFactory::Parse(const CCharString& iPath)
{
    if (!mPreParsed && !PreParse(iPath))
        return false;
    mLog.LogInformation("Parsing the skin...");
    const bool parsed = mParser.RunPass(iPath, kRootElement, [this] {
        RegisterSkinHandlers();
        mHandler.RegisterParseHandlers();
    });
    mPreParsed = false;
    if (!parsed)
        mLog.LogError("Fatal error: skin parsing failed");
    return parsed;
}

void CSkinUIFactory::Reset()
{
    mHandler.RestoreState(SHandlerState());
    mHandler.Reset();
    mLightRoot = false;
}

bool CSkinUIFactory::OnOpenSkin(const IConstNamedAttributes& iGiven)
{
    // The root cell, the window as host, the font and the text colour; a light root widget has a frame of its own.
    mHandler.GetContext().Push();
    const std::optional<CNamedAttributes> bounded = mHandler.BoundPixelAttributes(kRootElement, iGiven);
    const IConstNamedAttributes& attributes = bounded ? *bounded : iGiven;
    bool result = OpenModel(attributes);
    result &= mHandler.GetReader().ReadTextAttributes(attributes);
    DescribeWindow(attributes);

    SBackground background = ReadBackground(attributes);
    const SCellSize size = ReadSkinSize(attributes, background);
    SHandlerState state = ChooseState(attributes);
    const bool lightRoot = state.lightMode && !AttributeEquals(attributes, "system_widget", "true");
    GUI::CBaseWidgetLayoutCell* root = nullptr;
    if (lightRoot) {
        // The root cell follows the light widget that the window hosts.
        root = CreateRootCell(CNamedAttributes(), {.autoWidth = true, .autoHeight = true, .applySize = false});
    } else {
        mWindow.SetGraphics(std::move(background.graphics));
        result &= mHandler.ReadNativeWidgetAttributes(mWindow, attributes);
        root = CreateRootCell(attributes, size);
    }
    mHandler.GetContext().SetHost(&mWindow, nullptr);
    if (!root)
        return false;
    root->SetLayoutEnabled(false);
    state.parentCell = root;
    mHandler.RestoreState(state);
    const bool stretched = background.stretched;
    if (lightRoot)
        result &= HostLightRoot(std::move(background.graphics), size);
    // The window that holds the skin: this one, or the one that hosts its light root.
    GUI::IWidget* const host = lightRoot ? mHandler.GetContext().GetNativeHost() : nullptr;
    GUI::IWidget& window = host ? *host : mWindow;
    mHandler.GetSharedBudget()->SetSkinWindow(&window);
    // The system's surface of the window and the picture that a host takes of it, and a stretched background kept
    // again at the size of the skin with the work of stretching it, follow the window as its own layer does: a skin
    // that takes its content's size may grow once it shows.
    const int bytesPerPixel = kWindowBytesPerPixel + (stretched ? kStretchedBytesPerPixel : 0);
    result &= mHandler.ChargeSurface(window, bytesPerPixel, attributes);
    if (stretched)
        result &= mHandler.ChargeSized(window, ESkinCost::kWork, GetStretchedWork, attributes);
    return PublishWindowProperties(ReadOpacity(attributes)) && result;
}

bool CSkinUIFactory::OpenModel(const IConstNamedAttributes& iAttributes)
{
    const bool opened = mHandler.GetModelFactory().OnOpenModel(iAttributes);
    if (ISkinUI* const parent = mHandler.GetParentSkinData())
        mWindow.GetSkinUI().SetRefreshPriority(parent->GetRefreshPriority());
    return opened;
}

void CSkinUIFactory::DescribeWindow(const IConstNamedAttributes& iAttributes)
{
    mWindow.SetShowInfo(AttributeEquals(iAttributes, "show_info", "true"));
    mWindow.SetShowWarnings(!AttributeEquals(iAttributes, "show_warnings", "false"));
    mWindow.SetName(FindAttribute(iAttributes, "name"));
    mWindow.SetAuthor(FindAttribute(iAttributes, "author"));
    mWindow.SetComment(FindAttribute(iAttributes, "comment"));
    mWindow.SetLanguageVersion(FindAttribute(iAttributes, "language_version"));
    mWindow.SetEngineVersion(kEngineVersion);
    if (const char* const priority = FindAttribute(iAttributes, "refresh_priority")) {
        const CCharString text(priority);
        mWindow.SetRefreshPriority(text == "normal" ? 1 : text == "high" ? 2 : 0);
    }
}

CSkinUIFactory::SBackground CSkinUIFactory::ReadBackground(const IConstNamedAttributes& iAttributes)
{
    // A picture at its own size, or a colour that takes any size.
    SBackground background;
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    mHandler.GetReader().LoadImageAttribute(iAttributes, {"background_image"}, image, mouseMask);
    if (!image) {
        const SHexColor color = FindColorAttribute(iAttributes, "background_color").value_or(SHexColor());
        background.graphics =
            std::make_unique<Graphics::CColorDrawer>(Graphics::CColor{color.red, color.green, color.blue});
        return background;
    }
    auto graphics = std::make_unique<Graphics::CImageGraphics>();
    graphics->SetImage(*image, mouseMask.get());
    background.repeats = AttributeEquals(iAttributes, "repeat", "true");
    if (background.repeats)
        graphics->SetMode(Graphics::EImageMode::kRepeat);
    background.stretched = AttributeEquals(iAttributes, "stretch", "true");
    if (background.stretched)
        graphics->SetMode(Graphics::EImageMode::kStretch);
    if (!background.repeats)
        background.naturalSize = graphics->GetImageSize();
    graphics->UpdateSize();
    background.graphics = std::move(graphics);
    return background;
}

CSkinUIFactory::SCellSize CSkinUIFactory::ReadSkinSize(const IConstNamedAttributes& iAttributes,
                                                       const SBackground& iBackground) const
{
    // A side that the skin leaves out follows the content, unless a picture that does not repeat gives it.
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    SCellSize size{.size = iBackground.naturalSize,
                   .autoWidth = !FindAttribute(iAttributes, "width") && iBackground.repeats,
                   .autoHeight = !FindAttribute(iAttributes, "height") && iBackground.repeats};
    if (width != -1 || height != -1) {
        const Core::C2DSize current = mWindow.GetSize();
        size.size = {width != -1 ? width : current.width, height != -1 ? height : current.height};
    }
    return size;
}

SHandlerState CSkinUIFactory::ChooseState(const IConstNamedAttributes& iAttributes)
{
    SHandlerState state;
    state.lightMode = !AttributeEquals(iAttributes, "light_mode", "false");
    // A skin of old made every widget a window of the system. Beyond what the skin may have, its plain widgets are
    // drawn in the skin's own window instead, as they look the same there; edit boxes and system widgets keep theirs.
    if (const std::optional<CCharString> reason = state.lightMode ? std::nullopt : FindWhyNotEachAWindow()) {
        state.lightMode = true;
        mLog.LogWarning(*reason);
    }
    state.font = mHandler.GetContext().GetFont();
    state.textColor = mHandler.GetContext().GetTextColor();
    mHandler.RestoreState(state);
    return state;
}

std::optional<CCharString> CSkinUIFactory::FindWhyNotEachAWindow()
{
    const int widgets = mHandler.GetPreParsedWidgets();
    const auto tail = "; its widgets are drawn in the skin's window, and only its edit boxes and system widgets have "
                      "windows of their own.";
    const std::string asks = "SKIN: light_mode=\"false\" asks for a window of its own for each of its " +
                             std::to_string(widgets) + " widgets, ";
    if (widgets > CSkinBudget::kMaxNativeWindows)
        return asks + "more than the " + std::to_string(CSkinBudget::kMaxNativeWindows) + " that a skin may have" +
               tail;
    // The windows must leave room in the work for the objects of the model and for the 3D views that the skin writes
    // (one in a collection counts once, so at least one is room for), beyond their windows, which count among the
    // widgets': a skin that would fit with its widgets drawn light is not refused, and one without a view keeps its
    // windows as long as they fit.
    const CSkinModelFactory& model = mHandler.GetModelFactory();
    const std::int64_t views = std::min<std::int64_t>(model.GetPreParsedViews(), CSkinBudget::kMax3DViews);
    const std::int64_t windows = std::int64_t{widgets} * (CSkinBudget::kWidgetWork + CSkinBudget::kNativeWindowWork);
    const std::int64_t rest = model.GetPreParsedObjects() * CSkinBudget::kObjectWork +
                              (views > 0 ? CSkinBudget::kFirst3DViewWork + views * CSkinBudget::k3DViewWork : 0);
    if (windows + rest <= CSkinBudget::kMaxWork)
        return std::nullopt;
    return asks + "whose windows would take " + std::to_string(windows / 1000) + " ms and the rest of it " +
           std::to_string((rest + 999) / 1000) + " ms more, beyond the " +
           std::to_string(CSkinBudget::kMaxWork / 1000) + " ms of work that a skin may take to build, show and close" +
           tail;
}

GUI::CBaseWidgetLayoutCell* CSkinUIFactory::CreateRootCell(const IConstNamedAttributes& iAttributes,
                                                           const SCellSize& iSize)
{
    return mHandler.CreateWidgetLayoutCell(iAttributes, &mWindow, nullptr, iSize.size, iSize.autoWidth,
                                           iSize.autoHeight, iSize.applySize);
}

bool CSkinUIFactory::HostLightRoot(std::unique_ptr<Graphics::I2DGraphics> iBackground, const SCellSize& iSize)
{
    // The background is a widget that hosts the others, in a frame of its own.
    mHandler.GetContext().Push();
    mLightRoot = true;
    constexpr bool kMouseSensitive = false;
    auto widget = std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(std::move(iBackground));
    return mHandler.CreateWidgetHost(CNamedAttributes(), std::move(widget), kMouseSensitive, iSize.size,
                                     iSize.autoWidth, iSize.autoHeight);
}

float CSkinUIFactory::ReadOpacity(const IConstNamedAttributes& iAttributes)
{
    if (const char* const text = FindAttribute(iAttributes, "window.opacity"); !text || !*text)
        return 1;
    const float opacity = std::clamp(FindRatioAttribute(iAttributes, "window.opacity").value_or(1.0f), 0.0f, 1.0f);
    mWindow.SetOpacity(opacity);
    return opacity;
}

bool CSkinUIFactory::PublishWindowProperties(float iOpacity)
{
    CSkinModelFactory& factory = mHandler.GetModelFactory();
    ISkinWindow& window = mWindow;
    const bool opacity = factory.PublishParameter(
        "window.opacity", MakeParamInfo({.name = "Window Opacity", .defaultValue = iOpacity, .format = "%.2f"}),
        DataModel::BindProperty(window, &ISkinWindow::GetOpacity, &ISkinWindow::SetOpacity), true);
    const bool loaded = factory.PublishParameter(
        "window.loaded",
        MakeParamInfo(
            {.name = "Window Loaded", .type = DataModel::Objects::kBooleanParam, .valueNames = "Not loaded;Loaded"}),
        DataModel::BindConstProperty(window, &ISkinWindow::IsLoaded, &window.GetLoadedEventProvider()), false);
    return opacity && loaded;
}

bool CSkinUIFactory::OnCloseSkin()
{
    if (mLightRoot)
        mHandler.GetContext().Pop();
    mHandler.GetContext().Pop();
    return mHandler.BuildWidgets();
}

}  // namespace Vireo::SkinEngine
