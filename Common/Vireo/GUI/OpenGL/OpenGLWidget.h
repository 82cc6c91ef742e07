#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/OpenGL/3DPoint.h"
#include "Vireo/GUI/OpenGL/OpenGLWidgetBase.h"

#include <array>

namespace Vireo::GUI::OpenGL {

/// A scene in perspective, from a viewpoint that the user may change: a drag turns it like a trackball, a drag with
/// Control or both buttons moves it, the wheel brings it nearer, and the right button restores the default.
class COpenGLWidget : public COpenGLWidgetBase {
public:
    COpenGLWidget() = default;
    ~COpenGLWidget() override { DestroySilently(); }

    float GetTranslation(EAxis iAxis) const { return mTranslation.value[iAxis]; }
    void SetTranslation(EAxis iAxis, float iDistance) { Change(mTranslation, iAxis, iDistance); }
    void SetDefaultTranslation(EAxis iAxis, float iDistance) { mTranslation.defaultValue[iAxis] = iDistance; }
    Core::IEventProvider& GetTranslationChangedEventProvider(EAxis iAxis) const { return mTranslation.GetEvent(iAxis); }

    float GetRotation(EAxis iAxis) const;
    void SetRotation(EAxis iAxis, float iDegrees);
    void SetDefaultRotation(EAxis iAxis, float iDegrees);
    Core::IEventProvider& GetRotationChangedEventProvider(EAxis iAxis) const { return mRotation.GetEvent(iAxis); }

    float GetScale(EAxis iAxis) const { return mScale[iAxis]; }
    void SetScale(EAxis iAxis, float iFactor);

    /// Back to the default translation and rotation. Raises all six events, changed or not.
    void ResetViewpoint();
    /// Held during each of the user's gestures.
    Core::ICapture& GetCapture() { return mCapture; }

    IMouseTarget& GetMouseTarget() override { return mMouse; }

protected:
    void SetupView() override;
    void Render() override;
    /// Draws within the viewpoint's transformation; by default, a pyramid and a cube.
    virtual void DrawScene();

private:
    struct SObservedVector {
        C3DPoint value;
        C3DPoint defaultValue;
        mutable std::array<Core::CEventProvider, 3> changed;

        Core::CEventProvider& GetEvent(EAxis iAxis) const { return changed[static_cast<int>(iAxis)]; }
    };

    class CViewpointMouseTarget final : public CMouseTarget {
    public:
        explicit CViewpointMouseTarget(COpenGLWidget& ioWidget);

        void OnLeftButtonDown(const IMouseEvent& iEvent) override;
        void OnLeftButtonUp(const IMouseEvent& iEvent) override;
        void OnRightButtonDown(const IMouseEvent& iEvent) override;
        void OnMouseDrag(const IMouseEvent& iEvent) override;
        void OnMouseWheel(const IMouseWheelEvent& iEvent) override;

    private:
        COpenGLWidget& mWidget;
        bool mDragging = false;
        C2DPoint mLastPoint;
    };

    void Change(SObservedVector& ioVector, EAxis iAxis, float iValue);
    void Replace(SObservedVector& ioVector, const C3DPoint& iValue);
    void MoveScene(const C2DPoint& iFrom, const C2DPoint& iTo);
    void TurnScene(const C2DPoint& iFrom, const C2DPoint& iTo);

    SObservedVector mTranslation;
    /// In radians.
    SObservedVector mRotation;
    C3DPoint mScale{1, 1, 1};
    Core::CCapture mCapture;
    CViewpointMouseTarget mMouse{*this};
};

}  // namespace Vireo::GUI::OpenGL
