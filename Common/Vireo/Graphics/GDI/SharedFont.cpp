/*
 * Caches GDI fonts by description and counts their users, so that equal descriptions get the same
 * handle. A shared font is a description that may change at any time, and it takes a handle only
 * when asked for one. It remembers the description it acquired under, since the release has to
 * find the same cache entry.
 */
#include "Vireo/Graphics/GDI/SharedFont.h"

#include "Vireo/Graphics/GDI/Font.h"
#include "Vireo/System/ProcessEnd.h"

#include <windows.h>
#include <string_view>

namespace Vireo::Graphics {

CFontManager& CFontManager::GetInstance()
{
    static CFontManager instance;
    return instance;
}

CFontManager::~CFontManager()
{
    if (System::IsProcessEnding())
        for (auto& [description, entry] : mFonts)
            static_cast<void>(entry.handle.release());
}

HFONT CFontManager::AcquireFont(const IFontDescription& iDescription)
{
    SEntry& entry = mFonts[CFontDescription(iDescription)];
    // A new entry starts with no users, so only the first one creates the font. If that fails, it
    // is not tried again until all users have released the entry.
    if (entry.users++ == 0)
        entry.handle = CreateFontHandle(iDescription);
    return entry.handle.get();
}

void CFontManager::ReleaseFont(const IFontDescription& iDescription)
{
    const auto found = mFonts.find(CFontDescription(iDescription));
    if (found == mFonts.end() || --found->second.users != 0)
        return;
    // A static font that goes with the process leaves its handle to the system.
    if (System::IsProcessEnding())
        static_cast<void>(found->second.handle.release());
    mFonts.erase(found);
}

// Sizes and styles of one face collide here and are told apart by comparison. "AB" gives 5 * 65 +
// 66 = 391.
std::size_t CFontManager::SFaceNameHash::operator()(const CFontDescription& iDescription) const
{
    std::size_t hash = 0;
    for (const signed char character : std::string_view(iDescription.GetFaceName()))
        hash = 5 * hash + character;
    return hash;
}

CSharedFont::CSharedFont(CFontManager& ioManager) : mManager(ioManager) {}

CSharedFont::CSharedFont(const IFontDescription& iDescription, CFontManager& ioManager)
    : CFontDescription(iDescription), mManager(ioManager)
{}

CSharedFont& CSharedFont::operator=(const CSharedFont& iOther)
{
    // Only the description changes; the manager stays, and the old handle is kept until GetHandle
    // sees the difference.
    Assign(iOther);
    return *this;
}

CSharedFont::~CSharedFont()
{
    ReleaseHandle();
}

HFONT CSharedFont::GetHandle() const
{
    // After a change of description, the old font is released first and may be deleted, so a
    // handle from an earlier call must not be used any more.
    if (!mAcquiredAs || *mAcquiredAs != *this) {
        ReleaseHandle();
        mHandle = mManager.AcquireFont(*this);
        mAcquiredAs.emplace(*this);
    }
    return mHandle;
}

void CSharedFont::ReleaseHandle() const
{
    if (mAcquiredAs && mManagerLife.IsAlive())
        mManager.ReleaseFont(*mAcquiredAs);
    mAcquiredAs.reset();
}

const IFont& GetDefaultGUIFont()
{
    static const CSharedFont font(ReadFontDescription(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    // With this reference, the handle stays in the cache while its clones come and go.
    font.GetHandle();
    return font;
}

}  // namespace Vireo::Graphics
