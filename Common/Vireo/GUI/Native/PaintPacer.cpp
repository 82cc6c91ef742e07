#include "Vireo/GUI/Native/PaintPacer.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::GUI {

void CPaintPacer::SetListener(Listener iListener, std::shared_ptr<SRest> iRest)
{
    mListener = std::move(iListener);
    // The rest under way goes on for what waits already.
    const Clock::time_point end = mRest->end;
    mRest = iRest ? std::move(iRest) : std::make_shared<SRest>();
    mRest->end = std::max(mRest->end, end);
}

bool CPaintPacer::Hold(HWND iWindow, const C2DRectangle& iArea)
{
    if (!mListener || !iWindow || iArea.IsEmpty())
        return false;
    const Clock::time_point now = Clock::now();
    if (now >= mRest->end)
        return false;
    if (!mTimerArmed)
        ArmTimer(iWindow, now);
    // Without a timer to end the rest, nothing may wait for it.
    if (!mTimerArmed)
        return false;
    const Graphics::CSimple2DRegion area(iArea);
    CombineRgn(mWaiting.GetHandle(), mWaiting.GetHandle(), area.GetHandle(), RGN_OR);
    mListener({.window = iWindow, .held = true});
    return true;
}

void CPaintPacer::Painted(HWND iWindow, Clock::time_point iStart)
{
    if (!mListener)
        return;
    const Clock::time_point end = Clock::now();
    const Clock::duration paint = end - iStart;
    Clock::duration rest{};
    const bool first = !std::exchange(mPainted, true);
    Clock::time_point& restEnd = mRest->end;
    // A paint during a rest, which the system asked for or which another window of the rest made, counts as much as a
    // long one: the windows that share the rest paint together at most a quarter of the time.
    if (!first && (paint > kFramePaint || iStart < restEnd)) {
        const Clock::time_point before = std::max(restEnd, end);
        std::vector<HWND>& painted = mRest->painted;
        if (iStart >= restEnd) {
            mRest->longest = {};
            painted.clear();
        }
        mRest->longest = std::max(mRest->longest, paint);
        if (std::find(painted.begin(), painted.end(), iWindow) == painted.end())
            painted.push_back(iWindow);
        // Paints that the system asks for during a rest are never held, and however many there are, the rest reaches
        // no further beyond the latest paint than the longest paint would take it for each window that painted:
        // what waits is painted soon after they stop.
        const auto reach = (kRestPerPaint + 1) * mRest->longest * static_cast<int>(painted.size());
        restEnd = std::max(restEnd, std::min(std::max(restEnd, iStart) + (kRestPerPaint + 1) * paint, end + reach));
        rest = std::max(restEnd, before) - before;
        // What waited already waits for the new end too.
        if (mTimerArmed)
            ArmTimer(iWindow, end);
    }
    // The listener may stop the pacing.
    const Listener listener = mListener;
    listener({.window = iWindow, .paint = paint, .rest = rest, .first = first});
}

std::vector<C2DRectangle> CPaintPacer::EndRest(HWND iWindow)
{
    KillTimer(iWindow, GetTimer());
    mTimerArmed = false;
    if (const Clock::time_point now = Clock::now(); now < mRest->end) {
        ArmTimer(iWindow, now);
        return {};
    }
    std::vector<C2DRectangle> waiting = mWaiting.GetRectangles();
    mWaiting = Graphics::CSimple2DRegion();
    return waiting;
}

void CPaintPacer::Forget(HWND iWindow)
{
    if (std::exchange(mTimerArmed, false) && iWindow)
        KillTimer(iWindow, GetTimer());
    mWaiting = Graphics::CSimple2DRegion();
    // The other windows of a shared rest keep it.
    if (mRest.use_count() == 1)
        mRest->end = {};
    mPainted = false;
}

void CPaintPacer::ArmTimer(HWND iWindow, Clock::time_point iNow)
{
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(mRest->end - iNow).count();
    mTimerArmed = SetTimer(iWindow, GetTimer(), static_cast<UINT>(std::max<long long>(rest, 1)), nullptr) != 0;
}

}  // namespace Vireo::GUI
