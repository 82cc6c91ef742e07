#pragma once

#include "Vireo/Graphics/Geometry.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Vireo::SkinEngine {

/// The largest size, position, margin or spacing in pixels that a skin may give: more than a screen shows.
constexpr int kMaxPixels = 16384;
/// The largest width or height of a 3D view.
constexpr int kMax3DViewPixels = 2048;
/// What a window, an offscreen layer or a buffered widget takes a pixel.
constexpr int kSurfaceBytesPerPixel = 4;
/// What a 3D view takes a pixel besides its offscreen layer, drawn without a graphics card, as measured: some eighty
/// bytes in all.
constexpr int k3DViewBytesPerPixel = 72;
/// What the OpenGL context of a 3D view takes, whatever its size.
constexpr std::int64_t k3DViewContextBytes = 8 << 20;
/// The largest height or width of a font: a few hundred pixels, beyond what a window of a plug-in shows.
constexpr int kMaxFontPixels = 512;
/// The glyphs of a font that a skin charges, each cached at a byte a pixel of the font's square.
constexpr int kChargedGlyphs = 128;
/// What an item of a collection of widgets takes before its content.
constexpr std::int64_t kItemBytes = 32 << 10;

/// The skin's budget (`CSkinBudget`) with what its UI needs besides: the ids that its UI elements have taken, and the
/// surfaces that wait for the layout to be charged. Shared by the skin and every collection item in it. GUI thread
/// only.
class CSkinBuildBudget final : public CSkinBudget {
public:
    /// False, with a warning, when another UI element of the skin holds the id: unless it publishes a name of its own,
    /// which the model then refuses, a widget's id clashes with nothing.
    bool TakeId(const Core::CCharString& iId, Core::IMessageLog& ioLog);
    void ReturnId(const Core::CCharString& iId) { mIds.erase(iId); }

    /// A surface of the size that its widget will be laid out at, charged to the account once the skin is laid out
    /// (a share of its parent may stretch it beyond what its attributes say); at once when the skin shows already.
    /// A 3D view laid out beyond its limit is brought back to it with a warning. False when the charge fails.
    bool AddSurface(const std::shared_ptr<CSkinBudgetAccount>& ioAccount, std::function<Core::C2DSize()> iSize,
                    int iBytesPerPixel, Core::CCharString iElement, bool iView, Core::IMessageLog& ioLog);
    /// Charges the surfaces waiting for the layout; whether all fitted. They are forgotten.
    bool ChargeSurfaces(Core::IMessageLog& ioLog);
    /// While the skin shows, the surfaces of the items that a change of a collection adds wait for the change's
    /// layout as the skin's own wait for its layout. Changes may nest, as items hold collections.
    void BeginItemsChange() { ++mChanges; }
    /// The end of a change, once laid out: the accounts whose surfaces did not fit, once the outermost change ends
    /// while the skin shows (the refusal is logged); nothing otherwise.
    std::vector<const CSkinBudgetAccount*> EndItemsChange(Core::IMessageLog& ioLog);

    /// Charges what decoding the picture file of that size takes, at so many bits a pixel, once for the whole skin
    /// under the key, as the graphic resources keep one copy of each: false, with the refusal, when the picture alone
    /// passes its share of the budget or the skin's memory would.
    bool ChargePicture(const Core::CCharString& iKey, const Core::CCharString& iFile, const Core::C2DSize& iSize,
                       int iBitsPerPixel, const Core::CCharString& iElement, Core::IMessageLog& ioLog);
    /// Charges the glyphs of a font, once for the whole skin under its description, as the system caches them.
    bool ChargeGlyphs(const Core::CCharString& iKey, int iPixels, const Core::CCharString& iElement,
                      Core::IMessageLog& ioLog);

private:
    struct SSurface {
        std::weak_ptr<CSkinBudgetAccount> account;
        std::function<Core::C2DSize()> size;
        int bytesPerPixel;
        Core::CCharString element;
        bool view;
    };

    static bool Charge(CSkinBudgetAccount& ioAccount, const SSurface& iSurface, Core::IMessageLog& ioLog);

    std::set<Core::CCharString> mIds;
    std::set<Core::CCharString> mPictures;
    std::set<Core::CCharString> mFonts;
    std::vector<SSurface> mSurfaces;
    int mChanges = 0;
};

}  // namespace Vireo::SkinEngine
