#pragma once

#include "Vireo/Core/MessageLog.h"
#include "Vireo/Graphics/Geometry.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace Vireo::SkinEngine {

/// The largest size, position, margin or spacing in pixels that a skin may give: more than a screen shows.
constexpr int kMaxPixels = 16384;
/// The largest width or height of a 3D view: drawn without a graphics card, it takes some fifty bytes a pixel.
constexpr int kMax3DViewPixels = 2048;

/// What one skin may still build, shared by the skin and by every collection item in it, however deeply they nest.
/// A few lines of a skin can ask for millions of items or widgets, and each costs memory and time; no real skin comes
/// near these limits (the factory skin builds about a hundred widgets). It also holds the ids that the skin's UI
/// elements have taken. GUI thread only.
class CSkinBuildBudget {
public:
    /// An item costs about 35 KB and 0.1 ms before its content.
    static constexpr int kMaxItems = 2000;
    /// A widget takes from a quarter of a millisecond to more than one to build, and as long again to tear down.
    static constexpr int kMaxWidgets = 2000;
    /// Each item with an error shows a report of its own, which waits for the user: a thousand would never end.
    static constexpr int kMaxItemReports = 3;

    /// Where refusals go while the skin is being built, so that the skin itself fails; null afterwards, when each
    /// caller's own log takes them.
    void SetBuildLog(Core::IMessageLog* ioLog) { mBuildLog = ioLog; }

    /// False beyond the limit; the first refusal is logged as an error.
    bool TakeItem(Core::IMessageLog& ioLog);
    void ReturnItem() { --mItems; }
    bool TakeWidget(Core::IMessageLog& ioLog);
    void ReturnWidgets(int iCount) { mWidgets -= iCount; }
    /// Whether an item with errors may still show its report.
    bool TakeItemReport() { return ++mItemReports <= kMaxItemReports; }
    /// The items whose reports were not shown.
    int GetUnshownItemReports() const { return std::max(mItemReports - kMaxItemReports, 0); }
    /// Whether anything was refused since the budget was made.
    bool WasExceeded() const { return mItemsRefused || mWidgetsRefused; }

    /// False, with the message of a taken identifier, when another UI element of the skin holds the id.
    bool TakeId(const Core::CCharString& iId, Core::IMessageLog& ioLog);
    void ReturnId(const Core::CCharString& iId) { mIds.erase(iId); }

    /// A 3D view built during the skin's build, by the size that the layout gives it and the name that a message gives
    /// it, to be checked once the skin is laid out: a share of its parent may stretch it beyond what its attributes
    /// say.
    void AddView(std::function<Core::C2DSize()> iLaidOutSize, Core::CCharString iName)
    {
        if (mBuildLog)
            mViews.emplace_back(std::move(iLaidOutSize), std::move(iName));
    }
    /// An error for each view laid out beyond its limit; whether there was none. The views are forgotten.
    bool CheckViews(Core::IMessageLog& ioLog);

private:
    bool Take(int& ioTaken, int iLimit, bool& ioRefused, Core::IMessageLog& ioLog, const Core::CCharString& iRefusal);
    Core::IMessageLog& LogFor(Core::IMessageLog& ioLog) const { return mBuildLog ? *mBuildLog : ioLog; }

    Core::IMessageLog* mBuildLog = nullptr;
    int mItems = 0;
    int mWidgets = 0;
    int mItemReports = 0;
    bool mItemsRefused = false;
    bool mWidgetsRefused = false;
    std::set<Core::CCharString> mIds;
    std::vector<std::pair<std::function<Core::C2DSize()>, Core::CCharString>> mViews;
};

}  // namespace Vireo::SkinEngine
