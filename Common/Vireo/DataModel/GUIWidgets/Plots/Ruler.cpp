#include "Vireo/DataModel/GUIWidgets/Plots/Ruler.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DSize;
using namespace Plotting;

namespace {

/// Two digits in the font: digits are as wide as each other in the fonts of rulers, and a label narrower than two of
/// them is a single digit, which shows as well where the labels are that far apart.
C2DSize MeasureDigits(const Graphics::IFont& iFont)
{
    const Core::TValue<const char*> digit("00");
    Graphics::CTextDrawer measure(digit);
    measure.SetFont(iFont);
    return measure.MeasureText();
}

}  // namespace

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& ioAxis)
    : mAxis(ioAxis),
      mLabelText(mLabelValue),
      mLabel(mLabelText),
      mOnAxisChanged(ioAxis.GetChangedEventProvider().Connect([this] { Invalidate(); }))
{
    mLabel.SetTransparent(true);
    mLabel.SetAutoSize(true, true);
    mDigits = MeasureDigits(mLabel.GetFont());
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
    mDigits = MeasureDigits(iFont);
    Invalidate();
}

int CGUIRulerGraphics::GetNarrowestLabel() const
{
    return std::max(mOrientation == 1 ? mDigits.height : mDigits.width, kNarrowestLabel);
}

int CGUIRulerGraphics::GetMostLabels(int iLength) const
{
    // The default's label, and one on either side beyond what the length holds.
    const int byLength = std::max(iLength, 0) / GetNarrowestLabel() + 3;
    const float counted = mAxis.GetZoomedPositionsCount();
    if (counted == -1 || !(counted + 3 < static_cast<float>(byLength)))
        return byLength;
    return static_cast<int>(counted) + 3;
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

    // A label's place, from the pixel of its position along the axis and the size of its text.
    const auto place = [&](int iPixel, const C2DSize& iText) {
        if (vertical)
            return C2DPoint{size.width - iText.width - 1,
                            size.height - iPixel - mMargin - (mCentered ? iText.height / 2 : 0)};
        return C2DPoint{mMargin + iPixel - (mCentered ? iText.width / 2 : 0), 0};
    };
    struct SLabel {
        int pixel;
        /// What the label covers along the axis, at least kNarrowestLabel.
        int from;
        int to;
    };
    const int narrowest = GetNarrowestLabel();
    const auto label = [&](double iPosition, int iPixel) {
        mLabelValue.SetValue(mAxis.PositionToValue(static_cast<float>(iPosition)));
        const C2DSize text = mLabel.GetSize();
        const C2DPoint point = place(iPixel, text);
        const int from = vertical ? point.y : point.x;
        return std::pair{SLabel{iPixel, from, from + std::max(vertical ? text.height : text.width, narrowest)}, point};
    };
    mLabelsDrawn = 0;
    const auto draw = [&](const C2DPoint& iPoint) {
        ++mLabelsDrawn;
        const Graphics::CSavedDrawState labelState(ioSurface);
        ioSurface.OffsetOrigin(iPoint);
        mLabel.Draw(ioSurface, nullptr);
    };
    const auto [origin, originPoint] = label(D, RoundToPixel(D * L));
    draw(originPoint);
    // Counted steps, not accumulated ones, within -s/2 .. 1 + s/2 and at most as many as the cap on either side. A
    // label that would overlap the last one drawn is left out, so that the labels of a paint are at most the axis's
    // length over their texts' size, whatever the count of positions. Positions nearer to the last label than a text
    // as large needs, or than the one just left out needed, are passed over before their texts are made.
    const auto labels = [&](double iDirection, double iFirst, double iLast) {
        const double first = std::max(1.0, iFirst);
        const double count = std::min(iLast - first, double{kMaxPlotSamples});
        // Along the screen's coordinates, the labels of this direction go towards larger ones.
        const bool increasing = (iDirection > 0) != vertical;
        SLabel last = origin;
        int distance = last.to - last.from;
        for (double i = 0; i <= count; ++i) {
            const double position = D + iDirection * (first + i) * s;
            const int pixel = RoundToPixel(position * L);
            if (std::abs(pixel - last.pixel) < distance)
                continue;
            const auto [next, point] = label(position, pixel);
            if (next.from < last.to && last.from < next.to) {
                distance = std::abs(pixel - last.pixel) + (increasing ? last.to - next.from : next.to - last.from);
                continue;
            }
            draw(point);
            last = next;
            distance = last.to - last.from;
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
