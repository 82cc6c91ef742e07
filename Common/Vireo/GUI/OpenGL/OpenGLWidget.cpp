/*
 * Turns mouse gestures and setter calls into a translation, a rotation and a scale, and draws a
 * scene through them. A new translation or rotation is stored first, then invalidates the widget
 * and then reaches the listeners, who therefore read the current state. Render picks the values up
 * at the next paint, within the projection that SetupView has laid down before. The mouse target
 * remembers the last pointer position, and each drag event is applied as a step from there.
 */
#include "Vireo/GUI/OpenGL/OpenGLWidget.h"

#include "Vireo/GUI/OpenGL/ViewGeometry.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>

namespace Vireo::GUI::OpenGL {

namespace {

constexpr double kNearPlane = 0.1;
constexpr double kFarPlane = 100;
constexpr float kWheelStep = 0.3f;
constexpr float kFineWheelStep = 0.03f;
constexpr float kFarthestWheelDepth = -10;

float ToRadians(float iDegrees)
{
    return static_cast<float>(iDegrees * kRadiansPerDegree);
}

void DrawPyramid()
{
    // The first corner comes again at the end to close the fan: five corners make four sides. With
    // five, the alternating colours also start and end on green, so the shared corner has one
    // colour on both sides.
    constexpr C3DPoint kBase[] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}};
    glBegin(GL_TRIANGLE_FAN);
    glColor3f(1, 0, 0);
    glVertex3f(0, 1, 0);
    bool green = true;
    for (const C3DPoint& corner : kBase) {
        glColor3f(0, green, !green);
        glVertex3f(corner.x, corner.y, corner.z);
        green = !green;
    }
    glEnd();
}

void DrawCube()
{
    constexpr struct {
        GLfloat color[3];
        GLfloat corners[4][3];
    } kFaces[] = {{{0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
                  {{1, 0.5f, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
                  {{1, 0, 0}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
                  {{1, 1, 0}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
                  {{0, 0, 1}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
                  {{1, 0, 1}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}}};
    glBegin(GL_QUADS);
    for (const auto& face : kFaces) {
        glColor3fv(face.color);
        for (const auto& corner : face.corners)
            glVertex3fv(corner);
    }
    glEnd();
}

}  // namespace

float COpenGLWidget::GetRotation(EAxis iAxis) const
{
    return static_cast<float>(mRotation.value[iAxis] / kRadiansPerDegree);
}

void COpenGLWidget::SetRotation(EAxis iAxis, float iDegrees)
{
    Change(mRotation, iAxis, ToRadians(iDegrees));
}

void COpenGLWidget::SetDefaultRotation(EAxis iAxis, float iDegrees)
{
    mRotation.defaultValue[iAxis] = ToRadians(iDegrees);
}

void COpenGLWidget::SetScale(EAxis iAxis, float iFactor)
{
    if (std::exchange(mScale[iAxis], iFactor) != iFactor)
        Invalidate();
}

void COpenGLWidget::ResetViewpoint()
{
    // The first listener already sees the whole of the new viewpoint.
    mRotation.value = mRotation.defaultValue;
    Replace(mTranslation, mTranslation.defaultValue);
    // The value is already in place, so this is for the events. Passing the current value instead
    // of the default keeps a rotation that a translation listener has just set.
    Replace(mRotation, mRotation.value);
}

void COpenGLWidget::Change(SObservedVector& ioVector, EAxis iAxis, float iValue)
{
    // An equal value ends here, so a listener that sets the same value again does not start
    // another round.
    if (std::exchange(ioVector.value[iAxis], iValue) == iValue)
        return;
    Invalidate();
    ioVector.GetEvent(iAxis).Notify();
}

void COpenGLWidget::Replace(SObservedVector& ioVector, const C3DPoint& iValue)
{
    ioVector.value = iValue;
    Invalidate();
    for (const Core::CEventProvider& event : ioVector.changed)
        event.Notify();
}

void COpenGLWidget::MoveScene(const C2DPoint& iFrom, const C2DPoint& iTo)
{
    // Both pixels are taken to the depth of the scene's origin, so that a point at that depth
    // stays under the pointer. At depth 0 both land on the same point and nothing moves.
    const C3DPoint from = UnprojectToPlane(GetSize(), iFrom, mTranslation.value.z);
    const C3DPoint to = UnprojectToPlane(GetSize(), iTo, mTranslation.value.z);
    for (const EAxis axis : {EAxis::kX, EAxis::kY})
        SetTranslation(axis, GetTranslation(axis) + (to[axis] - from[axis]));
}

void COpenGLWidget::TurnScene(const C2DPoint& iFrom, const C2DPoint& iTo)
{
    if (const auto angles = TurnTrackball(GetSize(), mTranslation.value, mRotation.value, iFrom, iTo))
        Replace(mRotation, *angles);
}

void COpenGLWidget::SetupView()
{
    const C2DSize size = GetSize();
    glViewport(0, 0, size.width, size.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The field of view is the one that ViewGeometry computes with; otherwise a dragged scene
    // would drift from the pointer. A height of 0 is taken as 1 to avoid a division by zero.
    gluPerspective(kFieldOfViewDegrees, static_cast<float>(size.width) / std::max(size.height, 1), kNearPlane,
                   kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glClearDepth(1);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    for (const GLenum feature :
         {GL_DEPTH_TEST, GL_BLEND, GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_MULTISAMPLE_ARB})
        glEnable(feature);
    for (const GLenum hint :
         {GL_PERSPECTIVE_CORRECTION_HINT, GL_LINE_SMOOTH_HINT, GL_POINT_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT})
        glHint(hint, GL_NICEST);
}

void COpenGLWidget::Render()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // A vertex is scaled first, then turned, then moved, as the last matrix applied works first.
    // The turn is thus about the scene's own origin, which TurnTrackball takes as the centre of
    // its ball.
    glTranslatef(mTranslation.value.x, mTranslation.value.y, mTranslation.value.z);
    glMultMatrixf(MatrixFromAngles(mRotation.value).data());
    glScalef(mScale.x, mScale.y, mScale.z);
    DrawScene();
    glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
    glTranslatef(-1.5f, 0, 0);
    DrawPyramid();
    glTranslatef(3, 0, 0);
    DrawCube();
}

// Names CWidget's version, because the override would return this same object as its own target.
COpenGLWidget::CViewpointMouseTarget::CViewpointMouseTarget(COpenGLWidget& ioWidget)
    : CMouseTarget(&ioWidget.CWidget::GetMouseTarget()), mWidget(ioWidget)
{}

void COpenGLWidget::CViewpointMouseTarget::OnLeftButtonDown(const IMouseEvent& iEvent)
{
    mLastPoint = iEvent.GetPosition();
    mDragging = true;
    mWidget.mCapture.BeginCapture();
}

void COpenGLWidget::CViewpointMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
    mDragging = false;
    mWidget.mCapture.EndCapture();
}

void COpenGLWidget::CViewpointMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
    mWidget.mCapture.BeginCapture();
    mWidget.ResetViewpoint();
    mWidget.mCapture.EndCapture();
}

void COpenGLWidget::CViewpointMouseTarget::OnMouseDrag(const IMouseEvent& iEvent)
{
    if (!mDragging)
        return;
    const C2DPoint to = iEvent.GetPosition();
    const C2DPoint from = std::exchange(mLastPoint, to);
    const C2DSize size = mWidget.GetSize();
    // TurnTrackball divides by width - 1 and height - 1.
    if (size.width <= 1 || size.height <= 1)
        return;

    const bool bothButtons = iEvent.IsButtonDown(EMouseButton::kLeft) && iEvent.IsButtonDown(EMouseButton::kRight);
    if (bothButtons || iEvent.IsModifierDown(EModifierKey::kControl))
        mWidget.MoveScene(from, to);
    else
        mWidget.TurnScene(from, to);
}

void COpenGLWidget::CViewpointMouseTarget::OnMouseWheel(const IMouseWheelEvent& iEvent)
{
    mWidget.mCapture.BeginCapture();
    const float step = iEvent.IsModifierDown(EModifierKey::kShift) ? kFineWheelStep : kWheelStep;
    const float depth = mWidget.GetTranslation(EAxis::kZ) - iEvent.GetWheelSteps() * step;
    // From a depth of -5, a wheel step of 1 gives -5.3, or -5.03 with Shift; from -9.9 it stops at
    // -10. SetTranslation itself has no such limits.
    mWidget.SetTranslation(EAxis::kZ, std::clamp(depth, kFarthestWheelDepth, 0.0f));
    mWidget.mCapture.EndCapture();
}

}  // namespace Vireo::GUI::OpenGL
