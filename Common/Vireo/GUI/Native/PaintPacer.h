#pragma once

#include "Vireo/GUI/Interfaces/Types.h"
#include "Vireo/Graphics/GDI/Region.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Vireo::GUI {

/// Paces the paints of one window by what they cost. A paint that takes longer than a frame rests the window three
/// times as long: what is invalidated meanwhile waits for the end of the rest, and is then painted at once, so that
/// painting takes at most about a quarter of the thread and input, timers and posted work go on between paints. What
/// the system itself asks to be painted, as a part uncovered, is never held, but a paint during a rest lengthens it
/// by four times what it took, however short, though never further beyond that paint than four times the rest's
/// longest paint for each window that painted during it. Short paints change nothing otherwise, nor does the first
/// paint, which draws the whole window and makes its offscreen image. Windows that share one rest (SRest) pace each
/// other: the painting of all of them takes about a quarter of the thread. It does nothing until it has a listener. GUI
/// thread.
class CPaintPacer {
public:
    using Clock = std::chrono::steady_clock;
    /// A paint that takes longer rests the window.
    static constexpr Clock::duration kFramePaint = std::chrono::milliseconds(20);
    /// How many times as long as the paint the rest after it lasts.
    static constexpr int kRestPerPaint = 3;
    /// The window's timer that ends a rest: the pacer's address, which neither the window's other timers (numbered by
    /// the addresses of their commands) nor those of a system control (small numbers of its own) can take.
    std::uintptr_t GetTimer() const { return reinterpret_cast<std::uintptr_t>(this); }

    /// After each paint of the window: what it took, whether it was the window's first, and by how much it lengthened
    /// the rest (zero after a short paint). After each invalidation that waits: held.
    struct SEvent {
        HWND window = nullptr;
        Clock::duration paint{};
        Clock::duration rest{};
        bool first = false;
        bool held = false;
    };
    using Listener = std::function<void(const SEvent&)>;
    /// When the rest of the windows that share it ends.
    struct SRest {
        Clock::time_point end;
        /// The longest paint since the rest began, and the windows that painted since: how far beyond the latest
        /// paint the rest may reach.
        Clock::duration longest{};
        std::vector<HWND> painted;
    };

    /// Null stops the pacing; what waits already is still painted when its rest ends. Without a shared rest the
    /// window rests alone.
    void SetListener(Listener iListener, std::shared_ptr<SRest> iRest = nullptr);
    bool IsPacing() const { return static_cast<bool>(mListener); }
    /// Whether something invalidated waits for the rest to end.
    bool IsHolding() const { return !mWaiting.IsEmpty(); }
    /// When the rest under way ends; in the past when there is none.
    Clock::time_point GetRestEnd() const { return mRest->end; }

    /// True when the area waits for the rest to end; the caller invalidates it otherwise.
    bool Hold(HWND iWindow, const C2DRectangle& iArea);
    /// After a paint that began at iStart.
    void Painted(HWND iWindow, Clock::time_point iStart);
    /// At the window's timer: what waited, for the caller to invalidate now; nothing while the rest lasts.
    std::vector<C2DRectangle> EndRest(HWND iWindow);
    /// Drops the rest and what waited, as the window goes.
    void Forget(HWND iWindow);

private:
    void ArmTimer(HWND iWindow, Clock::time_point iNow);

    Listener mListener;
    std::shared_ptr<SRest> mRest = std::make_shared<SRest>();
    Graphics::CSimple2DRegion mWaiting;
    bool mTimerArmed = false;
    bool mPainted = false;
};

}  // namespace Vireo::GUI
