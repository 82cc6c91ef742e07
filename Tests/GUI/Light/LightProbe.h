/*
 * Gives the light widget tests a coloured widget that records its input as text, and a fixture
 * that shows a tree of such widgets in a real window. A probe makes itself the inner target of its
 * own mouse and keyboard handlers, and its overrides append one entry per event to a single
 * string. Tests read that string, and the drawer's draw count, through Take methods that also
 * reset them, so one step can be checked at a time. Probes added through the fixture belong to
 * their parent widget.
 */
#pragma once

#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Input.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Vireo::GUI {

inline constexpr Graphics::CColor kProbeRed{255, 0, 0};
inline constexpr Graphics::CColor kProbeGreen{0, 255, 0};
inline constexpr Graphics::CColor kProbeBlue{0, 0, 255};

class CCountingDrawer : public Graphics::CColorDrawer {
public:
    using CColorDrawer::CColorDrawer;

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override
    {
        ++mDraws;
        CColorDrawer::Draw(ioSurface, iUpdateRegion);
    }

    int TakeDraws() { return std::exchange(mDraws, 0); }

private:
    // Mutable because Draw is const and still has to count.
    mutable int mDraws = 0;
};

/// A coloured light widget that logs the input it gets, plain moves only when asked.
class CLightProbe : public TLightWidget<CCountingDrawer>, private CMouseTarget, private CKeyboardTarget {
public:
    explicit CLightProbe(const C2DRectangle& iBounds, const Graphics::CColor& iColor = kProbeRed) : TLightWidget(iColor)
    {
        SetPosition(iBounds.GetPosition());
        SetSize(iBounds.GetSize());
        // The target interfaces are private bases, so this conversion compiles only inside the
        // class.
        GetMouseHandler().SetInnerTarget(this);
        GetKeyboardHandler().SetInnerTarget(this);
    }

    std::string TakeLog() { return std::exchange(mLog, {}); }

    /// Runs after each entry of the log, and may delete the probe.
    std::function<void(const std::string&)> onInput;
    bool logMoves = false;

private:
    void OnLeftButtonDown(const IMouseEvent& iEvent) override { Log("down", iEvent); }
    // A cancelled press also arrives as a button up, so it gets its own word in the log.
    void OnLeftButtonUp(const IMouseEvent& iEvent) override { Log(iEvent.IsCancelled() ? "cancel" : "up", iEvent); }
    void OnLeftClick(const IMouseEvent& iEvent) override { Log("click", iEvent); }
    void OnLeftDoubleClick(const IMouseEvent& iEvent) override { Log("double", iEvent); }
    void OnRightButtonDown(const IMouseEvent& iEvent) override { Log("right-down", iEvent); }
    void OnRightClick(const IMouseEvent& iEvent) override { Log("right-click", iEvent); }
    void OnMouseMove(const IMouseEvent& iEvent) override
    {
        if (logMoves)
            Log("move", iEvent);
    }
    void OnMouseDrag(const IMouseEvent& iEvent) override { Log("drag", iEvent); }
    void OnMouseHover(const IMouseEvent& iEvent) override { Log("hover", iEvent); }
    void OnMouseEnter(const IMouseEvent&) override { Log("enter"); }
    void OnMouseLeave(const IEvent&) override { Log("leave"); }
    void OnMouseWheel(const IMouseWheelEvent&) override { Log("wheel"); }
    bool AcceptsKey(const IKeyEvent&) override { return true; }
    void OnKeyDown(const IKeyEvent&) override { Log("key"); }
    void OnFocusGained(const IEvent&) override { Log("focus"); }
    void OnFocusLost(const IEvent&) override { Log("blur"); }

    void Log(const std::string& iName, const IMouseEvent& iEvent)
    {
        Log(iName, "(" + std::to_string(iEvent.GetPosition().x) + "," + std::to_string(iEvent.GetPosition().y) + ")");
    }

    void Log(const std::string& iName, const std::string& iDetail = {})
    {
        // One space separates the entries: a press and a release at 5,6 read "down(5,6) up(5,6)".
        mLog += (mLog.empty() ? "" : " ") + iName + iDetail;
        // Calls a copy, because the callback may delete the probe and onInput with it. Nothing may
        // touch a member after this call.
        if (const auto callback = onInput)
            callback(iName);
    }

    std::string mLog;
};

/// A blue root of 200 by 100 pixels, hosted in a window.
class CLightTreeTest : public testing::Test {
protected:
    CLightTreeTest()
    {
        mAdapter->Create(mHost.GetWidget());
        Testing::PumpMessages();
    }

    static CLightProbe& AddProbe(ILightWidget& ioParent, const C2DRectangle& iBounds,
                                 const Graphics::CColor& iColor = kProbeRed)
    {
        auto probe = std::make_unique<CLightProbe>(iBounds, iColor);
        // Taken before the move below empties the pointer. The reference is good for as long as
        // the parent keeps the child.
        CLightProbe& added = *probe;
        ioParent.AddChild(std::move(probe));
        return added;
    }

    // The order of these members matters: the adapter refers to mRoot and has its window in mHost,
    // so it comes after both and is destroyed before them.
    Testing::CHostWindow mHost;
    CLightProbe mRoot{{0, 0, 200, 100}, kProbeBlue};
    std::unique_ptr<CLightWidgetAdapter> mAdapter = std::make_unique<CLightWidgetAdapter>(mRoot);
    Testing::CMouse mMouse{mHost.GetHandle()};
};

}  // namespace Vireo::GUI
