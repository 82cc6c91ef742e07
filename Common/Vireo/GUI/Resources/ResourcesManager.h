#pragma once

#include "Vireo/GUI/Resources/Cursor.h"
#include "Vireo/GUI/Resources/CursorFile.h"
#include "Vireo/Graphics/GDI/GraphicResourcesManager.h"

#include <functional>
#include <map>

namespace Vireo::GUI {

/// The resources that all skin windows of the module share.
class CResourcesManager {
public:
    static CResourcesManager& GetInstance();

    /// Null outside the catalogue.
    static std::unique_ptr<ICursor> CreateCursor(ECursor iCursor);
    /// Asked, before the system reads the file, what it is by its header and what loading it costs: the file's size,
    /// which the system maps whole as it reads it, and what the cursor it makes keeps; only the latter for a file whose
    /// cursor is kept already. Whether it may be loaded.
    using CursorFileCheck = std::function<bool(ECursorFile iKind, std::int64_t iCost)>;
    /// Null when the file holds no cursor, is no regular file, or the check refuses it. A file is read once while
    /// its cursor is in use, as a picture is; it is held from before the check until the system has loaded it, so
    /// that the file loaded is the one checked.
    std::unique_ptr<ICursor> LoadCursorFile(const Core::CCharString& iPath, const CursorFileCheck& iCheck);

    Graphics::CGraphicResourcesManager& GetGraphicResourcesManager() { return mGraphicResources; }
    /// Forgets everything, or only what is no longer in use.
    void Clear(bool iAll);

private:
    Graphics::CGraphicResourcesManager mGraphicResources;
    std::map<Core::CCharString, CCursor> mCursors;
};

}  // namespace Vireo::GUI
