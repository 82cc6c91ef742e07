#pragma once

#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/GUI/Interfaces/Object.h"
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
/// What a stretched picture takes a pixel of the size it is laid out at: its copy at that size, and as much again
/// while the stretch draws into it. One stretched to 4096 x 4096 peaks at 136 MB through the editor, each one more at
/// 66 MB more.
constexpr int kStretchedBytesPerPixel = 8;
/// The work of stretching a picture to the size that its widget is laid out at, in microseconds for each thousand
/// pixels of that size. The system's smooth stretch is done once at each size; a 1 x 1 picture stretched to 2400 x 2400
/// or 2600 x 2600, against one stretched to 100 x 100, took 0.16 to 0.18 us a pixel in one round and 0.23 in another
/// in 32 bits, which this machine runs through an emulator, and under 0.03 in 64 bits.
constexpr std::int64_t kStretchedWorkPerThousandPixels = 200;
/// What stretching a picture to that size takes of the work, rounded up.
inline std::int64_t GetStretchedWork(const Core::C2DSize& iSize)
{
    return (CSkinBudget::GetSurfaceBytes(iSize.width, iSize.height, 1) * kStretchedWorkPerThousandPixels + 999) / 1000;
}
/// What the skin's window takes a pixel besides its own layer: the system's surface of it and the picture that a host
/// takes of it. Through the editor a window takes about 22 bytes a pixel in all (23 at 1200 x 1000, 20 at 4000 x 2000).
constexpr int kWindowBytesPerPixel = 20;
/// What a 3D view takes a pixel besides its offscreen layer, drawn without a graphics card: 31 to 40 bytes a pixel in
/// all were measured, in 64 and 32 bits, at 300 x 100, 1000 x 1000 and 2000 x 1000.
constexpr int k3DViewBytesPerPixel = 44;
/// What a 3D view takes besides its pixels, whatever its size: each view after the first adds about 2 MB.
constexpr std::int64_t k3DViewContextBytes = 8 << 20;
/// What the system's OpenGL takes when a first view loads it, whatever its size: about 74 MB in 64 bits and 66 MB in 32
/// bits beyond the view's own. It stays loaded for as long as the process, so a skin is charged it once, and keeps it
/// charged whatever becomes of its views.
constexpr std::int64_t kOpenGLBytes = 80 << 20;
/// The largest height or width of a font: a few hundred pixels, beyond what a window of a plug-in shows.
constexpr int kMaxFontPixels = 512;
/// The glyphs of a font that a skin charges, each cached at a byte a pixel of the font's square.
constexpr int kChargedGlyphs = 128;
/// What an item of a collection of widgets takes before its content.
constexpr std::int64_t kItemBytes = 32 << 10;

/// A cost that follows the size that a widget is laid out at: its surfaces, or what it paints at each paint.
struct SSizedCharge {
    ESkinCost cost = ESkinCost::kBytes;
    /// The size it is laid out at.
    std::function<Core::C2DSize()> size;
    /// What it costs at a size.
    std::function<std::int64_t(const Core::C2DSize&)> amount;
    /// The widget whose size and visibility are followed once the skin shows, which is hidden for as long as a growth
    /// does not fit (the skin's window is kept at its last size instead); null for one charged once, when laid out.
    GUI::IObject* widget = nullptr;
    /// Another change that the cost follows, as a plot's count of positions; may be null.
    Core::IEventProvider* changed = nullptr;
    Core::CCharString element;
    /// A 3D view, brought back to its largest size with a warning.
    bool view = false;
};

/// The skin's budget (`CSkinBudget`) with what its UI needs besides: the ids that its UI elements have taken, and the
/// costs that follow the layout. Shared by the skin and every collection item in it. GUI thread only.
class CSkinBuildBudget final : public CSkinBudget, public std::enable_shared_from_this<CSkinBuildBudget> {
public:
    CSkinBuildBudget();
    ~CSkinBuildBudget();

    /// False, with a warning, when another UI element of the skin holds the id: unless it publishes a name of its own,
    /// which the model then refuses, a widget's id clashes with nothing.
    bool TakeId(const Core::CCharString& iId, Core::IMessageLog& ioLog);
    void ReturnId(const Core::CCharString& iId) { mIds.erase(iId); }

    /// A cost of the size that its widget will be laid out at, charged to the account once the skin is laid out (a
    /// share of its parent may stretch it beyond what its attributes say), at once when the skin shows already; and
    /// again at each change of the widget's size or visibility after that, since a relayout may grow it far beyond
    /// what it was. A growth that does not fit hides the widget until it fits again, with a message each time. False
    /// when the first charge fails.
    bool AddSizedCharge(const std::shared_ptr<CSkinBudgetAccount>& ioAccount, SSizedCharge iCharge,
                        Core::IMessageLog& ioLog);
    /// A surface of so many bytes a pixel, as a sized charge of memory. The first 3D view charges the system's OpenGL
    /// besides, at once.
    bool AddSurface(const std::shared_ptr<CSkinBudgetAccount>& ioAccount, std::function<Core::C2DSize()> iSize,
                    int iBytesPerPixel, Core::CCharString iElement, bool iView, Core::IMessageLog& ioLog,
                    GUI::IObject* ioWidget = nullptr);
    /// Charges the costs waiting for the layout; whether all fitted. From now on they follow their widgets, unless
    /// one did not fit: that skin is refused, and what its teardown changes is no growth to report.
    bool ChargeSurfaces(Core::IMessageLog& ioLog);
    /// The window that holds the whole skin. A growth of it that does not fit keeps it at the last size that fitted,
    /// its content clipped, rather than hiding the skin; it follows its content again once that fits.
    void SetSkinWindow(GUI::IObject* ioWindow) { mSkinWindow = ioWindow; }
    /// Whether some costs follow their widgets.
    bool IsFollowing() const { return !mFollowed.empty(); }
    /// Lets the widgets go, before they are torn down: what they took stays charged.
    void StopFollowing() { mFollowed.clear(); }
    /// While the skin shows, the costs of the items that a change of a collection adds wait for the change's layout as
    /// the skin's own wait for its layout, and what the change refuses goes to the log, once. Changes may nest, as
    /// items hold collections.
    void BeginItemsChange(Core::IMessageLog& ioLog) { BeginChange(ioLog); }
    /// The end of a change, once laid out: the accounts whose costs did not fit, once the outermost change ends while
    /// the skin shows (the refusal is logged); nothing otherwise.
    std::vector<const CSkinBudgetAccount*> EndItemsChange();

    /// Charges what decoding the picture file of that size takes, at so many bits a pixel, once for the whole skin
    /// under the key, as the graphic resources keep one copy of each: false, with the refusal, when the picture alone
    /// passes its share of the budget or the skin's memory would.
    bool ChargePicture(const Core::CCharString& iKey, const Core::CCharString& iFile, const Core::C2DSize& iSize,
                       int iBitsPerPixel, const Core::CCharString& iElement, Core::IMessageLog& ioLog);
    /// Charges the glyphs of a font, once for the whole skin under its description, as the system caches them.
    bool ChargeGlyphs(const Core::CCharString& iKey, int iPixels, const Core::CCharString& iElement,
                      Core::IMessageLog& ioLog);

private:
    struct SEntry {
        std::weak_ptr<CSkinBudgetAccount> account;
        SSizedCharge charge;
        std::int64_t charged = 0;
        bool placed = false;
        /// Whether the last growth did not fit.
        bool refused = false;
        /// Whether the budget hid the widget, which it shows again once it fits.
        bool hidden = false;
        /// The size that it was last charged at.
        Core::C2DSize fitted;
        bool busy = false;
        Core::CConnections connections;
    };

    /// Charges the entry at its size now; false, with the refusal, when it grew beyond what fits.
    /// Silent: a growth that does not fit is refused without a word, as one refused already, whose refusal was told.
    bool Recharge(SEntry& ioEntry, Core::IMessageLog& ioLog, bool iSilent = false);
    /// Follows the widget's size and visibility from now on.
    void Follow(const std::shared_ptr<SEntry>& ioEntry);
    void OnWidgetChanged(SEntry& ioEntry);
    /// What a widget gave back may let one hidden for its growth show again.
    void ShowWhatFits();

    std::set<Core::CCharString> mIds;
    std::set<Core::CCharString> mPictures;
    std::set<Core::CCharString> mFonts;
    /// Waiting for the layout.
    std::vector<std::shared_ptr<SEntry>> mPending;
    /// Following their widgets.
    std::vector<std::shared_ptr<SEntry>> mFollowed;
    GUI::IObject* mSkinWindow = nullptr;
    bool mShowingWhatFits = false;
    bool mOpenGLCharged = false;
};

}  // namespace Vireo::SkinEngine
