#include "Vireo/DataModel/GUIWidgets/PushableImageGraphics.h"

namespace Vireo::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(
    const Core::TIConstValue<PushableWidget::EStateValue>& iState)
    : mState(iState)
{
    mDrawer.GetCatalog().SetCount(PushableWidget::kStatesCount);
    mConnections += mState.GetValueChangedEventProvider().Connect([this] { Update(); });
    mConnections +=
        mDrawer.GetInvalidateEventProvider().Connect([this](const Core::C2DRectangle& iArea) { Invalidate(iArea); });
    Update();
}

void CPushableImageWidgetGraphics::SetStateImage(int iState, const Graphics::ISharedImage& iImage,
                                                 const Graphics::ISharedBitmap* iMask)
{
    mDrawer.GetCatalog().SetImage(iState, iImage, iMask);
}

void CPushableImageWidgetGraphics::SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage,
                                                      const Graphics::ISharedBitmap* iMask)
{
    mDrawer.GetCatalog().SetAlphaImage(iState, iImage, iMask);
}

void CPushableImageWidgetGraphics::UpdateSize()
{
    mDrawer.UpdateSize();
    SetSize(mDrawer.GetSize());
}

void CPushableImageWidgetGraphics::Update()
{
    mDrawer.SetImageIndex(static_cast<int>(mState.GetValue()));
}

}  // namespace Vireo::DataModel::GUIWidgets
