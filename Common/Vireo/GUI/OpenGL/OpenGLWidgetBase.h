#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Native/Widget.h"

#include <memory>

namespace Vireo::GUI::OpenGL {

/// A child window with an OpenGL context, multisampled where the driver offers that.
/// Where there is no OpenGL at all, the window is there all the same, and black.
class COpenGLWidgetBase : public CWidget {
public:
    COpenGLWidgetBase();
    ~COpenGLWidgetBase() override;

    /// May create the window twice: a driver tells of its better formats only through a context.
    bool Create(IWidget& ioParent) override;

    /// Empty until there has been a context.
    const char* GetVendor() const { return mVendor.GetText(); }
    const char* GetRenderer() const { return mRenderer.GetText(); }
    const char* GetVersion() const { return mVersion.GetText(); }

    /// False without a context. Calls do not nest.
    bool MakeCurrent();
    /// Brings back whatever context was current before, which may be the host's.
    void ReleaseCurrent();

protected:
    /// Both run with the context current: the first after each change of size and before each paint, the second for
    /// each paint. The context may be shared with other views of the thread.
    virtual void SetupView() = 0;
    virtual void Render() = 0;

    void ProcessNativeEvent(INativeEvent& ioEvent) override;
    void Detach() override;

private:
    class CContext;

    void RunWithContext(const std::function<void()>& iWork);
    void Paint();

    std::unique_ptr<CContext> mContext;
    /// 0 leaves the choice to the system.
    int mPixelFormat = 0;
    Core::CCharString mVendor;
    Core::CCharString mRenderer;
    Core::CCharString mVersion;
};

}  // namespace Vireo::GUI::OpenGL
