#pragma once

#include "VireoExt/DXPlugin/DirectShow/ClassFactory.h"

#include <span>

namespace VireoExt::DXPlugin {

/// Registers the classes and the filter with the system, creates each filter to let it register itself, and writes
/// the keys "DXPlugins\{CLSID}" and "MfxSoftSynths\{CLSID}" under HKEY_CLASSES_ROOT through which hosts find DirectX
/// plug-ins and soft synths. A key that cannot be written fails the registration. Any thread; takes no lock.
HRESULT RegisterPlugin(std::span<const DirectShow::SFactoryTemplate> iTemplates);
/// Removes all of it, subkeys included. Any thread; takes no lock.
HRESULT UnregisterPlugin(std::span<const DirectShow::SFactoryTemplate> iTemplates);
/// Every filter's key under "MfxSoftSynths" exists (true when there is no filter). Any thread; takes no lock.
bool IsRegisteredAsDXi(std::span<const DirectShow::SFactoryTemplate> iTemplates);
/// Deletes a key with all its subkeys; the error of the first failure. Any thread; takes no lock.
LSTATUS DeleteRegistryKeyTree(HKEY iParent, const wchar_t* iSubkey);

}  // namespace VireoExt::DXPlugin
