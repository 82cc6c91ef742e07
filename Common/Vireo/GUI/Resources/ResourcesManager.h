#pragma once

#include "Vireo/GUI/Resources/Cursor.h"
#include "Vireo/Graphics/GDI/GraphicResourcesManager.h"

namespace Vireo::GUI {

/// The resources that all skin windows of the module share.
class CResourcesManager {
public:
    static CResourcesManager& GetInstance();

    /// Null outside the catalogue.
    static std::unique_ptr<ICursor> CreateCursor(ECursor iCursor);
    /// Null when the file holds no cursor.
    static std::unique_ptr<ICursor> LoadCursorFile(const char* iPath);

    Graphics::CGraphicResourcesManager& GetGraphicResourcesManager() { return mGraphicResources; }
    /// Forgets everything, or only what is no longer in use.
    void Clear(bool iAll) { mGraphicResources.Purge(iAll); }

private:
    Graphics::CGraphicResourcesManager mGraphicResources;
};

}  // namespace Vireo::GUI
