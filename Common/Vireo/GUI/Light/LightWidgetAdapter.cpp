#include "Vireo/GUI/Light/LightWidgetAdapter.h"

namespace Vireo::GUI {

CLightWidgetAdapter::CLightWidgetAdapter(Core::TOwnership<ILightWidget> iRoot)
    : CWidget(EOffscreenType::kDIB), mRoot(std::move(iRoot)), mInput(*this, *mRoot)
{
    mRoot->SetHost(this, &mInput);
    FollowRootSize();
    FollowRootEnabled();
    // The other way round, CWidget keeps its graphics at its size.
    mConnections += mRoot->GetGraphics().GetSizeChangedEventProvider().Connect([this] { FollowRootSize(); });
    mConnections += mRoot->GetEnabledChangedEventProvider().Connect([this] { FollowRootEnabled(); });
    mConnections += GetEnabledChangedEventProvider().Connect([this] { mRoot->SetEnabled(IsEnabled()); });
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    mConnections.Disconnect();
    DestroySilently();
    if (mRoot->GetInputManager() == &mInput)
        mRoot->SetHost(nullptr, nullptr);
}

bool CLightWidgetAdapter::Create(IWidget& ioParent)
{
    return CreateChildWindow(ioParent.GetWindowHandle(), {.doubleClicks = true});
}

void CLightWidgetAdapter::SetFocusOnClick(bool iFocusOnClick)
{
    mRoot->SetFocusOnClick(iFocusOnClick);
    CWidget::SetFocusOnClick(iFocusOnClick);
}

const ICursor* CLightWidgetAdapter::GetCursor() const
{
    const ILightWidget* const hover = mInput.GetHoverWidget();
    return hover ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::AcceptsMouseAt(const C2DPoint& iPoint)
{
    return IsFocusOnClick() && FindWidgetAt(*mRoot, iPoint);
}

}  // namespace Vireo::GUI
