#pragma once

#include "Vireo/Core/Files.h"
#include "Vireo/Core/Path.h"
#include "Vireo/System/Clock.h"

#include <filesystem>
#include <stdexcept>

namespace Vireo::Testing {

/// A new, empty folder that goes with all its content. Paths are in the framework's form.
class CTempFolder {
public:
    using CCharString = Core::CCharString;

    CTempFolder()
    {
        auto number = System::GetSystemClock().GetCount();
        do
            mFolder = std::filesystem::temp_directory_path() / ("vireo-test-" + std::to_string(number++));
        while (!std::filesystem::create_directory(mFolder));
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    CTempFolder(CTempFolder&&) = delete;

    /// Without a name, the folder itself with its closing backslash.
    CCharString GetPath(const CCharString& iName = {}) const
    {
        CCharString path = Core::FromNativePath(mFolder.string());
        Core::AppendPathComponent(path, iName);
        return path;
    }

    /// Writes a file, with the folders that its name asks for, and returns its path.
    CCharString Write(const CCharString& iName, std::string_view iContent) const
    {
        const CCharString path = GetPath(iName);
        if (!Core::CreateFolder(Core::GetFolderOfPath(path)) || !Core::WriteWholeFile(path, iContent))
            throw std::runtime_error((CCharString("cannot write ") + path).GetText());
        return path;
    }

private:
    std::filesystem::path mFolder;
};

}  // namespace Vireo::Testing
