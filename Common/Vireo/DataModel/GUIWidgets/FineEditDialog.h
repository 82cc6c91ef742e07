#pragma once

#include "Vireo/DataModel/GUIWidgets/GestureCaptures.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextWidget.h"
#include "Vireo/DataModel/GUIWidgets/StringWidgets.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/TopLevel/Window.h"
#include "Vireo/System/TimerProvider.h"

#include <initializer_list>

// A small tool window with one edit box, in which the user types an exact value over the editor. The box commits the
// typed text on Return and when the focus leaves it, and takes it back on Escape; the window closes on Return, Escape
// or when it loses the focus. While it is open the value is held, as by any other gesture. The opener owns the
// object; closing destroys only the window.
namespace Vireo::DataModel::GUIWidgets {

class CFineEditDialogBase : public GUI::CWindow {
public:
    using CWindow::Create;
    /// Owned by the window of that handle, as a tool window.
    bool Create(HWND iOwner) override;
    /// Safe at any time, also from inside the messages of the edit box, and more than once.
    void Close();

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return mEventsTarget; }

    /// Hidden, created over the owner, placed on the screen with that point on its edit field, and shown.
    void Open(HWND iOwner, const GUI::C2DPoint& iScreenPosition);
    /// Where Open puts the point, from the window's top-left corner.
    GUI::C2DPoint GetPointInField();
    /// The window closed, or is closing, because another window took the focus, not by a key or its close button.
    bool HasLostTheFocus() const { return mLostTheFocus; }

protected:
    CFineEditDialogBase();
    ~CFineEditDialogBase() override;

    virtual void BeginHold() = 0;
    virtual void EndHold() = 0;
    virtual const char* GetName() const = 0;
    virtual GUI::Widgets::CTextEditBoxBase& GetEditBox() = 0;
    /// Lays out what follows the edit box to its right; returns the right edge of it all.
    virtual int LayOutExtras(GUI::IWidget& ioContent, const GUI::C2DRectangle& iBox);

    /// Around the content, and between the box and what follows it, so that no text touches an edge.
    static constexpr int kMargin = 4;
    /// Widens the edit box, once created, so that each text fits in its field without scrolling.
    void FitEditBoxTo(std::initializer_list<const char*> iTexts);
    /// For the destructors of derived dialogs, whose members the window's end still needs: a dialog deleted while
    /// open ends its hold too.
    void Dismantle();

private:
    class CEventsTarget : public GUI::CWidgetEventsTarget {
    public:
        CEventsTarget(CFineEditDialogBase& ioDialog, GUI::IWidgetEventsTarget& ioInner)
            : CWidgetEventsTarget(ioInner), mDialog(ioDialog)
        {}
        bool OnCreate(const GUI::IWindowCreateEvent& iEvent) override;
        void OnDestroy(const GUI::IEvent& iEvent) override;

    private:
        CFineEditDialogBase& mDialog;
    };

    void LayOut();
    /// Closes the window once another one has the focus, or takes the focus back from its owner while the window
    /// system settles.
    void FollowFocus();

    /// How long after its creation the window may lose its focus to the window system rather than to the user.
    static constexpr int kSettleMs = 200;

    CEventsTarget mEventsTarget;
    bool mHeld = false;
    bool mSettled = false;
    bool mLostTheFocus = false;
    Core::CConnections mClosers;
    System::CScopedTimer mSettle;
    Core::CLifetime mLifetime;
};

/// Edits a parameter: the number without its unit, and the unit beside the box.
class CGUISysParamFineEditDialog : public CFineEditDialogBase {
public:
    /// Without gestures, the dialog holds the control itself. Both must outlive the window.
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& ioControl, CGestureCaptures* ioGestures = nullptr);
    ~CGUISysParamFineEditDialog() override;

    CGUISysParamTextEditBox& GetParamEditBox() { return mEditBox; }

protected:
    void BeginHold() override;
    void EndHold() override;
    const char* GetName() const override;
    GUI::Widgets::CTextEditBoxBase& GetEditBox() override { return mEditBox; }
    int LayOutExtras(GUI::IWidget& ioContent, const GUI::C2DRectangle& iBox) override;

private:
    void OnParamInfoChanged();

    Controls::IParamControl& mControl;
    CGestureCaptures* mGestures;
    CGUISysParamTextEditBox mEditBox;
    CGUIParamTextWidget mUnitLabel;
    GUI::CLightWidgetAdapter mUnitLabelHost;
    Core::CConnection mOnParamInfoChanged;
};

/// Edits a string.
class CGUISysStringFineEditDialog : public CFineEditDialogBase {
public:
    explicit CGUISysStringFineEditDialog(IString& ioString);
    ~CGUISysStringFineEditDialog() override;

protected:
    void BeginHold() override { mString.BeginCapture(); }
    void EndHold() override { mString.EndCapture(); }
    const char* GetName() const override;
    GUI::Widgets::CTextEditBoxBase& GetEditBox() override { return mEditBox; }

private:
    IString& mString;
    CGUISysStringEditBox mEditBox;
};

}  // namespace Vireo::DataModel::GUIWidgets
