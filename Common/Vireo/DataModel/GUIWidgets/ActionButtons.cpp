#include "Vireo/DataModel/GUIWidgets/ActionButtons.h"

#include "Vireo/GUI/Menus/Menu.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

namespace Vireo::DataModel::GUIWidgets {

using GUI::EKeyCode;

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget& ioMouseInner,
                                                   GUI::IKeyboardTarget& ioKeyboardInner, GUI::IWidgetBase& ioWidget,
                                                   CActionHolder& ioAction, CPushableWidgetState& ioState)
    : CMouseTarget(&ioMouseInner),
      CKeyboardTarget(&ioKeyboardInner),
      mWidget(ioWidget),
      mAction(ioAction),
      mState(ioState)
{}

bool CActionButtonUserControl::Run()
{
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    mAction.Get()->Execute();
    return watch.IsAlive();
}

void CActionButtonUserControl::Press()
{
    if (!IsPushed())
        mState.SetPushed(true);
}

bool CActionButtonUserControl::Release(bool iRun)
{
    if (!IsPushed()) {
        mState.SetPushed(false);
        return true;
    }
    mState.SetPushed(false);
    return !iRun || Run();
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    Press();
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    const bool over = mWidget.IsMouseOver() && !iEvent.IsCancelled();
    if (!Release(over))
        return;
    mHeldOutside = false;
    CMouseTarget::OnLeftButtonUp(iEvent);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& iEvent)
{
    Press();
    if (!Release(mWidget.IsMouseOver()))
        return;
    mHeldOutside = false;
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& iEvent)
{
    if (mHeldOutside != IsPushed())
        mState.SetPushed(mHeldOutside);
    CMouseTarget::OnMouseEnter(iEvent);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IEvent& iEvent)
{
    mHeldOutside = IsPushed();
    if (mHeldOutside)
        mState.SetPushed(false);
    CMouseTarget::OnMouseLeave(iEvent);
}

bool CActionButtonUserControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    return iEvent.GetKeyCode() == EKeyCode::kReturn || CKeyboardTarget::AcceptsKey(iEvent);
}

void CActionButtonUserControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    if (iEvent.GetKeyCode() == EKeyCode::kReturn && !IsPushed()) {
        Press();
        mPushedByKey = IsPushed();
    }
    CKeyboardTarget::OnKeyDown(iEvent);
}

void CActionButtonUserControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    if (iEvent.GetKeyCode() == EKeyCode::kReturn) {
        mPushedByKey = false;
        if (IsPushed() && !Release(true))
            return;
    }
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CActionButtonUserControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    if (std::exchange(mPushedByKey, false) && IsPushed())
        mState.SetPushed(false);
    CKeyboardTarget::OnFocusLost(iEvent);
}

template <class TGraphics>
TActionButton<TGraphics>::TActionButton(Objects::IConstAction& ioAction)
    : mAction(&ioAction),
      mState(*this),
      mGraphics(mState),
      mHandler(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), *this, mAction, mState)
{
    ConnectGraphics();
    OnActionChanged();
    SetAutoFocus(true);
    mOnActionChanges += mAction.GetBeforeChangeEventProvider().Connect([this] { mOnActionEnabled.Disconnect(); });
    mOnActionChanges += mAction.GetAfterChangeEventProvider().Connect([this] { OnActionChanged(); });
}

template <class TGraphics>
TActionButton<TGraphics>::~TActionButton()
{
    mOnActionChanges.Disconnect();
    mOnActionEnabled.Disconnect();
    DisconnectGraphics();
}

template <class TGraphics>
void TActionButton<TGraphics>::OnActionChanged()
{
    Objects::IConstAction& action = *mAction.Get();
    mOnActionEnabled =
        action.GetEnabledChangedEventProvider().Connect([this] { SetEnabled(mAction.Get()->IsEnabled()); });
    SetEnabled(action.IsEnabled());
}

template class TActionButton<CPushableImageWidgetGraphics>;

template class TActionButton<CInvisibleGraphics>;

CDropDownListButtonAction::CDropDownListButtonAction(GUI::ILightWidget& ioWidget, IParam& ioParam)
    : CEnable(true), mWidget(ioWidget), mControl(ioParam), mTextViewer(mTextParam)
{}

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* const host = mWidget.GetHostWidget();
    if (!host)
        return;
    const int count = mControl.GetPositionsCount();
    if (count <= 0 || count > kMaxMenuPositions)
        return;
    mTextParam.GetMutableInfo().CopyFrom(mControl.GetParamInfo());

    GUI::CPopupMenu menu;
    // A single position stands for where the parameter is.
    const float last = static_cast<float>(std::max(count - 1, 1));
    for (int i = 0; i < count; ++i) {
        mTextParam.SetValue(
            mControl.PositionToValue(count > 1 ? static_cast<float>(i) / last : mControl.GetPosition()));
        menu.AddActionItem(std::make_unique<Objects::CAction>(mTextViewer.GetValue(), [] {}));
    }
    menu.SetItemChecked(static_cast<int>(mControl.GetPosition() * static_cast<float>(count - 1) + 0.5f), true);

    mControl.BeginCapture();
    const GUI::C2DPoint corner = mWidget.GetPositionInSystemWindow() + GUI::C2DPoint{mWidget.GetSize().width, 0};
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    const int chosen = menu.TrackPopup(*host, GUI::ClientToScreenPoint(host->GetWindowHandle(), corner));
    // The widget, and this action with it, may have died while the menu was open: its control ended the gesture.
    if (!watch.IsAlive())
        return;
    if (chosen >= 0 && count > 1)
        mControl.SetPosition(static_cast<float>(chosen) / last);
    mControl.EndCapture();
}

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::CMouseTarget& ioMouseInner,
                                                             GUI::CKeyboardTarget& ioKeyboardInner,
                                                             Controls::CParamControl& ioControl)
    : CMouseTarget(&ioMouseInner), CKeyboardTarget(&ioKeyboardInner), mControl(ioControl)
{}

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& iEvent)
{
    CMouseTarget::OnRightClick(iEvent);
    mControl.BeginCapture();
    mControl.ResetToDefault();
    mControl.EndCapture();
}

bool CSkinParamDropDownUserControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    const char character = iEvent.GetCharacter();
    return (iEvent.GetKeyCode() == EKeyCode::kNone && (character == 'd' || character == 'D')) ||
           CKeyboardTarget::AcceptsKey(iEvent);
}

void CSkinParamDropDownUserControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    const char character = iEvent.GetCharacter();
    if (iEvent.GetKeyCode() == EKeyCode::kNone && (character == 'd' || character == 'D')) {
        mControl.BeginCapture();
        mControl.ResetToDefault();
        mControl.EndCapture();
    }
    CKeyboardTarget::OnKeyDown(iEvent);
}

template <class TButton>
TParamDropDownList<TButton>::TParamDropDownList(IParam& ioParam)
    : THolder(*this, ioParam),
      TButton(this->mHeld),
      mDropDownHandler(TButton::GetActionHandler(), TButton::GetActionHandler(), GetControl())
{}

template class TParamDropDownList<CGUIImageActionButton>;
template class TParamDropDownList<CGUIInvisibleActionButton>;

}  // namespace Vireo::DataModel::GUIWidgets
