#include "Vireo/SkinEngine/UI/SkinUIFactory.h"

#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"

#include <algorithm>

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
    mPreParsed = true;
    mParser.RemoveAllElementHandlers();
    mParser.RegisterDirectiveHandlers();
    mParser.SetRootElementName(kRootElement);
    mLog.LogInformation("Pre-Parsing the model...");
    mHandler.RegisterPreParseHandlers();
    mPreParsed = mParser.Parse(iPath);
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
    mParser.RemoveAllElementHandlers();
    mParser.RegisterDirectiveHandlers();
    mParser.SetRootElementName(kRootElement);
    RegisterSkinHandlers();
    mHandler.RegisterParseHandlers();
    const bool parsed = mParser.Parse(iPath);
    mPreParsed = false;
    if (!parsed)
        mLog.LogError("Fatal error: skin parsing failed");
    return parsed;
}

void CSkinUIFactory::Reset()
{
    mHandler.RestoreState(CSkinUIElementsHandler::CHandlerState());
    mHandler.Reset();
    mLightRoot = false;
}

bool CSkinUIFactory::OnOpenSkin(const IConstNamedAttributes& iGiven)
{
    // The root cell, the window as host, the font and the text colour; a light root widget has a frame of its own.
    mHandler.PushFrame();
    const std::optional<CNamedAttributes> bounded = mHandler.BoundPixelAttributes("SKIN", iGiven);
    const IConstNamedAttributes& attributes = bounded ? *bounded : iGiven;
    bool result = mHandler.GetModelFactory().OnOpenModel(attributes);
    if (ISkinUI* const parent = mHandler.GetParentSkinData())
        mWindow.GetSkinUI().SetRefreshPriority(parent->GetRefreshPriority());
    result &= mHandler.ReadTextAttributes(attributes);

    mWindow.SetShowInfo(AttributeEquals(attributes, "show_info", "true"));
    mWindow.SetShowWarnings(!AttributeEquals(attributes, "show_warnings", "false"));
    mWindow.SetName(FindAttribute(attributes, "name"));
    mWindow.SetAuthor(FindAttribute(attributes, "author"));
    mWindow.SetComment(FindAttribute(attributes, "comment"));
    mWindow.SetLanguageVersion(FindAttribute(attributes, "language_version"));
    mWindow.SetEngineVersion(kEngineVersion);
    if (const char* const priority = FindAttribute(attributes, "refresh_priority")) {
        const CCharString text(priority);
        mWindow.SetRefreshPriority(text == "normal" ? 1 : text == "high" ? 2 : 0);
    }

    // The background: a picture at its own size, or a colour that takes any size.
    std::unique_ptr<Graphics::I2DGraphics> background;
    Core::C2DSize naturalSize;
    bool repeats = true;
    bool stretched = false;
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    mHandler.LoadImageAttribute(attributes, {"background_image"}, image, mouseMask);
    if (image) {
        auto graphics = std::make_unique<Graphics::CImageGraphics>();
        graphics->SetImage(*image, mouseMask.get());
        repeats = AttributeEquals(attributes, "repeat", "true");
        if (repeats)
            graphics->SetMode(Graphics::EImageMode::kRepeat);
        stretched = AttributeEquals(attributes, "stretch", "true");
        if (stretched)
            graphics->SetMode(Graphics::EImageMode::kStretch);
        if (!repeats)
            naturalSize = graphics->GetImageSize();
        graphics->UpdateSize();
        background = std::move(graphics);
    } else {
        const SHexColor color = FindColorAttribute(attributes, "background_color").value_or(SHexColor());
        background = std::make_unique<Graphics::CColorDrawer>(Graphics::CColor{color.red, color.green, color.blue});
    }

    const int width = GetIntegerAttribute(attributes, "width", -1);
    const int height = GetIntegerAttribute(attributes, "height", -1);
    const bool hasWidth = FindAttribute(attributes, "width") != nullptr;
    const bool hasHeight = FindAttribute(attributes, "height") != nullptr;
    Core::C2DSize size = naturalSize;
    if (width != -1 || height != -1) {
        const Core::C2DSize current = mWindow.GetSize();
        size = {width != -1 ? width : current.width, height != -1 ? height : current.height};
    }
    const bool autoWidth = !hasWidth && repeats;
    const bool autoHeight = !hasHeight && repeats;

    CSkinUIElementsHandler::CHandlerState state;
    state.lightMode = !AttributeEquals(attributes, "light_mode", "false");
    // A skin of old made every widget a window of the system. Beyond what the skin may have, its plain widgets are
    // drawn in the skin's own window instead, as they look the same there; edit boxes and system widgets keep theirs.
    if (const int widgets = mHandler.GetPreParsedWidgets();
        !state.lightMode && widgets > CSkinBudget::kMaxNativeWindows) {
        state.lightMode = true;
        mLog.LogWarning("SKIN: light_mode=\"false\" asks for a window of its own for each of its " +
                        std::to_string(widgets) + " widgets, more than the " +
                        std::to_string(CSkinBudget::kMaxNativeWindows) +
                        " that a skin may have; its widgets are drawn in the skin's window, and only its edit boxes "
                        "and system widgets have windows of their own.");
    }
    state.font = mHandler.GetCurrentFont();
    state.textColor = mHandler.GetCurrentTextColor();
    mHandler.RestoreState(state);

    const bool lightRoot = state.lightMode && !AttributeEquals(attributes, "system_widget", "true");
    GUI::CBaseWidgetLayoutCell* root = nullptr;
    if (lightRoot) {
        root = mHandler.CreateWidgetLayoutCell(CNamedAttributes(), &mWindow, nullptr, {}, true, true, false);
    } else {
        mWindow.SetGraphics(std::move(background));
        result &= mHandler.ReadNativeWidgetAttributes(mWindow, attributes);
        root = mHandler.CreateWidgetLayoutCell(attributes, &mWindow, nullptr, size, autoWidth, autoHeight, true);
    }
    mHandler.SetHost(&mWindow, nullptr);
    if (!root)
        return false;
    // The system's surface of the window, and the picture that a host takes of it.
    result &= mHandler.ChargeSurface([root] { return root->GetSize(); }, kWindowBytesPerPixel, attributes);
    // A stretched background is kept again at the size of the skin.
    if (stretched)
        result &= mHandler.ChargeSurface([root] { return root->GetSize(); }, kStretchedBytesPerPixel, attributes);
    root->SetLayoutEnabled(false);
    state.parentCell = root;
    mHandler.RestoreState(state);
    if (lightRoot) {
        mHandler.PushFrame();
        mLightRoot = true;
        auto widget = std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(std::move(background));
        result &= mHandler.CreateWidgetHost(CNamedAttributes(), std::move(widget), false, size, autoWidth, autoHeight);
    }

    float opacity = 1;
    if (const char* const text = FindAttribute(attributes, "window.opacity"); text && *text) {
        opacity = std::clamp(FindRatioAttribute(attributes, "window.opacity").value_or(1.0f), 0.0f, 1.0f);
        mWindow.SetOpacity(opacity);
    }
    return PublishWindowProperties(attributes, opacity) && result;
}

bool CSkinUIFactory::PublishWindowProperties(const IConstNamedAttributes&, float iOpacity)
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
        mHandler.PopFrame();
    mHandler.PopFrame();
    return mHandler.BuildWidgets();
}

}  // namespace Vireo::SkinEngine
