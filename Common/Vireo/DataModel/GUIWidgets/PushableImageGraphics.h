#pragma once

#include "Vireo/DataModel/GUIWidgets/PushableWidgetState.h"
#include "Vireo/Graphics/Drawers/MultiImageDrawer.h"

namespace Vireo::DataModel::GUIWidgets {

/// One whole picture per pushable state, drawn from the widget's top-left corner.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase {
public:
    /// The state must outlive the graphics.
    explicit CPushableImageWidgetGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& iState);

    void SetStateImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    /// The widest and the highest of the pictures.
    void UpdateSize();

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override
    {
        mDrawer.Draw(ioSurface, iUpdateRegion);
    }
    bool HitTest(const Core::C2DPoint& iPoint) const override { return mDrawer.HitTest(iPoint); }
    bool IsTransparent() const override { return mDrawer.IsTransparent(); }

private:
    void Update();

    const Core::TIConstValue<PushableWidget::EStateValue>& mState;
    Graphics::CMultiImageDrawer mDrawer;
    Core::CConnections mConnections;
};

}  // namespace Vireo::DataModel::GUIWidgets
