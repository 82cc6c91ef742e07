#pragma once

#include "Vireo/GUI/OpenGL/3DObject.h"
#include "Vireo/GUI/OpenGL/OpenGLWidget.h"

namespace Vireo::GUI::OpenGL {

/// Shows a tree of objects, and repaints whenever one of them changes.
class CGUI3DObjectViewer : public COpenGLWidget {
public:
    explicit CGUI3DObjectViewer(std::unique_ptr<I3DObject> iRoot)
        : mRoot(std::move(iRoot)), mRootChanged(mRoot->GetChangedEventProvider().Connect([this] { Invalidate(); }))
    {}

    I3DObject& GetRoot() const { return *mRoot; }

protected:
    void DrawScene() override
    {
        if (mRoot->IsVisible())
            mRoot->Draw();
    }

private:
    const std::unique_ptr<I3DObject> mRoot;
    Core::CConnection mRootChanged;
};

}  // namespace Vireo::GUI::OpenGL
