/*
 * Keeps a tree of drawable nodes and passes changes upward: a child's notification runs through
 * its parent's Invalidate, so a hidden node stops it there. Drawing goes the other way, each node
 * shifting the matrix before its own geometry and its visible children.
 */
#include "Vireo/GUI/OpenGL/3DObject.h"

#include <windows.h>

#include <GL/gl.h>

namespace Vireo::GUI::OpenGL {

void C3DObjectBase::SetVisible(bool iVisible)
{
    // Notifies directly, since Invalidate would stay silent about an object that has just been
    // hidden.
    if (std::exchange(mVisible, iVisible) != iVisible)
        mChanged.Notify();
}

void C3DObjectBase::SetOpacity(float iOpacity)
{
    if (std::exchange(mOpacity, iOpacity) != iOpacity)
        Invalidate();
}

void C3DObjectBase::SetPosition(const C3DPoint& iPosition)
{
    mPosition = iPosition;
    mChanged.Notify();
}

void C3DObjectBase::Invalidate() const
{
    if (mVisible)
        mChanged.Notify();
}

void C3DObjectBase::AddChild(std::unique_ptr<I3DObject> iChild)
{
    mChildChanges += iChild->GetChangedEventProvider().Connect([this] { Invalidate(); });
    mChildren.push_back(std::move(iChild));
    mChanged.Notify();
}

void C3DObjectBase::Draw()
{
    // The matrix is kept here: OpenGL's own stack may be as shallow as 32, and a skin can nest deeper.
    GLfloat parentMatrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, parentMatrix);
    glTranslatef(mPosition.x, mPosition.y, mPosition.z);
    DrawObject();
    for (const auto& child : mChildren) {
        if (child->IsVisible())
            child->Draw();
    }
    glLoadMatrixf(parentMatrix);
}

}  // namespace Vireo::GUI::OpenGL
