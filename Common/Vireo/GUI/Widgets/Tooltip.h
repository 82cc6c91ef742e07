#pragma once

#include "Vireo/DataModel/CaptureText.h"
#include "Vireo/GUI/Native/Widget.h"
#include "Vireo/Graphics/Font.h"

#include <optional>

namespace Vireo::GUI::Widgets {

enum class ETooltipStyle { kPlain, kBalloon };

/// Shows a text while the mouse rests over its owner, a native or a light widget. The owner may die first.
class CTooltipBase : public CWidget {
public:
    CTooltipBase(const Core::TIConstValue<const char*>& iText, ETooltipStyle iStyle);
    ~CTooltipBase() override { DestroySilently(); }

    bool Create(IWidget& ioOwner) override;
    bool CreateInLightWidget(ILightWidget& ioOwner) override;

    /// Makes the window when the mouse first moves over the owner, not when the tip is created. A window costs time,
    /// and a skin has many tips that are never looked at. Set before Create.
    void SetWindowOnFirstHover(bool iLater) { mWindowOnFirstHover = iLater; }

    /// Kept, and given to the window whenever it exists. A negative time is the system's own: a delay of the
    /// double-click time before the tip shows, a fifth of it from one tool to the next, and ten times it shown. At most
    /// 32,767 ms.
    void SetDelay(int iDelayMs);
    void SetShowTime(int iTimeMs);
    void SetTextColor(const Graphics::CColor& iColor);
    void SetBackgroundColor(const Graphics::CColor& iColor);

    void SetFont(const Graphics::IFont& iFont);
    /// The font that the window really uses.
    const Graphics::IFont& GetFont();
    /// Otherwise the tip is hidden while a button is held, wherever the mouse goes meanwhile.
    void SetShowOnClick(bool iShow) { mShowOnClick = iShow; }

protected:
    void Detach() override;
    /// A plain tip is never sized smaller than its text needs.
    EPreFilter PreFilterNativeEvent(INativeEvent& ioEvent) override;

private:
    bool CreateForOwner(IWidgetBase& ioOwner, HWND iToolWindow);
    bool MakeWindow();
    void UpdateText();
    void OnOwnerEvent(const INativeEvent& iEvent);
    void RelayMouseMove(HWND iWindow);
    void Hide();
    /// Re-armed only when no press keeps the tip away.
    void HideAndRearm();
    void EndPress();

    const Core::TIConstValue<const char*>& mText;
    const ETooltipStyle mStyle;
    HWND mToolWindow = nullptr;
    bool mShowOnClick = false;
    /// From a press until no button is held, while the tip is not shown on click.
    bool mHiddenByPress = false;
    bool mWindowOnFirstHover = false;
    std::optional<int> mDelay;
    std::optional<int> mShowTime;
    std::optional<Graphics::CColor> mTextColor;
    std::optional<Graphics::CColor> mBackgroundColor;
    std::unique_ptr<Graphics::IFont> mFont;
    bool mFontIsSet = false;
    Core::CConnections mOwnerConnections;
    Core::CConnection mOnTextChanged;
};

/// A tooltip with a text of its own.
class CTooltip : private Core::THolder<DataModel::CCaptureText>, public CTooltipBase {
public:
    explicit CTooltip(ETooltipStyle iStyle = ETooltipStyle::kPlain) : CTooltipBase(mHeld, iStyle) {}

    DataModel::ICaptureText& GetTextValue() { return mHeld; }
};

}  // namespace Vireo::GUI::Widgets
