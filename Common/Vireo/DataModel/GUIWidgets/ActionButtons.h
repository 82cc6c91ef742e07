#pragma once

#include "Vireo/Core/Connect.h"
#include "Vireo/Core/Lifetime.h"
#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/DataModel/GUIWidgets/PushableImageGraphics.h"
#include "Vireo/DataModel/Objects/Action.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/Drawers/EmptyGraphics.h"

// Buttons that run an action of the data model on a click, or on a press and release of Return, and follow its
// enabled state. The action may do anything, delete the button included.
namespace Vireo::DataModel::GUIWidgets {

using CActionHolder = Core::TConnectablePointer<Objects::IConstAction>;

class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    CActionButtonUserControl(GUI::IMouseTarget& ioMouseInner, GUI::IKeyboardTarget& ioKeyboardInner,
                             GUI::IWidgetBase& ioWidget, CActionHolder& ioAction, CPushableWidgetState& ioState);

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& iEvent) override;
    void OnMouseEnter(const GUI::IMouseEvent& iEvent) override;
    void OnMouseLeave(const GUI::IEvent& iEvent) override;

    bool AcceptsKey(const GUI::IKeyEvent& iEvent) override;
    void OnKeyDown(const GUI::IKeyEvent& iEvent) override;
    void OnKeyUp(const GUI::IKeyEvent& iEvent) override;
    /// A Return held while the focus goes is released elsewhere: the button pops out and runs nothing.
    void OnFocusLost(const GUI::IEvent& iEvent) override;

private:
    bool IsPushed() const { return mState.GetValue() == PushableWidget::kPushed; }
    /// False when the action deleted the button.
    bool Run();
    void Press();
    /// False when the action deleted the button.
    bool Release(bool iRun);

    GUI::IWidgetBase& mWidget;
    bool mHeldOutside = false;
    bool mPushedByKey = false;
    CActionHolder& mAction;
    CPushableWidgetState& mState;
    Core::CLifetime mLifetime;
};

/// The members of both action buttons, in the order they are built.
template <class TGraphics>
class TActionButton : public GUI::CLightWidget {
public:
    /// The action is not owned, and may be replaced through the holder; there is always one.
    explicit TActionButton(Objects::IConstAction& ioAction);
    ~TActionButton() override;

    CActionHolder& GetActionHolder() { return mAction; }
    CPushableWidgetState& GetState() { return mState; }
    TGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mHandler; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mHandler; }

protected:
    CActionButtonUserControl& GetActionHandler() { return mHandler; }

private:
    void OnActionChanged();

    CActionHolder mAction;
    CPushableWidgetState mState;
    TGraphics mGraphics;
    CActionButtonUserControl mHandler;
    Core::CConnection mOnActionEnabled;
    Core::CConnections mOnActionChanges;
};

/// The look of an invisible button, whose state shows nowhere.
class CInvisibleGraphics : public Graphics::C2DEmptyGraphics {
public:
    explicit CInvisibleGraphics(const Core::TIConstValue<PushableWidget::EStateValue>&) {}
};

using CGUIImageActionButton = TActionButton<CPushableImageWidgetGraphics>;
using CGUIInvisibleActionButton = TActionButton<CInvisibleGraphics>;

extern template class TActionButton<CPushableImageWidgetGraphics>;
extern template class TActionButton<CInvisibleGraphics>;

/// The longest menu of positions. A skin may give a parameter any number of positions, and a menu of millions of
/// entries would never finish opening; such a parameter gets no menu, as a continuous one does.
inline constexpr int kMaxMenuPositions = 4096;

/// Pops up a menu of a parameter's positions beside its widget, each shown by its value text, and moves the
/// parameter to the one chosen. The menu is one gesture, dismissed or not.
class CDropDownListButtonAction : public virtual Objects::IConstAction, public Core::CEnable {
public:
    /// The widget is where the menu opens; the parameter must outlive the action or be replaced through its control.
    CDropDownListButtonAction(GUI::ILightWidget& ioWidget, IParam& ioParam);

    const Objects::IConstActionInfo& GetInfo() const override { return mInfo; }
    void Execute() override;
    Controls::CParamControl& GetControl() { return mControl; }
    /// What each entry of the menu shows.
    Controls::CParamTextViewer& GetTextViewer() { return mTextViewer; }

private:
    Objects::CActionInfo mInfo;
    Objects::CCaptureParam mTextParam;
    GUI::ILightWidget& mWidget;
    Controls::CParamControl mControl;
    Controls::CParamTextViewer mTextViewer;
    Core::CLifetime mLifetime;
};

/// Around the action button's handler: a right click or "d" gives the parameter its default.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    CSkinParamDropDownUserControl(GUI::CMouseTarget& ioMouseInner, GUI::CKeyboardTarget& ioKeyboardInner,
                                  Controls::CParamControl& ioControl);

    void OnRightClick(const GUI::IMouseEvent& iEvent) override;
    bool AcceptsKey(const GUI::IKeyEvent& iEvent) override;
    void OnKeyDown(const GUI::IKeyEvent& iEvent) override;

private:
    Controls::CParamControl& mControl;
};

template <class TButton>
class TParamDropDownList : private Core::THolder<CDropDownListButtonAction>, public TButton {
public:
    explicit TParamDropDownList(IParam& ioParam);

    CDropDownListButtonAction& GetAction() { return this->mHeld; }
    Controls::CParamControl& GetControl() { return this->mHeld.GetControl(); }
    GUI::CMouseTarget& GetMouseHandler() override { return mDropDownHandler; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mDropDownHandler; }

private:
    CSkinParamDropDownUserControl mDropDownHandler;
};

using CGUIImageParamDropDownList = TParamDropDownList<CGUIImageActionButton>;
using CGUIInvisibleParamDropDownList = TParamDropDownList<CGUIInvisibleActionButton>;

extern template class TParamDropDownList<CGUIImageActionButton>;
extern template class TParamDropDownList<CGUIInvisibleActionButton>;

}  // namespace Vireo::DataModel::GUIWidgets
