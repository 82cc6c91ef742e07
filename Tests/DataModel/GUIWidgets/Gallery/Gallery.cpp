/*
 * Builds a window of sample parameter widgets and keeps it open until it is closed or an optional
 * number of seconds has passed. The light widgets hang from one root, which an adapter puts into
 * the host window, while three system controls are created straight on the host below them. Knob,
 * slider, text, ruler and edit box are all built on the one gain parameter, and grid and graph
 * share one curve. The pictures are painted in code, so no image files are needed. At the end the
 * root's children are deleted while the parameters they refer to still exist.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/GUIWidgets/LinearWidgets.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamKnob.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/DataModel/GUIWidgets/Plots/ColorScale.h"
#include "Vireo/DataModel/GUIWidgets/Plots/CurveViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Grid.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Ruler.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace Vireo;
using namespace Vireo::Testing;
using namespace Vireo::DataModel::GUIWidgets;

/// One period of a sine between 0.1 and 0.9.
class CWave final : public Math::TFunctionObject<CWave> {
public:
    // Identifies the function class to the TFunctionObject base.
    static constexpr const char* kClassId = "gallery wave";

    // The factor is two pi, so iX from 0 to 1 covers the whole period: 0.25 gives 0.9 and 0.75
    // gives 0.1.
    float Evaluate(float iX) const override { return 0.5f + 0.4f * std::sin(6.2831853f * iX); }
    // The function holds no state, so writing and reading move no data and report success.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(Serialization::IReadDataStream&) override { return true; }
};

/// Frames one above the other, from blue to red.
std::unique_ptr<Graphics::ISharedImage> MakeStrip(const Core::C2DSize& iFrame, int iFrames)
{
    // All the frames lie in one bitmap, as wide as a frame and iFrames times as high.
    Graphics::CDIBBitmap bitmap(24, {iFrame.width, iFrame.height * iFrames});
    const auto pixels = bitmap.CreatePixelAccess();
    for (int y = 0; y < iFrame.height * iFrames; ++y)
        for (int x = 0; x < iFrame.width; ++x) {
            // The integer division y / height gives the frame's index, so a frame has one flat
            // colour. With 64 frames, frame 0 gives level 0 (blue), frame 32 gives 129 and frame
            // 63 gives 255 (red). The max keeps a single frame from dividing by zero and leaves it
            // blue.
            const int level = 255 * (y / iFrame.height) / std::max(iFrames - 1, 1);
            pixels->SetPixel({x, y}, {static_cast<std::uint8_t>(level), 0, static_cast<std::uint8_t>(255 - level)});
        }
    return bitmap.CreateSharedImage();
}

std::unique_ptr<Graphics::ISharedImage> MakeFilled(const Core::C2DSize& iSize, const Graphics::CColor& iColor)
{
    Graphics::CDIBBitmap bitmap(24, iSize);
    const auto pixels = bitmap.CreatePixelAccess();
    for (int y = 0; y < iSize.height; ++y)
        for (int x = 0; x < iSize.width; ++x)
            pixels->SetPixel({x, y}, iColor);
    return bitmap.CreateSharedImage();
}

}  // namespace

int main(int iCount, char** iArguments)
{
    CHostWindow host({420, 260});
    GUI::TLightWidget<Graphics::CColorDrawer> root{Graphics::kWhite};
    root.SetSize({420, 170});
    // The adapter works on root by reference and is declared after it, so it is destroyed first.
    GUI::CLightWidgetAdapter adapter(root);
    adapter.Create(host.GetWidget());

    CCaptureParam gain(MakeParamInfo({.name = "Gain", .min = -40, .max = 40, .defaultValue = 0, .unit = "dB"}));
    gain.SetValue(10);
    CCaptureParam mode(MakeParamInfo({.type = kIntegerParam, .min = 0, .max = 3}));
    mode.SetValue(2);
    CCaptureParam on(MakeParamInfo({.type = kBooleanParam}));
    on.SetValue(1);

    // A knob of 64 frames, from blue at the bottom of its range to red at the top.
    auto knob = std::make_unique<CGUIImageParamKnob>(gain);
    knob->GetGraphics().SetImagesCount(64);
    const auto strip = MakeStrip({40, 40}, 64);
    // Each state gets the same strip, so the knob looks alike whether it is hovered, pushed or
    // disabled.
    for (int state = 0; state < PushableWidget::kStatesCount; ++state)
        knob->GetGraphics().SetStateImage(state, *strip, nullptr);
    // No SetSize follows for the knob, so its size has to come from the pictures, which must be
    // set by now.
    knob->GetGraphics().UpdateSize();
    knob->SetPosition({10, 10});
    root.AddChild(std::move(knob));

    auto slider = std::make_unique<CSkinLinearParamSlider>(gain);
    slider->SetHorizontal(true);
    CMultiBitmapLinearDrawer& track = slider->GetGraphics().GetTrack();
    const auto empty = MakeFilled({150, 12}, {220, 220, 220});
    const auto full = MakeFilled({150, 12}, {0, 120, 0});
    // The same pair of pictures goes into all four slots, so the track looks alike whichever slot
    // is drawn.
    for (int slot = 0; slot < 4; ++slot) {
        track.GetTrackCatalog().SetImage(slot, *empty);
        track.GetSelectedCatalog().SetImage(slot, *full);
    }
    track.UpdateSize();
    // The size is computed from the graphics, so this has to come after the pictures are set and
    // the track is updated.
    slider->SetSize(slider->GetGraphics().ComputeLinearSliderMinSize());
    slider->SetPosition({60, 24});
    root.AddChild(std::move(slider));

    auto text = std::make_unique<CGUIParamTextControl>(gain, false);
    text->SetPosition({220, 22});
    root.AddChild(std::move(text));

    CCaptureCurve curve;
    curve.GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({.min = -1, .max = 1, .defaultValue = 0}));
    curve.GetMutableInfo().GetMutableYInfo().CopyFrom(MakeParamInfo({}));
    const CWave wave;
    curve.SetValue(wave);
    auto grid = std::make_unique<CGUICurveGridViewer>(curve);
    grid->GetGraphics().SetColor({180, 180, 180});
    grid->GetGraphics().SetOriginColor({0, 0, 0});
    grid->GetGraphics().SetSubdivisionColor({230, 230, 230});
    grid->GetGraphics().SetXSubdivisionCount(1);
    grid->GetGraphics().SetYSubdivisionCount(1);
    // Nine positions from -1 to 1 lie 0.25 apart.
    grid->GetControl().GetXAxisConfig().SetPositionsCount(9);
    grid->GetControl().GetYAxisConfig().SetPositionsCount(5);
    grid->SetPosition({10, 60});
    grid->SetSize({200, 100});
    root.AddChild(std::move(grid));
    auto graph = std::make_unique<CGUICurveViewer>(curve);
    graph->GetGraphics().SetColor({200, 0, 0});
    graph->GetGraphics().SetAntiAlias(true);
    // This is exactly the grid's rectangle, so that the curve lines up with the grid lines.
    graph->SetPosition({10, 60});
    graph->SetSize({200, 100});
    root.AddChild(std::move(graph));

    const Objects::CParamInfo scaleInfo = MakeParamInfo({.min = 0, .max = 1});
    auto scale = std::make_unique<CGUIColorScaleViewer>(scaleInfo);
    // The scale runs from red to blue, the reverse of the knob's strip.
    scale->GetGraphics().SetLowColor({255, 0, 0});
    scale->GetGraphics().SetHighColor({0, 0, 255});
    scale->SetPosition({220, 60});
    scale->SetSize({190, 20});
    root.AddChild(std::move(scale));

    auto ruler = std::make_unique<CGUIRuler>(gain.GetInfo());
    // On the gain's range, three positions are -40, 0 and 40.
    ruler->GetAxis().SetPositionsCount(3);
    ruler->GetGraphics().SetMargin(30);
    ruler->SetPosition({220, 90});
    ruler->SetSize({190, 20});
    root.AddChild(std::move(ruler));

    // The system controls are locals, not children of root. They are destroyed when main returns,
    // before the parameters and the host declared above them.
    CGUISysParamCheckBox check(on);
    check.Create(host.GetWidget());
    check.SetPosition({10, 180});
    check.SetSize({20, 20});
    CGUISysParamDropDownList list(mode);
    list.Create(host.GetWidget());
    // The order of the entries is the order of the values 0 to 3, so the mode's value 2 belongs to
    // "Mid".
    for (const char* item : {"Off", "Low", "Mid", "High"})
        SendMessageA(list.GetWindowHandle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    list.SetPosition({40, 180});
    // A combo box counts its dropped list in its height, so 120 leaves room for the entries.
    list.SetSize({100, 120});
    list.Invalidate();
    CGUISysParamTextEditBox edit(gain);
    edit.Create(host.GetWidget());
    edit.SetPosition({150, 180});
    edit.SetSize({100, 23});
    PumpMessages();

    // Without a callback the timer arrives as WM_TIMER in the loop below. An argument that is no
    // number reads as 0 and closes the gallery almost at once.
    if (iCount > 1)
        SetTimer(host.GetHandle(), 1, std::atoi(iArguments[1]) * 1000, nullptr);
    MSG message{};
    // IsWindow is asked before each wait, because GetMessageA would block for good once the host
    // is gone if no WM_QUIT was posted. Comparing with 0 also ends the loop on the -1 of an error.
    while (IsWindow(host.GetHandle()) && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == host.GetHandle())
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // root was declared before the parameters and the curve and so outlives them. Its children
    // refer to those objects and must go first.
    root.DeleteChildren();
    return 0;
}
