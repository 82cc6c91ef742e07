#pragma once

#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

#include <optional>

namespace Vireo::GUI {

/// A light widget with all its children. They go through an offscreen image while it is buffered or translucent.
class CRecursiveGraphics final : public Graphics::I2DGraphics {
public:
    explicit CRecursiveGraphics(ILightWidget& ioWidget) : mWidget(ioWidget) {}

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    /// Whether the widget or any descendant is hit, visible or not.
    bool HitTest(const C2DPoint& iPoint) const override;
    bool IsTransparent() const override { return mWidget.IsTransparent(); }

    C2DSize GetSize() const override { return mWidget.GetSize(); }
    void SetSize(const C2DSize& iSize) override { mWidget.SetSize(iSize); }
    Core::IEventProvider& GetSizeChangedEventProvider() const override;
    Graphics::IInvalidateEventProvider& GetInvalidateEventProvider() const override { return mInvalidated; }

    void SetBuffered(bool iBuffered);
    bool IsBuffered() const { return mBuffered; }
    void DiscardImage() { mImageIsCurrent = false; }
    void NotifyInvalidated(const C2DRectangle& iArea) const { mInvalidated.Notify(iArea); }

private:
    void DrawTree(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion& iRegion) const;
    void UpdateImage(const Graphics::ISimple2DRegion& iRegion) const;

    ILightWidget& mWidget;
    bool mBuffered = false;
    mutable std::optional<Graphics::CDIBBitmap> mImage;
    mutable bool mImageIsCurrent = false;
    mutable Graphics::CInvalidateEventProvider mInvalidated;
};

}  // namespace Vireo::GUI
