#include "Vireo/GUI/Resources/ResourcesManager.h"

#include <windows.h>

namespace Vireo::GUI {

CResourcesManager& CResourcesManager::GetInstance()
{
    static CResourcesManager instance;
    return instance;
}

std::unique_ptr<ICursor> CResourcesManager::CreateCursor(ECursor iCursor)
{
    const HCURSOR handle = GetCursorHandle(iCursor);
    return handle ? std::make_unique<CCursor>(handle) : nullptr;
}

std::unique_ptr<ICursor> CResourcesManager::LoadCursorFile(const char* iPath)
{
    if (!iPath)
        return nullptr;
    const HANDLE handle = LoadImageA(nullptr, iPath, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE);
    return handle ? std::make_unique<CCursor>(static_cast<HCURSOR>(handle), true) : nullptr;
}

}  // namespace Vireo::GUI
