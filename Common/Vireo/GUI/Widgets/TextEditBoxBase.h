#pragma once

#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/GUI/Native/Widget.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/Font.h"

#include <optional>

namespace Vireo::GUI::Widgets {

/// A single-line edit box that shows and edits a text value, which it holds captured while it has the focus.
/// Return and the loss of the focus commit what was typed; Escape takes it back, and the key goes on to the window,
/// which may close on it.
class CTextEditBoxBase : public CWidget {
public:
    explicit CTextEditBoxBase(DataModel::ICaptureText& ioText);
    ~CTextEditBoxBase() override;

    bool Create(IWidget& ioParent) override;
    /// Also brings the box up to date with the value.
    void Invalidate() override;

    DataModel::ICaptureText& GetTextValue() const { return mText; }
    /// What the box shows.
    Core::CCharString GetText() const { return ReadWindowText(GetWindowHandle()); }
    void SetText(const char* iText) { WriteWindowText(GetWindowHandle(), iText); }
    void SelectAll();
    /// The next click, when it comes within the double-click time from now and about that point of the screen, leaves
    /// the selection as it is: it is the last click of a triple click whose first two opened the box there.
    void PassOverClickAt(const C2DPoint& iScreenPoint);

    /// On by default: every edit sets the value. Otherwise only Return and the loss of the focus do.
    void SetLiveUpdate(bool iLive) { mLiveUpdate = iLive; }
    /// On by default. It takes effect at the next creation.
    void SetClientEdge(bool iEdge) { mClientEdge = iEdge; }
    void SetFont(const Graphics::IFont& iFont);
    /// Between the text and the left and right edges of the field, kept through changes of the font.
    void SetTextMargin(int iPixels);
    void SetTextColor(const Graphics::CColor& iColor) { SetColor(mTextColor, iColor); }
    void SetBackgroundColor(const Graphics::CColor& iColor);
    /// Of the area directly behind the characters.
    void SetTextBackgroundColor(const Graphics::CColor& iColor) { SetColor(mTextBackgroundColor, iColor); }

    /// Raised after the text has been committed, not for a text that the value does not take.
    Core::IEventProvider& GetReturnPressedEventProvider() const { return mReturnPressed; }

protected:
    void ProcessNativeEvent(INativeEvent& ioEvent) override;
    /// Keep, at the start of a gesture, and give back, on Escape once typing has set the value, what the value was: its
    /// text here; a box whose text shows its value rounded keeps the value itself.
    virtual void KeepValueAtBegin();
    virtual void RestoreValueAtBegin();
    /// Whether the value takes the text. Return leaves one that it does not take in the box, selected, and reports no
    /// Return; the loss of the focus commits nothing and shows the value again.
    virtual bool Accepts(const char*) const { return true; }

private:
    void SetColor(Graphics::CColor& ioMember, const Graphics::CColor& iColor);
    void AnswerColorRequest(INativeEvent& ioEvent);
    void ShowValue();
    void SendTextMargin() const;
    bool PassesOverClick();
    void OnReturn();
    void OnEscape();
    void Commit();
    void CommitAndEndGesture();
    void BeginGesture();
    void EndGesture();
    /// False once the value has died.
    bool HasValue() const { return mOnValueChanged.IsConnected(); }

    DataModel::ICaptureText& mText;
    bool mLiveUpdate = true;
    bool mClientEdge = true;
    std::optional<int> mTextMargin;
    /// The text is on its way from the value to the box or back, and must not echo.
    bool mTransferring = false;
    bool mInGesture = false;
    /// Escape took back what was typed; nothing is committed until the user types again.
    bool mCancelled = false;
    struct SClickToPass {
        C2DPoint point;
        unsigned long time;
    };
    std::optional<SClickToPass> mClickToPass;
    /// The value's text when the gesture began.
    Core::CCharString mTextAtBegin;
    Graphics::CColor mTextColor = GetSystemColor(ESystemColor::kText);
    Graphics::CColor mBackgroundColor = GetSystemColor(ESystemColor::kBackground);
    Graphics::CColor mTextBackgroundColor = GetSystemColor(ESystemColor::kTextBackground);
    Graphics::TGDIObject<HBRUSH> mBackgroundBrush;
    std::unique_ptr<Graphics::IFont> mFont;
    mutable Core::CEventProvider mReturnPressed;
    Core::CConnection mOnValueChanged;
};

}  // namespace Vireo::GUI::Widgets
