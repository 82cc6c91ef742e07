#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Types.h"

#include <cstdint>

namespace Vireo::GUI {

/// The DLL or program that this copy of the toolkit is linked into.
HINSTANCE GetToolkitModule();
/// A name for a window class or property that no other copy of the toolkit uses.
Core::CCharString MakeModuleName(const char* iSuffix);

/// Puts the module's own manifest (resource 2) in force, so that controls and dialogs are the themed ones whatever
/// the host asked for. Without a manifest it does nothing.
class [[nodiscard]] CScopedActivationContext {
public:
    CScopedActivationContext();
    ~CScopedActivationContext();
    CScopedActivationContext(const CScopedActivationContext&) = delete;
    CScopedActivationContext& operator=(const CScopedActivationContext&) = delete;

private:
    std::uintptr_t mCookie = 0;
    bool mActive = false;
};

/// Registers the classes of the common controls that the manifest names. Only the first call does any work.
void InitializeCommonControls();

}  // namespace Vireo::GUI
