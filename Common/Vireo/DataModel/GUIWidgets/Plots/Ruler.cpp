#include "Vireo/DataModel/GUIWidgets/Plots/Ruler.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <algorithm>
#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DSize;
using namespace Plotting;

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& ioAxis)
    : mAxis(ioAxis),
      mLabelText(mLabelValue),
      mLabel(mLabelText),
      mOnAxisChanged(ioAxis.GetChangedEventProvider().Connect([this] { Invalidate(); }))
{
    mLabel.SetTransparent(true);
    mLabel.SetAutoSize(true, true);
}

void CGUIRulerGraphics::SetTextColor(const Graphics::CColor& iColor)
{
    if (mLabel.GetTextColor() == iColor)
        return;
    mLabel.SetTextColor(iColor);
    Invalidate();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& iFont)
{
    mLabel.SetFont(iFont);
    mLabel.UpdateAutoSize();
    Invalidate();
}

void CGUIRulerGraphics::FitHeightToText()
{
    mLabel.UpdateAutoSize();
    if (const int height = mLabel.GetSize().height; height != 0)
        SetSize({GetSize().width, height});
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    const bool vertical = mOrientation == 1;
    const int length = vertical ? size.height : size.width;
    const float counted = mAxis.GetZoomedPositionsCount();
    const double n = counted == -1 ? length : counted;
    if (!(n > 1) || size.width < 1 || size.height < 1)
        return;
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.SetTransparent(true);
    mLabelValue.GetMutableInfo().CopyFrom(mAxis.GetParamInfo());
    const double s = 1 / (n - 1);
    const double L = length - 2 * mMargin - 1;
    const double D = mAxis.GetDefaultPosition(false);
    if (!std::isfinite(D))
        return;

    const auto label = [&](double iPosition) {
        mLabelValue.SetValue(mAxis.PositionToValue(static_cast<float>(iPosition)));
        const C2DSize text = mLabel.GetSize();
        C2DPoint point;
        if (vertical) {
            point = {size.width - text.width - 1, size.height - RoundToPixel(iPosition * L) - mMargin};
            if (mCentered)
                point.y -= text.height / 2;
        } else {
            point = {mMargin + RoundToPixel(iPosition * L), 0};
            if (mCentered)
                point.x -= text.width / 2;
        }
        const Graphics::CSavedDrawState labelState(ioSurface);
        ioSurface.OffsetOrigin(point);
        mLabel.Draw(ioSurface, nullptr);
    };
    label(D);
    // Counted steps, not accumulated ones, within -s/2 .. 1 + s/2 and at most as many as the cap on either side. Of
    // positions closer than a pixel only the first gets its label: more would be drawn over it, and could not be read.
    const auto labels = [&](double iDirection, double iFirst, double iLast) {
        const double first = std::max(1.0, iFirst);
        const double count = std::min(iLast - first, double{kMaxPlotSamples});
        int labelled = RoundToPixel(D * L);
        for (double i = 0; i <= count; ++i) {
            const double position = D + iDirection * (first + i) * s;
            if (const int pixel = RoundToPixel(position * L); pixel != labelled) {
                labelled = pixel;
                label(position);
            }
        }
    };
    labels(1, std::ceil((-s / 2 - D) / s), std::floor((1 + s / 2 - D) / s));
    labels(-1, std::ceil((D - 1 - s / 2) / s), std::floor((D + s / 2) / s));
}

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& iInfo) : mAxis(iInfo), mDrawer(mAxis)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

CGUICurveRuler::CGUICurveRuler(const IConstCurve& iCurve, bool iYAxis)
    : mControl(iCurve), mDrawer(iYAxis ? mControl.GetYAxisConfig() : mControl.GetXAxisConfig())
{
    mDrawer.SetOrientation(iYAxis ? 1 : 0);
    ConnectGraphics();
    SetFocusOnClick(false);
}

}  // namespace Vireo::DataModel::GUIWidgets
