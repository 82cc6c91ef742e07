#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Input.h"
#include "Vireo/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Vireo/GUI/OpenGL/ViewGeometry.h"
#include "Vireo/Graphics/GDI/Handles.h"

#include <windows.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace Vireo::GUI::OpenGL {
namespace {

using enum EAxis;
using Graphics::CColor;
using Testing::CEventCounter;

constexpr C2DSize kViewSize{200, 100};
constexpr CColor kBackground{0, 0, 0};
constexpr CColor kSpotColor{255, 128, 0};

/// One round dot, five pixels wide at any distance.
class CSpot : public C3DObjectBase {
protected:
    void DrawObject() override
    {
        glPointSize(5);
        glBegin(GL_POINTS);
        glColor3ub(255, 128, 0);
        glVertex3f(0, 0, 0);
        glEnd();
    }
};

/// Keeps the pixels of the frame that was last painted. A screenshot of the window does not hold what OpenGL drew.
template <class TWidget>
class TReadBack : public TWidget {
public:
    using TWidget::TWidget;

    CColor GetPixel(const C2DPoint& iPoint)
    {
        Testing::PumpMessages();
        if (iPoint.x >= mSize.width || iPoint.y >= mSize.height)
            return {1, 2, 3};
        const std::uint8_t* pixel = &mPixels[((mSize.height - 1 - iPoint.y) * mSize.width + iPoint.x) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }

private:
    void Render() override
    {
        TWidget::Render();
        mSize = this->GetSize();
        mPixels.assign(static_cast<std::size_t>(mSize.width) * mSize.height * 4, 0);
        glReadPixels(0, 0, mSize.width, mSize.height, GL_RGBA, GL_UNSIGNED_BYTE, mPixels.data());
    }

    C2DSize mSize;
    std::vector<std::uint8_t> mPixels;
};

class View3D : public testing::Test {
protected:
    View3D()
    {
        mView.SetSize(kViewSize);
        mView.SetDefaultTranslation(kZ, -2);
        mView.ResetViewpoint();
        mView.Create(mHost.GetWidget());
    }

    static I3DObject& AddSpot(I3DObject& ioParent, const C3DPoint& iPosition)
    {
        auto spot = std::make_unique<CSpot>();
        I3DObject& added = *spot;
        added.SetPosition(iPosition);
        ioParent.AddChild(std::move(spot));
        return added;
    }

    Testing::CHostWindow mHost;
    TReadBack<CGUI3DObjectViewer> mView{std::make_unique<C3DCompositeObject>()};
    Testing::CMouse mMouse{mHost.GetHandle()};
};

// Two units away, a unit of the scene is 60.4 pixels.
TEST_F(View3D, ShowsItsVisibleObjectsRelativeToTheirParents)
{
    EXPECT_STRNE(mView.GetRenderer(), "");
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    I3DObject& parent = AddSpot(mView.GetRoot(), {1, 0, 0});
    I3DObject& child = AddSpot(parent, {0, 0.5f, 0});
    AddSpot(mView.GetRoot(), {-1, 0, 0});
    EXPECT_EQ(mView.GetPixel({100, 50}), kBackground);
    for (const C2DPoint& point : {C2DPoint{160, 50}, {160, 20}, {40, 50}})
        EXPECT_EQ(mView.GetPixel(point), kSpotColor) << point.x << "," << point.y;

    mView.SetScale(kX, 0.5f);
    EXPECT_EQ(mView.GetPixel({130, 20}), kSpotColor);
    parent.SetVisible(false);
    EXPECT_EQ(mView.GetPixel({130, 20}), kBackground);

    CEventCounter changes(mView.GetRoot().GetChangedEventProvider());
    parent.SetOpacity(0.5f);
    child.SetPosition({});
    EXPECT_EQ(changes.Take(), 0);
}

TEST_F(View3D, TheWheelMovesTheViewpointWithinItsLimits)
{
    AddSpot(mView.GetRoot(), {1, 0, 0});
    mView.SetFocus(true);
    CEventCounter gestures(mView.GetCapture().GetEndCaptureEventProvider());
    mMouse.TurnWheel(4);
    EXPECT_FLOAT_EQ(mView.GetTranslation(kZ), -3.2f);
    EXPECT_EQ(mView.GetPixel({138, 50}), kSpotColor);
    EXPECT_EQ(gestures.Take(), 1);
    {
        const Testing::CHeldKey shift(EModifierKey::kShift);
        mMouse.TurnWheel(-4);
        EXPECT_FLOAT_EQ(mView.GetTranslation(kZ), -3.08f);
    }
    mMouse.TurnWheel(100);
    EXPECT_EQ(mView.GetTranslation(kZ), -10);
    mMouse.TurnWheel(-100);
    EXPECT_EQ(mView.GetTranslation(kZ), 0);
}

TEST_F(View3D, DragsTurnAndMoveTheSceneAndTheRightButtonRestoresIt)
{
    AddSpot(mView.GetRoot(), {0, 0, 0.5f});
    mMouse.Press({100, 50});
    EXPECT_TRUE(mView.GetCapture().IsCaptured());
    mMouse.MoveTo({199, 50});
    mMouse.Release();
    EXPECT_FALSE(mView.GetCapture().IsCaptured());
    EXPECT_NEAR(mView.GetRotation(kY), -84.3, 0.1);
    EXPECT_EQ(mView.GetPixel({131, 50}), kSpotColor) << "the near side follows the mouse";

    CEventCounter resets(mView.GetTranslationChangedEventProvider(kX));
    mMouse.Click({10, 10}, EMouseButton::kRight);
    EXPECT_EQ(resets.Take(), 1);
    EXPECT_EQ(mView.GetPixel({100, 50}), kSpotColor);

    AddSpot(mView.GetRoot(), {});
    const Testing::CHeldKey control(EModifierKey::kControl);
    mMouse.Drag({20, 60}, {70, 40});
    EXPECT_EQ(mView.GetPixel({150, 30}), kSpotColor);
}

TEST_F(View3D, APlainWidgetShowsAPyramidAndACube)
{
    mView.Destroy();
    TReadBack<COpenGLWidget> plain;
    plain.SetSize(kViewSize);
    plain.SetTranslation(kZ, -6);
    ASSERT_TRUE(plain.Create(mHost.GetWidget()));
    EXPECT_NE(plain.GetPixel({68, 55}), kBackground);
    EXPECT_EQ(plain.GetPixel({145, 60}), (CColor{255, 0, 0}));
}

TEST_F(View3D, WithoutAContextTheWindowStaysAndDrawsNoScene)
{
    // A window takes only one pixel format, so giving it an unsuitable one first makes the widget's attempts fail.
    struct CSpoiledView : COpenGLWidget {
        void ProcessNativeEvent(INativeEvent& ioEvent) override
        {
            if (ioEvent.GetMessageId() == WM_CREATE) {
                const Graphics::COwnedDC device(GetDC(GetWindowHandle()));
                const PIXELFORMATDESCRIPTOR format{};
                EXPECT_TRUE(SetPixelFormat(device.get(), 1, &format));
            }
            COpenGLWidget::ProcessNativeEvent(ioEvent);
        }
        void DrawScene() override { ADD_FAILURE(); }
    } view;

    mView.Destroy();
    view.SetSize(kViewSize);
    ASSERT_TRUE(view.Create(mHost.GetWidget()));
    mMouse.Drag({100, 50}, {120, 50});
    EXPECT_FALSE(view.MakeCurrent());
    EXPECT_STREQ(view.GetVendor(), "");
    EXPECT_LT(view.GetRotation(kY), 0);
}

// Views of one thread may draw through one context: each paints with its own size and leaves nothing to the next.
TEST_F(View3D, ViewsOfOneWindowDrawEachAtItsOwnSizeWhicheverPaintedLast)
{
    TReadBack<CGUI3DObjectViewer> square{std::make_unique<C3DCompositeObject>()};
    square.SetSize({200, 200});
    square.SetPosition({0, 100});
    square.SetDefaultTranslation(kZ, -2);
    square.ResetViewpoint();
    square.Create(mHost.GetWidget());
    AddSpot(mView.GetRoot(), {1, 0, 0});
    AddSpot(square.GetRoot(), {0.5f, 0, 0});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(mView.GetPixel({160, 50}), kSpotColor) << round;
        EXPECT_EQ(mView.GetPixel({100, 50}), kBackground) << round;
        // Twice the height at the same distance: a unit is twice as many pixels.
        EXPECT_EQ(square.GetPixel({160, 100}), kSpotColor) << round;
        EXPECT_EQ(square.GetPixel({100, 100}), kBackground) << round;
        mView.SetScale(kY, 1.0f + round);
        square.SetScale(kY, 1.0f + round);
    }
}

// A view whose drawing fails half way, inside a primitive and with its own state set, spoils no other view's paint.
TEST_F(View3D, AViewWhosePaintThrowsLeavesTheOtherViewsDrawingAsBefore)
{
    class CFailing : public C3DObjectBase {
    protected:
        void DrawObject() override
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 1, 1);
            glBegin(GL_POINTS);
            glColor3ub(0, 0, 255);
            throw std::runtime_error("cannot draw");
        }
    };
    TReadBack<CGUI3DObjectViewer> failing{std::make_unique<C3DCompositeObject>()};
    failing.SetSize({50, 50});
    failing.SetPosition({0, 100});
    failing.Create(mHost.GetWidget());
    failing.GetRoot().AddChild(std::make_unique<CFailing>());
    I3DObject& spot = AddSpot(mView.GetRoot(), {});
    for (int round = 0; round < 4; ++round) {
        failing.Invalidate();
        failing.GetPixel({0, 0});
        const bool right = round % 2 == 0;
        spot.SetPosition({right ? 1.0f : -1.0f, 0, 0});
        EXPECT_EQ(mView.GetPixel({right ? 160 : 40, 50}), kSpotColor) << round;
        EXPECT_EQ(mView.GetPixel({right ? 40 : 160, 50}), kBackground) << round;
    }
}

TEST(ViewGeometry, AnglesRebuildTheirMatrixEvenAtAQuarterTurn)
{
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    for (const C3DPoint& angles :
         {C3DPoint{0.3f, -0.7f, 2.5f}, {1, 2, 3}, {0.4f, kQuarter, 1}, {-2, -kQuarter, 0.5f}}) {
        const Matrix matrix = MatrixFromAngles(angles);
        EXPECT_NEAR(matrix[8], -std::sin(angles.y), 1e-6);
        const Matrix rebuilt = MatrixFromAngles(AnglesFromMatrix(matrix));
        for (std::size_t i = 0; i < matrix.size(); ++i)
            EXPECT_NEAR(rebuilt[i], matrix[i], 1e-5) << angles.y << ", element " << i;
    }
    EXPECT_FALSE(TurnTrackball(kViewSize, {}, {}, {5, 5}, {5, 5}));
}

}  // namespace
}  // namespace Vireo::GUI::OpenGL
