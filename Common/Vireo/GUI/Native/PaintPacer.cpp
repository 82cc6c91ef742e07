#include "Vireo/GUI/Native/PaintPacer.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::GUI {

bool CPaintPacer::Hold(HWND iWindow, const C2DRectangle& iArea)
{
    if (!mListener || !iWindow || iArea.IsEmpty())
        return false;
    const Clock::time_point now = Clock::now();
    if (now >= mRestEnd)
        return false;
    if (!mTimerArmed)
        ArmTimer(iWindow, now);
    // Without a timer to end the rest, nothing may wait for it.
    if (!mTimerArmed)
        return false;
    const Graphics::CSimple2DRegion area(iArea);
    CombineRgn(mWaiting.GetHandle(), mWaiting.GetHandle(), area.GetHandle(), RGN_OR);
    mListener({.held = true});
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
    if (paint > kFramePaint && !first) {
        rest = kRestPerPaint * paint;
        mRestEnd = std::max(mRestEnd, end + rest);
        // What waited already waits for the new end too.
        if (mTimerArmed)
            ArmTimer(iWindow, end);
    }
    // The listener may stop the pacing.
    const Listener listener = mListener;
    listener({.paint = paint, .rest = rest});
}

std::vector<C2DRectangle> CPaintPacer::EndRest(HWND iWindow)
{
    KillTimer(iWindow, GetTimer());
    mTimerArmed = false;
    if (const Clock::time_point now = Clock::now(); now < mRestEnd) {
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
    mRestEnd = {};
    mPainted = false;
}

void CPaintPacer::ArmTimer(HWND iWindow, Clock::time_point iNow)
{
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(mRestEnd - iNow).count();
    mTimerArmed = SetTimer(iWindow, GetTimer(), static_cast<UINT>(std::max<long long>(rest, 1)), nullptr) != 0;
}

}  // namespace Vireo::GUI
