#include "Vireo/GUI/OpenGL/OpenGLWidgetBase.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/Graphics/GDI/Handles.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/wglext.h>

#include <atomic>
#include <cstring>

namespace Vireo::GUI::OpenGL {

namespace {

constexpr PIXELFORMATDESCRIPTOR kPlainFormat{.nSize = sizeof(PIXELFORMATDESCRIPTOR),
                                             .nVersion = 1,
                                             .dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
                                             .iPixelType = PFD_TYPE_RGBA,
                                             .cColorBits = 32,
                                             .cDepthBits = 32};
constexpr int kSampleCounts[] = {4, 2};

const char* ReadDriverText(GLenum iName)
{
    const GLubyte* const text = glGetString(iName);
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// Needs a current context. 0 when there is no such format.
int FindMultisampleFormat()
{
    void* const address = reinterpret_cast<void*>(wglGetProcAddress("wglChoosePixelFormatARB"));
    const auto choosePixelFormat = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(address);
    if (!choosePixelFormat || !std::strstr(ReadDriverText(GL_EXTENSIONS), "GL_ARB_multisample"))
        return 0;

    for (const int samples : kSampleCounts) {
        // clang-format off
        const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, TRUE,
                                  WGL_SUPPORT_OPENGL_ARB, TRUE,
                                  WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
                                  WGL_COLOR_BITS_ARB, 24,
                                  WGL_ALPHA_BITS_ARB, 8,
                                  WGL_DEPTH_BITS_ARB, 16,
                                  WGL_STENCIL_BITS_ARB, 0,
                                  WGL_DOUBLE_BUFFER_ARB, TRUE,
                                  WGL_SAMPLE_BUFFERS_ARB, 1,
                                  WGL_SAMPLES_ARB, samples,
                                  0, 0};
        // clang-format on
        int format = 0;
        UINT count = 0;
        if (choosePixelFormat(wglGetCurrentDC(), attributes, nullptr, 1, &format, &count) && count > 0)
            return format;
    }
    return 0;
}

/// The context that the views of a thread share while their windows have its pixel format. A software OpenGL compiles
/// what a context draws with for each context anew, which takes longer than a small view's first paint: eight views
/// with a context each took about 1.1 s of compiling, through one context about 0.13 s.
struct SSharedContext {
    HGLRC handle = nullptr;
    int format = 0;
    int users = 0;
};
thread_local SSharedContext tSharedContext;

/// Drawing that threw may have left a primitive open, in which the context refuses every call but a few: the next
/// view to draw through it would draw nothing, or into that primitive.
void EndFailedDrawing()
{
    // Outside a primitive this only sets an error, which is cleared with any that the drawing left.
    glEnd();
    for (int kind = 0; kind < 16 && glGetError() != GL_NO_ERROR; ++kind) {
    }
}

}  // namespace

/// The window may share its class with others and so have no device context of its own: one is taken for each use.
class COpenGLWidgetBase::CContext {
public:
    CContext(HWND iWindow, int iPixelFormat) : mWindow(iWindow)
    {
        const Graphics::COwnedDC device(GetDC(iWindow));
        const auto setFormat = [&](int iFormat) {
            return iFormat && SetPixelFormat(device.get(), iFormat, &kPlainFormat);
        };
        if (!setFormat(iPixelFormat) && !setFormat(ChoosePixelFormat(device.get(), &kPlainFormat)))
            return;
        const int format = GetPixelFormat(device.get());
        SSharedContext& shared = tSharedContext;
        if (shared.handle && shared.format == format) {
            mHandle = shared.handle;
        } else {
            mHandle = wglCreateContext(device.get());
            if (!mHandle || shared.handle)
                return;
            shared = {.handle = mHandle, .format = format};
        }
        mShared = true;
        ++shared.users;
    }

    ~CContext()
    {
        ReleaseCurrent();
        if (!mHandle)
            return;
        SSharedContext& shared = tSharedContext;
        if (!mShared) {
            wglDeleteContext(mHandle);
        } else if (--shared.users == 0) {
            wglDeleteContext(mHandle);
            shared = {};
        }
    }

    CContext(const CContext&) = delete;
    CContext& operator=(const CContext&) = delete;

    bool IsValid() const { return mHandle != nullptr; }

    bool MakeCurrent()
    {
        if (!mHandle || mDevice)
            return false;
        mPreviousDevice = wglGetCurrentDC();
        mPreviousHandle = wglGetCurrentContext();
        mDevice.reset(GetDC(mWindow));
        if (wglMakeCurrent(mDevice.get(), mHandle))
            return true;
        ReleaseCurrent();
        return false;
    }

    void ReleaseCurrent()
    {
        if (mDevice)
            wglMakeCurrent(mPreviousDevice, mPreviousHandle);
        mDevice.reset();
    }

private:
    HWND mWindow;
    HGLRC mHandle = nullptr;
    bool mShared = false;
    Graphics::COwnedDC mDevice;
    HDC mPreviousDevice = nullptr;
    HGLRC mPreviousHandle = nullptr;
};

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    DestroySilently();
}

bool COpenGLWidgetBase::Create(IWidget& ioParent)
{
    const auto create = [&] { return CreateChildWindow(ioParent.GetWindowHandle(), {.classStyle = CS_OWNDC}); };
    const auto readTexts = [this] {
        mVendor = ReadDriverText(GL_VENDOR);
        mRenderer = ReadDriverText(GL_RENDERER);
        mVersion = ReadDriverText(GL_VERSION);
    };
    // The format is the driver's answer, the same for every view of the process: finding it takes a window and a
    // context of its own, which cost about as much again as the view.
    static std::atomic<int> sFoundFormat = -1;
    if (const int found = sFoundFormat.load(); found >= 0) {
        mPixelFormat = found;
        if (!create())
            return false;
        RunWithContext(readTexts);
        return true;
    }
    mPixelFormat = 0;
    if (!create())
        return false;

    bool probed = false;
    RunWithContext([&] {
        readTexts();
        mPixelFormat = FindMultisampleFormat();
        probed = true;
    });
    if (probed)
        sFoundFormat = mPixelFormat;
    // A window keeps its first pixel format for life.
    return mPixelFormat == 0 || create();
}

bool COpenGLWidgetBase::MakeCurrent()
{
    return mContext && mContext->MakeCurrent();
}

void COpenGLWidgetBase::ReleaseCurrent()
{
    if (mContext)
        mContext->ReleaseCurrent();
}

void COpenGLWidgetBase::RunWithContext(const std::function<void()>& iWork)
{
    if (!MakeCurrent())
        return;
    const Core::TScopeExit release([this] { ReleaseCurrent(); });
    iWork();
}

void COpenGLWidgetBase::ProcessNativeEvent(INativeEvent& ioEvent)
{
    const unsigned message = ioEvent.GetMessageId();
    if (message == WM_PAINT)
        return Paint();
    if (message == WM_DESTROY)
        mContext.reset();

    const Core::CLifetimeWatch watch = WatchLifetime();
    CWidget::ProcessNativeEvent(ioEvent);
    if (!watch.IsAlive())
        return;
    if (message == WM_CREATE && ioEvent.GetResult() == 0)
        mContext = std::make_unique<CContext>(GetWindowHandle(), mPixelFormat);
    else if (message == WM_SIZE)
        RunWithContext([this] { SetupView(); });
}

void COpenGLWidgetBase::Detach()
{
    mContext.reset();
    CWidget::Detach();
}

void COpenGLWidgetBase::Paint()
{
    const HWND window = GetWindowHandle();
    PAINTSTRUCT paint;
    const HDC device = BeginPaint(window, &paint);
    if (!mContext || !mContext->IsValid())
        FillRect(device, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window, &paint);

    // The context may have drawn another view since: each paint sets up its own, and leaves it as it found it, also
    // when its drawing fails half way.
    RunWithContext([this] {
        SetupView();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        bool drawn = false;
        const Core::TScopeExit restore([&] {
            if (!drawn)
                EndFailedDrawing();
            glPopAttrib();
        });
        Render();
        drawn = true;
        SwapBuffers(wglGetCurrentDC());
    });
}

}  // namespace Vireo::GUI::OpenGL
