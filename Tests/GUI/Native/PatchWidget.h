/*
 * Supplies a plainly coloured widget whose drawing tests can steer and inspect. The widget hands
 * its public graphics member to the base class, which draws it and asks it about hits and
 * transparency, while each drawing records the area that was requested.
 */
#pragma once

#include "Tests/Support/Canvas.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Native/CustomWidget.h"

namespace Vireo::Testing {

/// Fills its whole size, or only a patch and is then transparent. It never invalidates itself.
class CPatchGraphics : public Graphics::C2DGraphicsBase {
public:
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iRegion) const override
    {
        // Recorded from the requested region, not from what is filled, so tests can see how much a
        // repaint asked for.
        drawn.push_back(GetUpdateBox(iRegion));
        ioSurface.SetFillColor(color);
        ioSurface.FillRectangle(patch.value_or(GetBounds()));
    }
    bool HitTest(const Core::C2DPoint& iPoint) const override { return !patch || patch->Contains(iPoint); }
    bool IsTransparent() const override { return patch.has_value(); }

    // Changing this shows nothing by itself; the test must invalidate the widget or cause a paint.
    Graphics::CColor color;
    std::optional<Core::C2DRectangle> patch;
    mutable std::vector<Core::C2DRectangle> drawn;
};

class CPatchWidget : public GUI::CCustomWidget {
public:
    CPatchWidget(GUI::IWidget& ioParent, const Core::C2DRectangle& iBounds, const Graphics::CColor& iColor,
                 std::optional<Core::C2DRectangle> iPatch = {})
    {
        graphics.color = iColor;
        graphics.patch = iPatch;
        SetPosition(iBounds.GetPosition());
        SetSize(iBounds.GetSize());
        Create(ioParent);
    }
    // The window must go before the graphics member does, since GetGraphics hands out its address.
    ~CPatchWidget() override { DestroySilently(); }

    Graphics::I2DGraphics* GetGraphics() override { return &graphics; }

    CPatchGraphics graphics;
};

}  // namespace Vireo::Testing
