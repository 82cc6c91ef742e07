#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"

namespace Vireo::GUI {

using namespace Layout;

namespace {

/// Connected for as long as the object lives.
Core::CConnection WatchLife(const IObject& iObject)
{
    return iObject.GetVisibleChangedEventProvider().Connect([] {});
}

}  // namespace

CBaseWidgetLayoutCell::CBaseWidgetLayoutCell(IObject& ioWidget, int iHMargin, int iVMargin, int iSpacing,
                                             ELayoutType iType)
    : CGroupLayoutCell(0, 0, iHMargin, iVMargin, iSpacing, iType),
      mObject(ioWidget),
      mWidgetVisible(ioWidget.IsVisible()),
      mWidgetLife(WatchLife(ioWidget))
{
    StoreFixedSize(ioWidget.GetSize());
    SetAutoSize(false);
}

void CBaseWidgetLayoutCell::SetWidgetVisible(bool iVisible)
{
    mWidgetVisible = iVisible;
    if (HasWidget())
        mObject.SetVisible(iVisible && IsShown());
}

void CBaseWidgetLayoutCell::SetFixedSize(const C2DSize& iSize)
{
    mHasFixedSize = true;
    CGroupLayoutCell::SetFixedSize(iSize);
}

void CBaseWidgetLayoutCell::ComputeSize()
{
    if (!std::exchange(mHasFixedSize, true) && HasWidget())
        StoreFixedSize(mObject.GetSize());
    CGroupLayoutCell::ComputeSize();
}

void CBaseWidgetLayoutCell::Arrange(const C2DPoint& iPosition)
{
    SetWidgetVisible(mWidgetVisible);
    if (HasWidget())
        PlaceWidget(iPosition);
    CGroupLayoutCell::Arrange({});
    StorePosition(iPosition);
}

void CBaseWidgetLayoutCell::PlaceWidget(const C2DPoint& iPosition)
{
    mObject.SetPosition(iPosition);
    mObject.SetSize(GetSize());
}

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& ioWidget, int iHMargin, int iVMargin, int iSpacing, ELayoutType iType)
    : CBaseWidgetLayoutCell(ioWidget, 0, 0, 0, ELayoutType::kVertical),
      mWidget(ioWidget),
      mContent(0, 0, iHMargin, iVMargin, iSpacing, iType)
{
    const C2DRectangle client = ioWidget.GetClientRect();
    ILayoutOptions& options = *CGroupLayoutCell::AddCell(mContent);
    options.SetHPosition(client.x);
    options.SetVPosition(client.y);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    // The content leaves the frame as it dies, which must not shrink the widget.
    SetLayoutEnabled(false);
}

ILayoutOptions* CWidgetLayoutCell::AddCell(Core::TOwnership<ILayoutCell>&& ioCell, const CLayoutOptions& iOptions)
{
    return mContent.AddCell(std::move(ioCell), iOptions);
}

void CWidgetLayoutCell::SetInternalAlign(EHAlign iHAlign, EVAlign iVAlign)
{
    mContent.SetInternalAlign(iHAlign, iVAlign);
}

void CWidgetLayoutCell::SetLightHost(const ILightWidget* iHost)
{
    mLightHost = iHost;
    mLightHostLife = iHost ? WatchLife(*iHost) : Core::CConnection();
}

C2DSize CWidgetLayoutCell::GetAutoSize() const
{
    if (!HasWidget())
        return GetContentSize();
    // The near borders are in the content's position already.
    const C2DRectangle client = mWidget.GetClientRect();
    return GetContentSize() + (mWidget.GetSize() + -C2DSize{client.GetRight(), client.GetBottom()});
}

void CWidgetLayoutCell::PlaceWidget(const C2DPoint& iPosition)
{
    C2DPoint position = iPosition;
    // Until the window exists, the light host's offset is left for CreateInLightWidget to add.
    if (mLightHostLife.IsConnected())
        position += mWidget.IsCreated() ? mLightHost->GetPositionInSystemWindow() : C2DPoint{};
    else if (const IWidget* const parent = mWidget.GetParentWidget())
        position -= parent->GetClientRect().GetPosition();
    CBaseWidgetLayoutCell::PlaceWidget(position);
    mContent.SetSize(mWidget.GetClientSize());
}

}  // namespace Vireo::GUI
