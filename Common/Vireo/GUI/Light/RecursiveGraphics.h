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

    /// Whether an area of the widget invalidated since it was last drawn holds iArea, so that the window will repaint
    /// it anyway: a plot invalidated at every tick of a history then costs its way up through its siblings once a
    /// paint, not once a tick.
    bool IsPending(const C2DRectangle& iArea) const;
    /// The widget's area just invalidated up to its window.
    void MarkPending(const C2DRectangle& iArea);
    /// Forgets what was invalidated, as the widget moves, hides or shows, so that the next invalidation goes through.
    void ForgetPending() { mPending = {}; }

private:
    void DrawTree(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion& iRegion) const;
    void UpdateImage(const Graphics::ISimple2DRegion& iRegion) const;

    ILightWidget& mWidget;
    bool mBuffered = false;
    mutable std::optional<Graphics::CDIBBitmap> mImage;
    mutable bool mImageIsCurrent = false;
    /// In the widget's own coordinates; empty once drawn.
    mutable C2DRectangle mPending;
    mutable Graphics::CInvalidateEventProvider mInvalidated;
};

}  // namespace Vireo::GUI
