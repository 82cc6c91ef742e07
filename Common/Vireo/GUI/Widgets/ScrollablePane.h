#pragma once

#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Native/Widget.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"

namespace Vireo::GUI::Widgets {

/// Shows one content widget, and scrolls it with scroll bars, the arrow and page keys and the wheel.
class CScrollablePane : public CWidget {
public:
    CScrollablePane();
    ~CScrollablePane() override { DestroySilently(); }

    bool Create(IWidget& ioParent) override;
    /// Borrowed, and null for none. The content's window moves into the pane; the scroll position stays.
    void SetContentWidget(IWidget* ioContent);

    /// The pane scrolls only in the directions asked for. A bar shows while the content overflows.
    void EnableHScrollBar() { Enable(mHorizontal); }
    void EnableVScrollBar() { Enable(mVertical); }
    bool HasHScrollBar() const { return IsShowing(mHorizontal); }
    bool HasVScrollBar() const { return IsShowing(mVertical); }

    /// Pixels in a line, 1 at first.
    void SetHLineStep(int iPixels) { mHorizontal.lineStep = iPixels; }
    void SetVLineStep(int iPixels) { mVertical.lineStep = iPixels; }
    void ScrollHorizontal(int iLines) { ScrollLines(mHorizontal, iLines); }
    void ScrollVertical(int iLines) { ScrollLines(mVertical, iLines); }

    Graphics::I2DGraphics* GetGraphics() override { return &mBackground; }
    IMouseTarget& GetMouseTarget() override { return mInput; }
    IKeyboardTarget& GetKeyboardTarget() override { return mInput; }

protected:
    void ProcessNativeEvent(INativeEvent& ioEvent) override;

private:
    struct SBar {
        /// The system's SB_ number and WS_ style.
        int id;
        std::uint32_t style;
        bool enabled = false;
        int lineStep = 1;
    };

    class CInput final : public CMouseTarget, public CKeyboardTarget {
    public:
        explicit CInput(CScrollablePane& ioPane);

        void OnMouseWheel(const IMouseWheelEvent& iEvent) override;
        bool AcceptsKey(const IKeyEvent& iEvent) override;
        void OnKeyDown(const IKeyEvent& iEvent) override;

    private:
        CScrollablePane& mPane;
    };

    void Enable(SBar& ioBar);
    bool IsShowing(const SBar& iBar) const;
    void UpdateScrollRanges();
    void SetRange(const SBar& iBar, int iContentLength, int iClientLength);
    void OnScrollRequest(const SBar& iBar, unsigned iRequest);
    void ScrollLines(const SBar& iBar, int iLines);
    void ScrollTo(const SBar& iBar, std::int64_t iPosition);
    void PlaceContent();

    SBar mHorizontal;
    SBar mVertical;
    CInput mInput{*this};
    Graphics::CColorDrawer mBackground;
    IWidget* mContent = nullptr;
    Core::CConnection mContentResized;
};

}  // namespace Vireo::GUI::Widgets
