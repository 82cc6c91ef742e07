/*
 * Runs code under the toolkit module's own activation context, so that the libraries it loads
 * follow the manifest in that module and not the host's. The context is created once and shared by
 * the scopes; the common controls are loaded within such a scope.
 */
#include "Vireo/GUI/Platform/Module.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace Vireo::GUI {

namespace {

class CModuleContext {
public:
    CModuleContext()
    {
        constexpr DWORD kLongestPath = 32768;
        std::wstring path(kLongestPath, L'\0');
        GetModuleFileNameW(GetToolkitModule(), path.data(), kLongestPath);

        ACTCTXW request{sizeof request, ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID, path.c_str()};
        request.lpResourceName = MAKEINTRESOURCEW(2);
        request.hModule = GetToolkitModule();
        mHandle = CreateActCtxW(&request);
    }

    ~CModuleContext()
    {
        if (mHandle != INVALID_HANDLE_VALUE)
            ReleaseActCtx(mHandle);
    }

    bool Activate(ULONG_PTR& oCookie) const
    {
        return mHandle != INVALID_HANDLE_VALUE && ActivateActCtx(mHandle, &oCookie);
    }

private:
    HANDLE mHandle;
};

bool LoadCommonControls()
{
    // An import would be bound to the version that the host chose. The library is never freed, because its window
    // classes serve the whole process.
    const CScopedActivationContext context;
    const HMODULE library = LoadLibraryA("comctl32.dll");
    const auto address = reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx"));
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    return address && reinterpret_cast<decltype(&InitCommonControlsEx)>(address)(&classes);
}

}  // namespace

HINSTANCE GetToolkitModule()
{
    MEMORY_BASIC_INFORMATION code{};
    // The allocation that holds this function's own code is the loaded module, and its base is the
    // module handle. That also holds in a DLL, where GetModuleHandle(nullptr) would give the
    // host's executable.
    VirtualQuery(reinterpret_cast<const void*>(&GetToolkitModule), &code, sizeof code);
    return static_cast<HINSTANCE>(code.AllocationBase);
}

Core::CCharString MakeModuleName(const char* iSuffix)
{
    Core::CCharString name;
    // The base address differs between modules loaded in one process, which keeps their names
    // apart.
    name.Format("%p%s", static_cast<void*>(GetToolkitModule()), iSuffix);
    return name;
}

CScopedActivationContext::CScopedActivationContext()
{
    static const CModuleContext context;
    ULONG_PTR cookie = 0;
    mActive = context.Activate(cookie);
    mCookie = cookie;
}

CScopedActivationContext::~CScopedActivationContext()
{
    // Activations form a stack per thread, so scopes must end in reverse order on the thread that
    // began them.
    if (mActive)
        DeactivateActCtx(0, mCookie);
}

void InitializeCommonControls()
{
    [[maybe_unused]] static const bool loaded = LoadCommonControls();
}

}  // namespace Vireo::GUI
