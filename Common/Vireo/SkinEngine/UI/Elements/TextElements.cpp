/*
 * Handles the skin elements LOAD_FONT, TEXT, IMAGE and TOOLTIP, which the table at the end ties to
 * their open functions. TEXT and IMAGE build a light widget, apply the attributes, work out a size
 * and pass ownership to CreateWidgetHost. A tooltip without string_id goes straight to the skin
 * and is scheduled to open, while a font is only registered with the skin. An open function that
 * returns false may still have put its widget in place, since failures are collected and reported
 * at the end.
 */
#include "Vireo/Core/Files.h"
#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"
#include "Vireo/DataModel/GUIWidgets/StringWidgets.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/SkinEngine/UI/PrivateFonts.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include <windows.h>

// Texts, tooltips, pictures and private fonts.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using Core::CCharString;

// Sets up the drawer's wrapping and auto size, then measures only what the attributes leave open.
// With width="200" and no height, the text wraps at 200 and the measured height is used, giving
// 200 by that height. With neither, the text stays unwrapped and both measured values are
// returned.
Core::C2DSize CSkinUIElementsHandler::SizeText(Graphics::CTextDrawer& ioDrawer, const Attributes& iAttributes,
                                               bool& oHasWidth)
{
    // Here -1 means "not given", so an attribute that says -1 counts as missing too.
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    oHasWidth = width != -1;
    if (!oHasWidth) {
        // Without a width there is no edge to wrap at. The format is read, changed and set back so
        // that its other settings survive.
        Graphics::CTextFormat format = ioDrawer.GetFormat();
        format.wordWrap = false;
        ioDrawer.SetFormat(format);
    }
    ioDrawer.SetAutoSize(!oHasWidth, height == -1);
    ioDrawer.UpdateAutoSize();
    // Measuring comes after the format and auto size are set, because both affect the result.
    const Core::C2DSize measured = ioDrawer.MeasureText(oHasWidth ? width : 0);
    return {oHasWidth ? width : measured.width, height != -1 ? height : measured.height};
}

// Takes one of two ways: with string_id the widget shows a string bound from the model, otherwise
// it shows the fixed text in "value".
static bool OnOpenText(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    if (FindAttribute(iAttributes, "string_id")) {
        auto viewer =
            std::make_unique<DataModel::GUIWidgets::CGUIStringViewer>(ioBuild.skin.GetModel().GetFallbackString());
        Graphics::CTextDrawer& drawer = viewer->GetGraphics();
        // The callback holds a reference to the drawer. Moving the unique_ptr into the host later
        // does not move the viewer itself, so the reference stays good.
        ioBuild.handler.BindStringReadOnly(viewer->GetViewer(), iAttributes, [&drawer] {
            drawer.UpdateAutoSize();
            drawer.Invalidate();
        });
        // Attributes are applied before SizeText, which measures with the drawer as it then
        // stands. The result is kept instead of returned, so a bad attribute does not keep the
        // widget from being hosted.
        const bool result = ioBuild.reader.ApplyTextDrawerAttributes(viewer->GetGraphics(), iAttributes);
        bool hasWidth = false;
        const Core::C2DSize size = ioBuild.handler.SizeText(viewer->GetGraphics(), iAttributes, hasWidth);
        viewer->GetGraphics().SetSize(size);
        // The string is not known yet: without a size, the cell takes that of the text it shows when laid out.
        return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(viewer), false, size, false, false,
                                                hasWidth || FindIntegerAttribute(iAttributes, "height")) &&
               result;
    }
    auto widget = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    // The text has to be in place before SizeText measures it.
    widget->GetText().SetValue(FindAttribute(iAttributes, "value"));
    bool result = ioBuild.reader.ApplyTextDrawerAttributes(widget->GetGraphics(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = ioBuild.handler.SizeText(widget->GetGraphics(), iAttributes, hasWidth);
    widget->GetGraphics().SetSize(size);
    // CreateWidgetHost stands to the left of the && so that it runs even when result is already
    // false.
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(widget), false, size, false, false, true) && result;
}

static bool OnOpenTooltip(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    if (FindAttribute(iAttributes, "string_id"))
        return ioBuild.handler.OpenStringTooltip(iAttributes);
    const auto style = AttributeEquals(iAttributes, "tip_style", "balloon") ? GUI::Widgets::ETooltipStyle::kBalloon
                                                                            : GUI::Widgets::ETooltipStyle::kPlain;
    auto tooltip = std::make_unique<GUI::Widgets::CTooltip>(style);
    // Taken before the pointer is moved into the skin, which owns the tooltip from then on.
    GUI::Widgets::CTooltip& tip = *tooltip;
    tip.GetTextValue().SetValue(FindAttribute(iAttributes, "text"));
    ioBuild.skin.AddWidget(std::move(tooltip));
    ioBuild.handler.ScheduleOpen(tip, ioBuild.reader.ApplyTooltipAttributes(tip, iAttributes));
    return true;
}

// Hosts the widget even when no picture was loaded or its stretching was refused; only the return
// value tells.
static bool OnOpenImage(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto widget = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
    Graphics::CImageGraphics& graphics = widget->GetGraphics();
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    const bool alpha = ioBuild.reader.LoadImageAttribute(iAttributes, {"image"}, image, mouseMask);
    if (image) {
        if (alpha)
            graphics.SetAlphaImage(*image, mouseMask.get());
        else
            graphics.SetImage(*image, mouseMask.get());
        graphics.UpdateSize();
    }
    // If repeat and stretch are both true, stretch is the mode set last, yet repeat still makes a
    // missing width or height automatic further down.
    const bool repeat = AttributeEquals(iAttributes, "repeat", "true");
    if (repeat)
        graphics.SetMode(Graphics::EImageMode::kRepeat);
    // A stretched picture is kept again at the size that its widget is laid out at, and stretching it takes work.
    const bool stretch = AttributeEquals(iAttributes, "stretch", "true");
    if (stretch)
        graphics.SetMode(Graphics::EImageMode::kStretch);
    graphics.Invalidate();
    // Only a loaded picture that is stretched is charged. The work is not charged once the surface
    // has been refused.
    const bool within = !stretch || !image ||
                        (ioBuild.handler.ChargeSurface(*widget, kStretchedBytesPerPixel, iAttributes) &&
                         ioBuild.handler.ChargeSized(*widget, ESkinCost::kWork, GetStretchedWork, iAttributes));

    const std::optional<int> width = FindIntegerAttribute(iAttributes, "width");
    const std::optional<int> height = FindIntegerAttribute(iAttributes, "height");
    const Core::C2DSize natural = graphics.GetSize();
    // Each dimension falls back to the picture's on its own: a 64 by 32 picture with width="100"
    // becomes 100 by 32, not scaled in proportion.
    const Core::C2DSize size{width.value_or(natural.width), height.value_or(natural.height)};
    graphics.SetSize(size);
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(widget), false, size, !width && repeat,
                                            !height && repeat, true) &&
           within;
}

static bool OnOpenLoadFont(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    const CCharString path = ioBuild.parser.GetFilePathAttribute(iAttributes, "file");
    if (path.IsEmpty()) {
        // A file that the parser refused, it has named.
        if (!FindAttribute(iAttributes, "file"))
            ioBuild.log.LogError("Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // Asked once for each file that the skin loads, before the system reads it; a pipe would hang the system.
    bool refused = false;
    // Made ahead of the gate, whose callback uses it to tell the budget which element is charged.
    const CCharString element = NameElement(ioBuild.handler.GetElementName(), iAttributes);
    // Has to exist before AddFont, which may load the file. The callback is asked in two ways:
    // with a cost it charges the budget, without one it checks what the path leads to. Either
    // refusal is noted in refused for the code below.
    const CPrivateFontGate gate([&](const char* iPath, std::optional<std::int64_t> iCost) {
        if (iCost)
            refused = !ioBuild.handler.GetSharedBudget()->CSkinBudget::Charge(ESkinCost::kBytes, *iCost,
                                                                              element.GetView(), ioBuild.log);
        else if ((refused = Core::IsOtherThanFile(iPath)))
            ioBuild.log.LogError(CCharString(iPath) + ": the path is not a file");
        return !refused;
    });
    // The skin data holds the file, loaded or not, until the skin is cleared. A skin that names the file again, even
    // thousands of times over, has it loaded once and hears of it once.
    const ISkinUI::SFontHold hold = ioBuild.skin.AddFont(path.GetText());
    // The count already includes this request: the first gives 1, the second gives 2 and logs, and
    // the third onwards stays silent.
    if (hold.requests == 2)
        ioBuild.log.LogInformation("Font " + path +
                                   ": the skin loads a font file once, and its other LOAD_FONT elements do "
                                   "nothing");
    // A repeated request succeeds even if the first load failed, so that one bad file counts as
    // one failure.
    if (hold.requests > 1)
        return true;
    if (!hold.loaded) {
        // A refusal was already dealt with in the gate, so this general message is left for files
        // whose loading itself failed.
        if (!refused)
            ioBuild.log.LogError(CCharString("Could not load font ") + path);
        return false;
    }
    return true;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::TextElements()
{
    using H = CSkinUIElementsHandler;
    // Static, so that the span returned stays valid after the call. LOAD_FONT makes no widget and
    // has no close function; TEXT and TOOLTIP name string_id because they can take their text from
    // the model.
    static constexpr SElement kElements[] = {
        {"LOAD_FONT", &OnOpenLoadFont, nullptr},
        {"TEXT", &OnOpenText, &H::CloseContextFrame, EElementKind::kWidget, kStringId},
        {"IMAGE", &OnOpenImage, &H::CloseContextFrame, EElementKind::kWidget},
        {"TOOLTIP", &OnOpenTooltip, &H::OnCloseNothing, EElementKind::kWidget, kStringId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
