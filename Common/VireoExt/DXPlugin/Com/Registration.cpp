/*
 * Registers plug-in classes with COM, the filter mapper and the two registry roots in kPluginKeys,
 * and takes them out again. Registration runs DirectShow::RegisterServer first and goes no further
 * if that fails; then each filter registers itself and gets a described key under both roots.
 * Removal takes the opposite order and leaves RegisterServer for last. Nothing is kept between
 * calls except what stands in the registry.
 */
#include "VireoExt/DXPlugin/Com/Registration.h"

#include "VireoExt/DXPlugin/Com/Text.h"

#include <cwchar>
#include <string>

namespace VireoExt::DXPlugin {

using DirectShow::SFactoryTemplate;
using DirectShow::TComPtr;

namespace {

// Each root ends in a backslash so that a class id can be appended directly. The order matters:
// IsRegisteredAsDXi picks the second entry by its index.
constexpr const wchar_t* kPluginKeys[] = {L"DXPlugins\\", L"MfxSoftSynths\\"};

// Opens the key or creates it, then writes three text values, of which only the first gets text;
// the two help values are written empty. The first failure ends the loop, but the key is still
// closed.
LSTATUS WriteDescription(const std::wstring& iPath, const std::string& iName)
{
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CLASSES_ROOT, iPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    const std::pair<const char*, const std::string*> values[] = {
        {"Description", &iName}, {"HelpFilePath", nullptr}, {"HelpFileTopic", nullptr}};
    for (const auto& [name, data] : values) {
        const std::string text = data ? *data : std::string();
        // The size of a REG_SZ value includes the terminating zero: a name of 5 characters is
        // written as 6 bytes.
        status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1));
        if (status != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    return status;
}

/// Lets a filter register or unregister itself through IAMovieSetup; a class that cannot be created is skipped.
void CallMovieSetup(const SFactoryTemplate& iTemplate, bool iRegister)
{
    if (!iTemplate.create)
        return;
    // The factory comes straight from this one template, so the class need not be found through
    // the registry.
    TComPtr<IClassFactory> factory;
    if (FAILED(DirectShow::GetClassObject({&iTemplate, 1}, *iTemplate.clsid, IID_IClassFactory, factory.ReceiveVoid())))
        return;
    TComPtr<IAMovieSetup> setup;
    if (FAILED(factory->CreateInstance(nullptr, IID_IAMovieSetup, setup.ReceiveVoid())) || !setup)
        return;
    // The outcome is not passed on, so RegisterPlugin and UnregisterPlugin return the same result
    // whatever the filter answers here.
    iRegister ? setup->Register() : setup->Unregister();
}

/// Deletes a key of HKEY_CLASSES_ROOT that holds nothing any more; one that other plug-ins use stays.
void DeleteIfEmpty(const wchar_t* iPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, iPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD subkeys = 1, values = 1;
    const LSTATUS status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                            nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    // RegDeleteKeyW refuses a key that has subkeys, so a subkey that appears after the count still
    // keeps the key.
    if (status == ERROR_SUCCESS && subkeys == 0 && values == 0)
        RegDeleteKeyW(HKEY_CLASSES_ROOT, iPath);
}

}  // namespace

HRESULT RegisterPlugin(std::span<const SFactoryTemplate> iTemplates)
{
    HRESULT result = DirectShow::RegisterServer(iTemplates, true);
    if (FAILED(result))
        return result;
    // CoInitialize also succeeds when COM already runs on this thread, and each success needs its
    // CoUninitialize. When it fails because the thread uses another threading model, there must be
    // none.
    const HRESULT started = CoInitialize(nullptr);
    for (const SFactoryTemplate& factoryTemplate : iTemplates) {
        if (!factoryTemplate.setup)
            continue;
        CallMovieSetup(factoryTemplate, true);
        const std::string name = WideToAnsi(factoryTemplate.name);
        for (const wchar_t* root : kPluginKeys) {
            const LSTATUS status = WriteDescription(root + DirectShow::GuidToText(*factoryTemplate.clsid), name);
            // Only the first error is kept, and the loop goes on, so one key that fails does not
            // keep the others from being written.
            if (status != ERROR_SUCCESS && SUCCEEDED(result))
                result = HRESULT_FROM_WIN32(status);
        }
    }
    if (SUCCEEDED(started))
        CoUninitialize();
    return result;
}

HRESULT UnregisterPlugin(std::span<const SFactoryTemplate> iTemplates)
{
    const HRESULT started = CoInitialize(nullptr);
    for (const SFactoryTemplate& factoryTemplate : iTemplates) {
        CallMovieSetup(factoryTemplate, false);
        for (const wchar_t* root : kPluginKeys)
            DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, (root + DirectShow::GuidToText(*factoryTemplate.clsid)).c_str());
    }
    // The roots are cut by their last character, the backslash: "DXPlugins\" with 10 characters
    // becomes "DXPlugins" with 9.
    for (const wchar_t* root : kPluginKeys)
        DeleteIfEmpty(std::wstring(root).substr(0, std::wcslen(root) - 1).c_str());
    if (SUCCEEDED(started))
        CoUninitialize();
    return DirectShow::RegisterServer(iTemplates, false);
}

bool IsRegisteredAsDXi(std::span<const SFactoryTemplate> iTemplates)
{
    for (const SFactoryTemplate& factoryTemplate : iTemplates) {
        if (!factoryTemplate.setup)
            continue;
        HKEY key = nullptr;
        const std::wstring path = kPluginKeys[1] + DirectShow::GuidToText(*factoryTemplate.clsid);
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
    }
    return true;
}

// Works depth first, because RegDeleteKeyW removes only a key without subkeys: the children go by
// recursion, then the key itself.
LSTATUS DeleteRegistryKeyTree(HKEY iParent, const wchar_t* iSubkey)
{
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(iParent, iSubkey, 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_SUCCESS)
        return status;
    for (;;) {
        wchar_t child[257];
        DWORD length = 257;
        // The index stays 0 because every pass deletes the first child and the next one moves up;
        // a rising index would skip children.
        status = RegEnumKeyExW(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS)
            status = DeleteRegistryKeyTree(key, child);
        // Without this return, a child that cannot be deleted would come up at index 0 again and
        // again.
        if (status != ERROR_SUCCESS) {
            RegCloseKey(key);
            return status;
        }
    }
    RegCloseKey(key);
    return RegDeleteKeyW(iParent, iSubkey);
}

}  // namespace VireoExt::DXPlugin
