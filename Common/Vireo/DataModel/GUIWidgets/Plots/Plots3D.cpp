/*
 * Draws a pair of curves, a height surface and a three-plane grid with immediate-mode OpenGL, so
 * each DrawObject needs a current context. Setters and the change events of the viewers and axes
 * only invalidate; the next DrawObject reads the axes and samples the source again. Sample counts
 * are capped at kMaxPlotSamples, and an axis with fewer than two samples ends the drawing before
 * glBegin. The surface and the grid share the helpers that choose count and step, while the curves
 * use a count of their own.
 */
#include "Vireo/DataModel/GUIWidgets/Plots/Plots3D.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"

#include <windows.h>

#include <GL/gl.h>

#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

namespace {

constexpr float kByteToUnit = 1.0f / 255;

void SetGLColor(const Graphics::CColor& iColor, float iAlpha)
{
    // Colour channels are bytes and OpenGL takes units: 225 becomes about 0.88.
    glColor4f(iColor.red * kByteToUnit, iColor.green * kByteToUnit, iColor.blue * kByteToUnit, iAlpha);
}

/// A count of positions to sample an axis with: its own, else the fallback, within the cap.
int GetSamples(const Controls::IParamViewerConfig& iAxis, int iFallback)
{
    const int count = iAxis.GetPositionsCount();
    // A count of -1 means the axis has none of its own: with a fallback of 128 it gives 128, while
    // a count of 10000 gives 4096. Results below 2 are possible, and callers must reject them
    // before GetStep.
    return std::min(count == -1 ? iFallback : count, kMaxPlotSamples);
}

/// The step between samples, as the zoomed view shows them.
double GetStep(const Controls::IParamViewerConfig& iAxis, int iSamples)
{
    const float zoomed = iAxis.GetZoomedPositionsCount();
    // n positions have n - 1 gaps, so 11 zoomed positions give a step of 0.1. Without a usable
    // zoomed count the samples span the unit range, 128 of them in steps of 1/127; iSamples must
    // be at least 2 here, or this divides by zero.
    return zoomed > 1 ? 1.0 / (zoomed - 1) : 1.0 / (iSamples - 1);
}

}  // namespace

C3DXYZCurves::C3DXYZCurves(const IConstCurve& iX, const IConstCurve& iY) : mX(iX), mY(iY)
{
    // The handlers capture this. mConnections is the last member, so it is destroyed before the
    // viewers.
    for (Controls::CCurveViewer* viewer : {&mX, &mY})
        mConnections += viewer->GetChangedEventProvider().Connect([this] { Invalidate(); });
}

void C3DXYZCurves::SetColor(const Graphics::CColor& iColor)
{
    // The exchange stores the new colour and returns the old one, so setting the same colour again
    // causes no redraw.
    if (std::exchange(mColor, iColor) != iColor)
        Invalidate();
}

void C3DXYZCurves::SetPositionsCount(int iCount)
{
    // Stored as given: the cap applies only when drawing, so GetPositionsCount returns what was
    // set.
    if (std::exchange(mPositionsCount, iCount) != iCount)
        Invalidate();
}

void C3DXYZCurves::DrawObject()
{
    const int n = std::min(mPositionsCount, kMaxPlotSamples);
    // The steps below divide by n - 1.
    if (n <= 1)
        return;
    const Controls::IParamViewerConfig& xAxis = mX.GetXAxisConfig();
    const Controls::IParamViewerConfig& yAxis = mY.GetXAxisConfig();
    const float xMin = xAxis.GetMinPosition(false);
    const float yMin = yAxis.GetMinPosition(false);
    const float xStep = (xAxis.GetMaxPosition(false) - xMin) / static_cast<float>(n - 1);
    const float yStep = (yAxis.GetMaxPosition(false) - yMin) / static_cast<float>(n - 1);
    struct SSample {
        float x, y, z;
    };
    std::vector<SSample> samples;
    samples.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float tx = xMin + xStep * static_cast<float>(i);
        const float ty = yMin + yStep * static_cast<float>(i);
        // Both curves advance by the same sample index over their own ranges. The depth is the
        // mean of the two positions: 0.2 and 0.4 are drawn at 0.3.
        samples.push_back({mX.GetYPosition(tx, false), mY.GetYPosition(ty, false), (tx + ty) / 2});
    }
    const float opacity = GetOpacity();
    glBegin(GL_LINES);
    SetGLColor(mColor, opacity);
    for (int i = 1; i < n; ++i) {
        glVertex3f(samples[i - 1].x, samples[i - 1].y, samples[i - 1].z);
        glVertex3f(samples[i].x, samples[i].y, samples[i].z);
    }
    glEnd();

    // The curtain hangs from the line through both curves' default output positions, which runs
    // along the depth.
    const float bx = mX.GetYAxisConfig().GetDefaultPosition(false);
    const float by = mY.GetYAxisConfig().GetDefaultPosition(false);
    glBegin(GL_QUADS);
    SetGLColor(mColor, opacity * 0.5f);
    for (int i = 1; i < n; ++i) {
        // The corners go round the outline, base to curve and back to base; another order would
        // make the quad cross itself.
        glVertex3f(bx, by, samples[i - 1].z);
        glVertex3f(samples[i - 1].x, samples[i - 1].y, samples[i - 1].z);
        glVertex3f(samples[i].x, samples[i].y, samples[i].z);
        glVertex3f(bx, by, samples[i].z);
    }
    glEnd();
}

C3DColorSurface::C3DColorSurface(const IConstSurface& iSurface) : mViewer(iSurface)
{
    // The gradient starts with the members' colours, so that the setters' comparisons hold from
    // the first call.
    mGradient.SetStartColor(mLow);
    mGradient.SetEndColor(mHigh);
    mConnections += mViewer.GetChangedEventProvider().Connect([this] { Invalidate(); });
}

void C3DColorSurface::SetLowColor(const Graphics::CColor& iColor)
{
    // Drawing reads the gradient, while mLow serves to detect a change, so the two must be set
    // together.
    mGradient.SetStartColor(iColor);
    if (std::exchange(mLow, iColor) != iColor)
        Invalidate();
}

void C3DColorSurface::SetHighColor(const Graphics::CColor& iColor)
{
    mGradient.SetEndColor(iColor);
    if (std::exchange(mHigh, iColor) != iColor)
        Invalidate();
}

void C3DColorSurface::SetDrawStyle(int iStyle)
{
    if (std::exchange(mDrawStyle, iStyle) != iStyle)
        Invalidate();
}

void C3DColorSurface::DrawObject()
{
    constexpr int kDefaultSamples = 128;
    const Controls::IParamViewerConfig& xAxis = mViewer.GetXAxisConfig();
    const Controls::IParamViewerConfig& yAxis = mViewer.GetYAxisConfig();
    const int nx = GetSamples(xAxis, kDefaultSamples);
    const int ny = GetSamples(yAxis, kDefaultSamples);
    // Checked before GetStep, which divides by the count less one; a mesh also needs two samples
    // each way for one quad.
    if (nx < 2 || ny < 2)
        return;
    const float xStep = static_cast<float>(GetStep(xAxis, nx));
    const float yStep = static_cast<float>(GetStep(yAxis, ny));
    const float xMin = xAxis.GetMinPosition(false);
    const float yMin = yAxis.GetMinPosition(false);
    const float opacity = GetOpacity();

    const auto sample = [&](float iX, float iY, float& oHeight, std::array<float, 3>& oColor) {
        oHeight = mViewer.GetZPosition(iX, iY, false);
        // Only the colour is clamped: a height of 1.3 takes the colour of 1 but keeps its place at
        // 1.3. A height that is not finite gets a placeholder colour, and its quads are skipped
        // below.
        const float t = std::isfinite(oHeight) ? std::min(std::max(oHeight, 0.0f), 1.0f) : 0;
        mGradient.GetColorFloat(t, oColor.data());
    };
    const auto vertex = [&](float iX, float iY, float iHeight, const std::array<float, 3>& iColor) {
        glColor4f(iColor[0], iColor[1], iColor[2], opacity);
        glVertex3f(iX, iY, iHeight);
    };

    GLint previousModes[2] = {GL_FILL, GL_FILL};
    // The query fills two values, the front mode and the back mode, which are restored separately
    // at the end. Polygon modes cannot be changed between glBegin and glEnd, so this stays outside
    // the pair.
    glGetIntegerv(GL_POLYGON_MODE, previousModes);
    // Any style other than 0 and 1 is drawn filled.
    const GLenum mode = mDrawStyle == 0 ? GL_POINT : mDrawStyle == 1 ? GL_LINE : GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    glBegin(GL_QUADS);
    // The members hold the samples at x0 and the local vectors those at x1, so each point is
    // sampled once though up to four quads share it.
    mHeights.resize(static_cast<std::size_t>(ny));
    mColors.resize(static_cast<std::size_t>(ny));
    float x0 = xMin;
    for (int j = 0; j < ny; ++j)
        sample(x0, yMin + yStep * static_cast<float>(j), mHeights[j], mColors[j]);
    std::vector<float> heights(static_cast<std::size_t>(ny));
    std::vector<std::array<float, 3>> colors(static_cast<std::size_t>(ny));
    for (int i = 1; i < nx; ++i) {
        const float x1 = xMin + xStep * static_cast<float>(i);
        for (int j = 0; j < ny; ++j)
            sample(x1, yMin + yStep * static_cast<float>(j), heights[j], colors[j]);
        for (int j = 0; j + 1 < ny; ++j) {
            const float y0 = yMin + yStep * static_cast<float>(j);
            const float y1 = y0 + yStep;
            // One corner that is not finite leaves a hole of the quads touching it, and the rest
            // of the mesh is still drawn.
            if (!std::isfinite(mHeights[j]) || !std::isfinite(mHeights[j + 1]) || !std::isfinite(heights[j]) ||
                !std::isfinite(heights[j + 1]))
                continue;
            vertex(x0, y0, mHeights[j], mColors[j]);
            vertex(x1, y0, heights[j], colors[j]);
            vertex(x1, y1, heights[j + 1], colors[j + 1]);
            vertex(x0, y1, mHeights[j + 1], mColors[j + 1]);
        }
        // The column at x1 becomes the left edge of the next strip. Both pairs of buffers have ny
        // entries, so swapping needs no copy, and the old column is overwritten by the next
        // sampling.
        mHeights.swap(heights);
        mColors.swap(colors);
        x0 = x1;
    }
    glEnd();
    glPolygonMode(GL_FRONT, static_cast<GLenum>(previousModes[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(previousModes[1]));
}

C3DGrid::C3DGrid(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY,
                 const Objects::IConstParamInfo& iZ)
    : mAxes{std::make_unique<Controls::CParamViewerConfig>(iX), std::make_unique<Controls::CParamViewerConfig>(iY),
            std::make_unique<Controls::CParamViewerConfig>(iZ)}
{
    for (const auto& axis : mAxes)
        mConnections += axis->GetChangedEventProvider().Connect([this] { Invalidate(); });
}

void C3DGrid::SetColor(const Graphics::CColor& iColor)
{
    if (std::exchange(mColor, iColor) != iColor)
        Invalidate();
}

void C3DGrid::DrawObject()
{
    constexpr int kDefaultLines = 11;
    struct SAxis {
        double min, max, def, step;
    };
    std::array<SAxis, 3> axes;
    for (std::size_t a = 0; a < 3; ++a) {
        const Controls::IParamViewerConfig& axis = *mAxes[a];
        const int n = GetSamples(axis, kDefaultLines);
        if (n <= 1)
            return;
        axes[a] = {axis.GetMinPosition(false), axis.GetMaxPosition(false), axis.GetDefaultPosition(false),
                   GetStep(axis, n)};
        // One unusable axis drops the whole grid, as the lines of each axis are placed at the
        // defaults of the other two. The negated comparison also catches a step that is NaN.
        if (!std::isfinite(axes[a].def) || !(axes[a].step > 0))
            return;
    }
    // The positions of one axis, counted from its default both ways, at most the cap each way.
    const auto positions = [](const SAxis& iAxis) {
        std::vector<double> found;
        const double s = iAxis.step;
        // The quarter step of tolerance keeps a line on the limit despite rounding. With default
        // 0.5, step 0.1 and maximum 1 the bound is 1.025, so 1.0 is kept and 1.1 is not.
        for (double i = 0; i <= kMaxPlotSamples && iAxis.def + i * s < iAxis.max + s / 4; ++i)
            found.push_back(iAxis.def + i * s);
        // Starts at 1, since the loop above has already added the default itself.
        for (double i = 1; i <= kMaxPlotSamples && iAxis.def - i * s > iAxis.min - s / 4; ++i)
            found.push_back(iAxis.def - i * s);
        return found;
    };
    const auto line = [](double x0, double y0, double z0, double x1, double y1, double z1) {
        glVertex3d(x0, y0, z0);
        glVertex3d(x1, y1, z1);
    };
    const SAxis& x = axes[0];
    const SAxis& y = axes[1];
    const SAxis& z = axes[2];
    SetGLColor(mColor, GetOpacity());
    glBegin(GL_LINES);
    for (const double X : positions(x)) {
        // Each position gives two lines, one in each of the two planes that contain its axis.
        line(X, y.min, z.def, X, y.max, z.def);
        line(X, y.def, z.min, X, y.def, z.max);
    }
    for (const double Y : positions(y)) {
        line(x.min, Y, z.def, x.max, Y, z.def);
        line(x.def, Y, z.min, x.def, Y, z.max);
    }
    for (const double Z : positions(z)) {
        line(x.def, y.min, Z, x.def, y.max, Z);
        line(x.min, y.def, Z, x.max, y.def, Z);
    }
    glEnd();
}

}  // namespace Vireo::DataModel::GUIWidgets
