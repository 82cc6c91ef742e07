#pragma once

#include "Vireo/Containers/NamedAttributes.h"
#include "Vireo/Core/MessageLog.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/SkinEngine/Parser/Limits.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Vireo::SkinEngine {

/// What a skin costs the editor, each measure with a bound of its own.
///
/// A cost is charged in one of two ways. Most go through an account (`CSkinBudgetAccount`) of the part of the skin that
/// made them: the skin, a model document, a collection item. The account gives back what it took when its part goes,
/// so that a collection that shrinks makes room for what comes next. What the skin keeps one copy of for all its parts,
/// whichever part asked first, is charged straight to the budget and never given back while the skin lasts: each
/// decoded picture file, each font's glyphs and each font file loaded. The first part to need one pays for all, and
/// the cost stays when that part goes, as the copy stays for the others.
enum class ESkinCost {
    /// The memory of every surface that the editor holds for the skin: the window, buffered and offscreen layers, 3D
    /// views, decoded pictures and masks, and the glyphs of a font size.
    kBytes,
    /// The objects of the model: parameters, formulas, curves, surfaces, strings, links and connections.
    kObjects,
    /// The characters of the texts that the skin holds.
    kCharacters,
    /// The points of recorders, histories and sampled curves.
    kPoints,
    /// Each one an OpenGL context of the system.
    k3DViews,
    kItems,
    kWidgets,
    /// The widgets with a window of their own: edit boxes, 3D views and every widget made a system one (a tooltip's
    /// window costs far less, and counts only as a widget).
    kNativeWindows,
    /// The pixels that the skin's plots, rulers and scales paint at each paint, each label that a ruler can show
    /// counted as the pixels that drawing it costs.
    kPaintPixels,
    /// The operations that the skin's views of formula curves compute at each paint: each view's samples, two a pixel
    /// along its length, times the operations of its formula.
    kFormulaOperations,
    /// The microseconds that building the skin, showing it and closing it take. Nothing charges it by itself: each
    /// widget, window of the system, 3D view, object and item charges what one of them was measured to take, besides
    /// its own count, and gives it back with it.
    kWork,
};
/// How many measures there are: one more than the last.
constexpr std::size_t kSkinCosts = static_cast<std::size_t>(ESkinCost::kWork) + 1;

/// What one skin may cost, whatever its counts: a skin comes from anywhere, and each of many limits kept alone does
/// not bound their product. Everything that the skin makes is charged here before it is allocated or built, by the
/// skin, its model and every collection item in it, however deeply they nest; the bounds are far above any real skin
/// (the factory skin takes a few megabytes and a few hundred objects) and keep a 32-bit host that has its own work to
/// do within about 256 MB and 2 seconds. Past a bound nothing more is taken, and the skin is refused with one error
/// that names the bound and the element. GUI thread only, or the one thread that parses a model document.
class CSkinBudget {
public:
    static constexpr std::int64_t kMaxBytes = std::int64_t{256} << 20;
    /// The share of the bytes that one picture may take once decoded, whatever the size of its widget.
    static constexpr std::int64_t kMaxPictureBytes = kMaxBytes / 4;
    /// Each takes some tens of microseconds to build and as much to link.
    static constexpr std::int64_t kMaxObjects = 10000;
    /// What a formula counts for among the objects: reading it takes as long as building eight others.
    static constexpr std::int64_t kFormulaObjects = 8;
    /// A text is measured and drawn at some megabytes a second.
    static constexpr std::int64_t kMaxCharacters = std::int64_t{4} << 20;
    /// The points of all the recorders, histories and curves of the skin together; each history has a bound of its own
    /// besides (`CRecorder::kMaxHistoryPoints`).
    static constexpr std::int64_t kMaxPoints = std::int64_t{4} << 20;
    static constexpr std::int64_t kMax3DViews = 8;
    /// The items of all the collections of the skin, its MODEL's and its widgets' alike: as many as one collection may
    /// hold. An item of widgets takes some 30 KB and 0.1 ms before its content.
    static constexpr std::int64_t kMaxItems = kMaxItemCount;
    /// What an item of a collection of a model document read on its own takes before its content, charged as a
    /// skin's items are (a skin builds the items of its MODEL's collections as it builds its widgets'): an item of a
    /// MODEL took about 31 KB in 64 bits and 18 KB in 32, run through an emulator here, measured through the editor as
    /// the slope between 2500 and 5000 empty items.
    static constexpr std::int64_t kModelItemBytes = std::int64_t{32} << 10;
    /// A widget takes from a quarter of a millisecond to more than one to build, and as long again to tear down.
    static constexpr std::int64_t kMaxWidgets = 2000;
    /// Each item with an error shows a report of its own, which waits for the user: a thousand would never end.
    static constexpr int kMaxItemReports = 3;
    /// A window of the system takes some milliseconds to make and more to destroy, whatever its size, and edit boxes
    /// take longer the more there are: 200 open and close within about 2 seconds, where the factory skin has none.
    /// Their work (kNativeWindowWork) is what bounds them beside the rest of a skin: 200 take most of kMaxWork.
    static constexpr std::int64_t kMaxNativeWindows = 200;
    /// Plots are painted whole at every change of what they show: about 25 windows of 760 x 420 full of them, which
    /// paint in some tens of milliseconds.
    static constexpr std::int64_t kMaxPaintPixels = std::int64_t{8} << 20;
    /// An operation of a formula takes about a nanosecond here: all of them paint in some tens of milliseconds, where
    /// the factory skin's two views of its response take about three million.
    static constexpr std::int64_t kMaxFormulaOperations = std::int64_t{32} << 20;
    /// In microseconds: what is left of about 2 seconds once the first paint, bounded by its pixels and its operations,
    /// is done.
    static constexpr std::int64_t kMaxWork = 1500000;

    /// The work, in microseconds, of one unit of each counted measure: what it took through the editor to build, show
    /// and close, the larger of 64 and 32 bits, measured as the slope between skins of two counts of it. A widget with
    /// a window of its own is charged as a widget and as a window, a 3D view as all three.
    static constexpr std::int64_t kWidgetWork = 350;
    static constexpr std::int64_t kNativeWindowWork = 6500;
    static constexpr std::int64_t k3DViewWork = 63000;
    static constexpr std::int64_t kObjectWork = 40;
    static constexpr std::int64_t kItemWork = 200;
    /// What the first 3D view takes besides: it loads the system's OpenGL and compiles what views draw with, once for
    /// the skin, which keeps it charged for as long as it lasts.
    static constexpr std::int64_t kFirst3DViewWork = 140000;
    /// The work of one unit of the measure; 0 for those that charge none.
    static std::int64_t GetWorkPerUnit(ESkinCost iCost);

    static std::int64_t GetLimit(ESkinCost iCost);
    /// Width x height x bytes, without overflow; 0 for an empty or negative size.
    static std::int64_t GetSurfaceBytes(int iWidth, int iHeight, int iBytesPerPixel);

    /// Where refusals go while the skin is being built, so that the skin itself fails; null afterwards, when each
    /// caller's own log takes them.
    void SetBuildLog(Core::IMessageLog* ioLog) { mBuildLog = ioLog; }
    /// Whether the skin is being built.
    bool IsBuilding() const { return mBuildLog != nullptr; }
    /// The log that a refusal goes to: the build's while there is one, else that of the change in progress.
    Core::IMessageLog& LogFor(Core::IMessageLog& ioLog) const
    {
        return mBuildLog ? *mBuildLog : mChangeLog ? *mChangeLog : ioLog;
    }
    /// Once the skin shows, a change such as a collection's growth reports what it refuses into one log, once for the
    /// whole change, whatever part of it is refused and however deep. Changes may nest: the outermost one's log takes
    /// the refusal.
    void BeginChange(Core::IMessageLog& ioLog);
    void EndChange();
    /// Whether a change is in progress.
    bool IsChanging() const { return mChanges > 0; }
    /// How many changes are in progress inside each other.
    int GetChangeDepth() const { return mChanges; }

    /// Takes iAmount of the measure for the element, named as a message names it ("IMAGE 'logo'"), and the work that
    /// so many units of it take. Past either bound nothing is taken and the result is false, and the refusal is logged
    /// as an error: while the skin is built, the first one only, since it refuses the skin; once the skin shows, once
    /// for each change that passes a bound and each time outside changes. Refund gives back the work with the units.
    bool Charge(ESkinCost iCost, std::int64_t iAmount, std::string_view iElement, Core::IMessageLog& ioLog);
    void Refund(ESkinCost iCost, std::int64_t iAmount);
    /// Refuses the skin, or the change, for what passes a bound of its own, such as one picture's share: the error is
    /// logged as a refusal of a measure is.
    void Refuse(const Core::CCharString& iError, Core::IMessageLog& ioLog);
    std::int64_t GetCharged(ESkinCost iCost) const { return mCharged[Index(iCost)]; }
    /// Whether anything was refused since the budget was made.
    bool WasExceeded() const { return mExceeded; }
    /// Whether the skin being built is refused already, so that nothing more of it need be built.
    bool IsRefused() const { return mBuildLog && mExceeded; }
    /// The error of a refusal of the measure.
    static Core::CCharString MakeRefusal(ESkinCost iCost, std::string_view iElement);

    /// Where what a change refuses once the skin shows is told, outside the change's own report: the editor shows it in
    /// a box of its own. Without one, as for a model document read alone, nothing is told.
    void SetReporter(std::function<void(CoreUtilities::CMemMessageLog&)> iReporter)
    {
        mReporter = std::move(iReporter);
    }
    /// Tells the refusal through the reporter; false when there is none.
    bool Report(CoreUtilities::CMemMessageLog& ioLog) const
    {
        if (!mReporter)
            return false;
        mReporter(ioLog);
        return true;
    }

    /// Whether an item with errors may still show its report.
    bool TakeItemReport() { return ++mItemReports <= kMaxItemReports; }
    /// The items whose reports were not shown.
    int GetUnshownItemReports() const { return mItemReports > kMaxItemReports ? mItemReports - kMaxItemReports : 0; }

private:
    static constexpr std::size_t Index(ESkinCost iCost) { return static_cast<std::size_t>(iCost); }

    Core::IMessageLog* mBuildLog = nullptr;
    Core::IMessageLog* mChangeLog = nullptr;
    int mChanges = 0;
    bool mChangeRefused = false;
    std::array<std::int64_t, kSkinCosts> mCharged{};
    bool mExceeded = false;
    bool mFirst3DViewCharged = false;
    int mItemReports = 0;
    std::function<void(CoreUtilities::CMemMessageLog&)> mReporter;
};

/// What one part of a skin took from its budget: the skin, a model document, a collection item. It gives everything
/// back when it goes, as an item does when its collection shrinks, unless it is told to leave it charged. This is how
/// an element reaches the budget: its builder's account (`CSkinModelFactory::GetBudget`,
/// `CSkinUIElementsHandler::GetBudget`) charges before the element allocates or builds, and the element fails when
/// the charge does.
class CSkinBudgetAccount {
public:
    explicit CSkinBudgetAccount(std::shared_ptr<CSkinBudget> ioBudget = std::make_shared<CSkinBudget>());
    CSkinBudgetAccount(CSkinBudgetAccount&& ioOther) noexcept;
    CSkinBudgetAccount& operator=(CSkinBudgetAccount&& ioOther) noexcept;
    ~CSkinBudgetAccount();

    /// As CSkinBudget::Charge, kept in this account.
    bool Charge(ESkinCost iCost, std::int64_t iAmount, std::string_view iElement, Core::IMessageLog& ioLog);
    void Refund(ESkinCost iCost, std::int64_t iAmount);
    /// Gives back what this account took.
    void RefundAll();
    /// Leaves what this account took charged for as long as the budget lasts, as for objects that outlive what built
    /// them.
    void Keep() { mCharged = {}; }
    /// Leaves what this account took charged, and starts from nothing on another budget.
    void MoveTo(std::shared_ptr<CSkinBudget> ioBudget);
    /// Adds what another account of the same budget took to this one, which gives it back in its place.
    void TakeOver(CSkinBudgetAccount& ioOther);

    CSkinBudget& GetBudget() const { return *mBudget; }
    const std::shared_ptr<CSkinBudget>& GetSharedBudget() const { return mBudget; }
    std::int64_t GetCharged(ESkinCost iCost) const { return mCharged[static_cast<std::size_t>(iCost)]; }

private:
    std::shared_ptr<CSkinBudget> mBudget;
    std::array<std::int64_t, kSkinCosts> mCharged{};
};

/// An element's name for a message: with its id when it has one ("IMAGE 'logo'").
Core::CCharString NameElement(const char* iElement, const Containers::IConstNamedAttributes& iAttributes);
/// The characters of all the element's attribute values: what it may hold of text.
std::int64_t CountCharacters(const Containers::IConstNamedAttributes& iAttributes);

}  // namespace Vireo::SkinEngine
