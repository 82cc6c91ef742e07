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

std::unique_ptr<ICursor> CResourcesManager::LoadCursorFile(const Core::CCharString& iPath,
                                                           const CursorFileCheck& iCheck)
{
    // What a cursor of the default size keeps once loaded, its colours and mask: measured at about 8 KB a cursor.
    constexpr std::int64_t kCursorOverhead = 16 << 10;
    // A cursor that nothing shows any more is read anew, since its file may have changed since.
    if (const auto kept = mCursors.find(iPath); kept != mCursors.end()) {
        if (kept->second.GetReferenceCount() > 1)
            return iCheck(ECursorFile::kCursor, kCursorOverhead) ? kept->second.Clone() : nullptr;
        mCursors.erase(kept);
    }
    const CHeldFile file(iPath.GetText());
    if (!file.GetSize())
        return nullptr;
    const ECursorFile kind = CheckCursorFile(file);
    if (!iCheck(kind, static_cast<std::int64_t>(*file.GetSize()) + kCursorOverhead) || kind != ECursorFile::kCursor)
        return nullptr;
    const HANDLE handle = LoadImageA(nullptr, iPath.GetText(), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE);
    if (!handle)
        return nullptr;
    const CCursor& cursor = mCursors.emplace(iPath, CCursor(static_cast<HCURSOR>(handle), true)).first->second;
    return cursor.Clone();
}

void CResourcesManager::Clear(bool iAll)
{
    mGraphicResources.Purge(iAll);
    std::erase_if(mCursors, [=](const auto& iEntry) { return iAll || iEntry.second.GetReferenceCount() == 1; });
}

}  // namespace Vireo::GUI
