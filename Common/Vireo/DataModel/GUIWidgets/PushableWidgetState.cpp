#include "Vireo/DataModel/GUIWidgets/PushableWidgetState.h"

namespace Vireo::DataModel::GUIWidgets {

using namespace PushableWidget;

CPushableWidgetState::CPushableWidgetState(const GUI::ILightWidget& iWidget)
    : TValue(kNormal),
      mWidget(iWidget),
      mOnWidgetState(iWidget.GetWidgetState().GetValueChangedEventProvider().Connect([this] { Update(); }))
{
    Update();
}

void CPushableWidgetState::SetPushed(bool iPushed)
{
    if (std::exchange(mPushed, iPushed) != iPushed)
        Update();
}

void CPushableWidgetState::Update()
{
    if (!mWidget.IsEnabled())
        SetValue(kDisabled);
    else if (mPushed)
        SetValue(kPushed);
    else if (mWidget.IsMouseOver())
        SetValue(kHover);
    else if (mWidget.HasFocus())
        SetValue(kFocused);
    else
        SetValue(kNormal);
}

CInactiveWidgetState::CInactiveWidgetState(const GUI::ILightWidget& iWidget)
    : TValue(InactiveWidget::kActive),
      mWidget(iWidget),
      mOnWidgetState(iWidget.GetWidgetState().GetValueChangedEventProvider().Connect([this] { Update(); }))
{
    Update();
}

void CInactiveWidgetState::Update()
{
    SetValue(mWidget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
}

}  // namespace Vireo::DataModel::GUIWidgets
