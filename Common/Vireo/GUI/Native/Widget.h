#pragma once

#include "Vireo/GUI/Native/PaintPacer.h"
#include "Vireo/GUI/Native/WidgetBase.h"
#include "Vireo/Graphics/Font.h"

namespace Vireo::GUI {

class CWidgetPainter;

/// The base of widgets that create their own child window. A derived class implements Create, and changes the
/// widget's behaviour by supplying graphics and targets. Any target may destroy the window or delete the widget.
class CWidget : public CWidgetBase, public virtual ICreatableWidget {
public:
    ~CWidget() override;

    bool CreateInWindow(IWindow& ioWindow) override;
    bool CreateInLightWidget(ILightWidget& ioParent) override;

    void SetSize(const C2DSize& iSize) override;
    bool IsTransparent() const override;
    /// While the window rests after a long paint, the area waits for the rest to end.
    void InvalidateRect(const C2DRectangle& iArea) override;
    void InvalidateSystemRect(const C2DRectangle& iArea, bool iIncludeChildren) override;
    /// Paces the window's paints by what they cost, and tells the listener of each; null stops that. Off by default.
    /// The windows given one rest pace each other.
    void SetPaintPacing(CPaintPacer::Listener iListener, std::shared_ptr<CPaintPacer::SRest> iRest = nullptr)
    {
        mPacer.SetListener(std::move(iListener), std::move(iRest));
    }
    bool HoldsPaint() const { return mPacer.IsHolding(); }
    void SetDrawBackground(bool iDraw) override { mDrawBackground = iDraw; }
    void SetOffscreenType(EOffscreenType iType) override;

    /// What the client area shows, or null. The widget keeps it at its size, but does not listen to it.
    virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
    virtual IWidgetEventsTarget& GetEventsTarget() { return mNativeEventsTarget; }
    /// With a target of its own, the widget holds the mouse capture from a press to the release.
    virtual IMouseTarget& GetMouseTarget() { return mNativeMouseTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return mNativeKeyboardTarget; }

protected:
    struct SChildWindowOptions {
        bool clipChildren = true;
        bool doubleClicks = false;
        /// Only the first window of a class decides its style.
        unsigned classStyle = 0;
    };

    explicit CWidget(EOffscreenType iOffscreenType = EOffscreenType::kNone);

    /// Both put the new window above its siblings.
    bool CreateChildWindow(HWND iParent, const SChildWindowOptions& iOptions);
    /// For a common control, which starts with the default GUI font. OnCreate is not called.
    bool CreateSystemClassWindow(const char* iClassName, const SWindowStyle& iStyle, HWND iParent);

    /// Sends a message to the widget's window; 0 without one.
    std::intptr_t Send(unsigned iMessage, std::uintptr_t iWParam = 0, std::intptr_t iLParam = 0) const;
    /// The font must live for as long as the control uses it. Null is the default GUI font.
    void SendFont(const Graphics::IFont* iFont) const;
    /// Keeps a clone in ioFont and sends it.
    void ReplaceFont(std::unique_ptr<Graphics::IFont>& ioFont, const Graphics::IFont& iNewFont) const;

    void ProcessNativeEvent(INativeEvent& ioEvent) override;
    void Detach() override;
    /// Where it is false, the mouse goes to the window below. The point is in client coordinates.
    virtual bool AcceptsMouseAt(const C2DPoint& iPoint);

private:
    struct SMouseButton;

    bool FinishCreation();
    void FollowGeometry(INativeEvent& ioEvent);
    bool ProcessPainting(INativeEvent& ioEvent);
    bool PaintBehindControl(INativeEvent& ioEvent);

    bool ProcessMouse(INativeEvent& ioEvent);
    void OnMouseMoved(const IMouseEvent& iEvent);
    void OnMouseLeft(const IEvent& iEvent);
    void OnButtonDown(const SMouseButton& iButton, const IMouseEvent& iEvent);
    void OnButtonUp(const SMouseButton& iButton, const IMouseEvent& iEvent);
    void OnCaptureLost(INativeEvent& ioEvent);
    bool HasOwnMouseTarget() { return &GetMouseTarget() != &mNativeMouseTarget; }

    CNativeMouseTarget mNativeMouseTarget{*this};
    const std::unique_ptr<CWidgetPainter> mPainter;
    CPaintPacer mPacer;
    bool mDrawBackground = false;
    /// In the parent's client area.
    C2DRectangle mLastBounds;
    /// The MK_ flags of the buttons that went down on this widget.
    unsigned mHeldButtons = 0;
    C2DPoint mLastMousePosition;
};

}  // namespace Vireo::GUI
