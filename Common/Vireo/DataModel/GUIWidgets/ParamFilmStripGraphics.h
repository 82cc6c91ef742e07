#pragma once

#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/DataModel/GUIWidgets/PushableWidgetState.h"
#include "Vireo/Graphics/Drawers/MultiFilmStripDrawer.h"

namespace Vireo::DataModel::GUIWidgets {

/// One frame of a film strip: the frame from the parameter's position, the strip from a state value. Shared by
/// knobs, buttons and meters, whose states index the catalog.
template <class TState>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase {
public:
    TParamFilmStripGraphics(Controls::IParamViewer& ioViewer, const Core::TIConstValue<TState>& iState, int iSlots);

    /// At least 1. Sets the viewer's positions count too, and redraws nothing.
    void SetImagesCount(int iCount);
    int GetImagesCount() const { return mImagesCount; }
    void SetStateImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetHorizontalStrip() { mStrip.SetVertical(false); }
    void UpdateSize();
    const Graphics::CMultiFilmStripDrawer& GetStrip() const { return mStrip; }

    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override
    {
        mStrip.Draw(ioSurface, iUpdateRegion);
    }
    bool HitTest(const Core::C2DPoint& iPoint) const override { return mStrip.HitTest(iPoint); }
    bool IsTransparent() const override { return mStrip.IsTransparent(); }

private:
    void Update();

    Controls::IParamViewer& mViewer;
    const Core::TIConstValue<TState>& mState;
    Graphics::CMultiFilmStripDrawer mStrip;
    int mImagesCount = 2;
    Core::CConnections mConnections;
};

using CParamKnobGraphics = TParamFilmStripGraphics<PushableWidget::EStateValue>;
using CGUIImageParamMeterGraphics = TParamFilmStripGraphics<InactiveWidget::EStateValue>;

extern template class TParamFilmStripGraphics<PushableWidget::EStateValue>;
extern template class TParamFilmStripGraphics<InactiveWidget::EStateValue>;

}  // namespace Vireo::DataModel::GUIWidgets
