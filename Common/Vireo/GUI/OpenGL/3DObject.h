#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/GUI/OpenGL/3DPoint.h"

#include <memory>
#include <vector>

namespace Vireo::GUI::OpenGL {

/// A node of a scene. GUI thread only.
class I3DObject {
public:
    virtual ~I3DObject() = default;

    virtual void SetVisible(bool iVisible) = 0;
    virtual bool IsVisible() const = 0;
    /// 1 is opaque. It is for the object's own drawing and does not reach its children.
    virtual void SetOpacity(float iOpacity) = 0;
    virtual float GetOpacity() const = 0;
    /// Relative to the parent.
    virtual void SetPosition(const C3DPoint& iPosition) = 0;
    /// Draws the object, visible or not, and its visible children in the current OpenGL context.
    virtual void Draw() = 0;
    virtual void AddChild(std::unique_ptr<I3DObject> iChild) = 0;
    /// Raised when the object or anything visible below it must be drawn again.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
};

class C3DObjectBase : public I3DObject {
public:
    C3DObjectBase() = default;
    C3DObjectBase(C3DObjectBase&&) = delete;

    void SetVisible(bool iVisible) override;
    bool IsVisible() const override { return mVisible; }
    void SetOpacity(float iOpacity) override;
    float GetOpacity() const override { return mOpacity; }
    void SetPosition(const C3DPoint& iPosition) override;
    C3DPoint GetPosition() const { return mPosition; }
    void Draw() override;
    void AddChild(std::unique_ptr<I3DObject> iChild) override;
    Core::IEventProvider& GetChangedEventProvider() const override { return mChanged; }

    /// Has the view repainted, if the object is visible.
    void Invalidate() const;

protected:
    /// The object's own geometry, around its origin.
    virtual void DrawObject() = 0;

private:
    float mOpacity = 1;
    bool mVisible = true;
    C3DPoint mPosition;
    mutable Core::CEventProvider mChanged;
    std::vector<std::unique_ptr<I3DObject>> mChildren;
    Core::CConnections mChildChanges;
};

/// Only a group of children.
class C3DCompositeObject : public C3DObjectBase {
protected:
    void DrawObject() override {}
};

}  // namespace Vireo::GUI::OpenGL
