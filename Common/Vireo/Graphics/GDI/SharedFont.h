#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/Graphics/Font.h"
#include "Vireo/Graphics/GDI/Handles.h"

#include <optional>
#include <unordered_map>

namespace Vireo::Graphics {

/// Lets all equal descriptions share one GDI font. For the GUI thread.
class CFontManager {
public:
    static CFontManager& GetInstance();
    /// Leaves the fonts to the system when the process ends with the module loaded, since another thread, stopped
    /// anywhere, may hold a lock that deleting them takes.
    ~CFontManager();

    HFONT AcquireFont(const IFontDescription& iDescription);
    /// The last release deletes the font, unless the process is ending. An unknown description is ignored.
    void ReleaseFont(const IFontDescription& iDescription);
    Core::CLifetimeWatch Watch() const { return mLifetime.Watch(); }

private:
    struct SEntry {
        TGDIObject<HFONT> handle;
        int users = 0;
    };
    struct SFaceNameHash {
        std::size_t operator()(const CFontDescription& iDescription) const;
    };

    std::unordered_map<CFontDescription, SEntry, SFaceNameHash> mFonts;
    Core::CLifetime mLifetime;
};

/// A font that borrows its handle from a manager.
class CSharedFont : public CFontDescription, public IFont {
public:
    explicit CSharedFont(CFontManager& ioManager = CFontManager::GetInstance());
    explicit CSharedFont(const IFontDescription& iDescription, CFontManager& ioManager = CFontManager::GetInstance());
    CSharedFont(const CSharedFont& iOther) : CSharedFont(iOther, iOther.mManager) {}
    CSharedFont& operator=(const CSharedFont& iOther);
    ~CSharedFont() override;

    std::unique_ptr<IFont> Clone() const override { return std::make_unique<CSharedFont>(*this); }
    HFONT GetHandle() const override;

private:
    void ReleaseHandle() const;

    CFontManager& mManager;
    // At unload, the process's manager may die before a static object that holds a font.
    Core::CLifetimeWatch mManagerLife = mManager.Watch();
    mutable std::optional<CFontDescription> mAcquiredAs;
    mutable HFONT mHandle = nullptr;
};

/// The system's font for controls; clone it to change or to keep it.
const IFont& GetDefaultGUIFont();

}  // namespace Vireo::Graphics
