#pragma once

#include "Tests/Product/Stress/StressFixture.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"

#include <shlobj.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Copies of the DLLs in folders of their own, as an installer leaves them, and the user's files around them.
namespace Tools::DXHost::Testing {

/// A folder under this session's temporary folder, made with its parents.
inline std::wstring TemporaryFolder(const std::wstring& iName)
{
    wchar_t base[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, base);
    const std::wstring folder = std::wstring(base) + iName;
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return folder;
}

inline bool CopyFolder(const std::wstring& iFrom, const std::wstring& iTo)
{
    CreateDirectoryW(iTo.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((iFrom + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok &= CopyFolder(iFrom + L"\\" + name, iTo + L"\\" + name);
        else
            ok &= CopyFileW((iFrom + L"\\" + name).c_str(), (iTo + L"\\" + name).c_str(), FALSE) != 0;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return ok;
}

enum class EDataFolder { kComplete, kEmpty, kMissing };

/// Copies a DLL, with its data folder or without, into a folder of its own; the copy's path. A copy in a new folder
/// is a module of its own, which reads the user's preferences again on its first instance.
inline std::wstring InstallCopy(const SProductDll& iDll, const std::wstring& iFolder, EDataFolder iData)
{
    const std::wstring original = DllPath(iDll);
    const std::wstring name(iDll.file, iDll.file + std::char_traits<char>::length(iDll.file) - 4);
    SHCreateDirectoryExW(nullptr, iFolder.c_str(), nullptr);
    const std::wstring copy = iFolder + L"\\" + name + L".dll";
    if (!CopyFileW(original.c_str(), copy.c_str(), FALSE))
        return L"";
    const std::wstring data = iFolder + L"\\" + name + L" data";
    if (iData == EDataFolder::kEmpty)
        CreateDirectoryW(data.c_str(), nullptr);
    else if (iData == EDataFolder::kComplete &&
             !CopyFolder(original.substr(0, original.rfind(L'\\') + 1) + name + L" data", data))
        return L"";
    return copy;
}

/// The user's preferences file of a DLL, whatever its folder.
inline std::wstring GlobalPreferencesPath(const SProductDll& iDll)
{
    wchar_t appData[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData);
    const std::string name(iDll.file, iDll.file + std::char_traits<char>::length(iDll.file) - 4);
    return std::wstring(appData) + L"\\Tarnwell Audio\\" + std::wstring(name.begin(), name.end()) + L"\\global.pref";
}

inline std::optional<std::string> ReadFileBytes(const std::wstring& iPath)
{
    const HANDLE file = CreateFileW(iPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

inline bool WriteFileBytes(const std::wstring& iPath, const std::string& iBytes)
{
    const HANDLE file = CreateFileW(iPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, iBytes.data(), static_cast<DWORD>(iBytes.size()), &written, nullptr) &&
                    written == iBytes.size();
    CloseHandle(file);
    return ok;
}

/// The state as the host's stream and a preset file hold it: the text after the stream's header.
inline std::string StateText(IUnknown* iPlugin)
{
    HRESULT result = E_FAIL;
    const std::vector<std::uint8_t> bytes = SaveStateBytes(iPlugin, result);
    EXPECT_EQ(result, S_OK);
    return bytes.size() > 29 ? std::string(bytes.begin() + 28, bytes.end() - 1) : std::string();
}

/// The value of a parameter after controller 1 on channel 5 went to its top.
inline float ValueAfterControlChange(IUnknown* iPlugin, int iParam)
{
    class CQueue final : public VireoExt::DXPlugin::IMfxDataQueue {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE Add(const void*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetCount(int* oCount) override
        {
            *oCount = 1;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE GetAt(int, void* oRecord) override
        {
            const std::uint8_t record[8] = {0, 0, 0, 0, 0xB4, 0x01, 0x7F, 0};
            std::memcpy(oRecord, record, sizeof record);
            return S_OK;
        }
    } queue;
    namespace DX = VireoExt::DXPlugin;
    using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
    const auto synth = QueryInterfaceOf<DX::IMfxSoftSynth>(iPlugin, DX::kIIDMfxSoftSynth);
    const auto params = QueryInterfaceOf<DX::IMediaParams>(iPlugin, DX::kIIDMediaParams);
    float value = std::numeric_limits<float>::quiet_NaN();
    if (synth && params && synth->ProcessMIDIInput(0, &queue) == S_OK)
        params->GetParam(static_cast<DWORD>(iParam), &value);
    return value;
}

/// Registers copies of the DLLs in place of the originals and rewrites the stereo DLL's preferences; both are put
/// back for the tests that follow.
class CopiedDllTest : public StressTest {
protected:
    void SetUp() override { mPreferences = ReadFileBytes(GlobalPreferencesPath(kStereo)); }
    void TearDown() override
    {
        const std::wstring path = GlobalPreferencesPath(kStereo);
        RemoveDirectoryW(path.c_str());
        if (mPreferences)
            WriteFileBytes(path, *mPreferences);
        else
            DeleteFileW(path.c_str());
        std::string error;
        for (const SProductDll* dll : {&kStereo, &kMono})
            EXPECT_TRUE(RegisterDll(DllPath(*dll), true, error)) << error;
    }

private:
    std::optional<std::string> mPreferences;
};

}  // namespace Tools::DXHost::Testing
