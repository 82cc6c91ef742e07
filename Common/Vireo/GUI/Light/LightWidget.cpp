#include "Vireo/GUI/Light/LightWidget.h"

#include "Vireo/Containers/StdIterators.h"
#include "Vireo/GUI/Light/InputManager.h"
#include "Vireo/GUI/Light/LightInputTargets.h"
#include "Vireo/GUI/Light/RecursiveGraphics.h"
#include "Vireo/GUI/Resources/ResourcesManager.h"

#include <algorithm>

namespace Vireo::GUI {

CLightWidget::CLightWidget()
    : mKeyboardTarget(std::make_unique<CLightKeyboardTarget>(*this)),
      mMouseTarget(std::make_unique<CLightMouseTarget>(*this)),
      mRecursiveGraphics(std::make_unique<CRecursiveGraphics>(*this))
{
    mCursor = CResourcesManager::CreateCursor(ECursor::kArrow);
}

CLightWidget::~CLightWidget()
{
    DisconnectGraphics();
    SetParentWidget(nullptr, false);
    DeleteChildren();
}

void CLightWidget::ConnectGraphics()
{
    mDisconnected = false;
    const Graphics::I2DGraphics& graphics = GetGraphics();
    mLastGraphicsSize = graphics.GetSize();
    mGraphicsConnections.Disconnect();
    mGraphicsConnections +=
        graphics.GetInvalidateEventProvider().Connect([this](const C2DRectangle& iArea) { InvalidateRect(iArea); });
    mGraphicsConnections += graphics.GetSizeChangedEventProvider().Connect([this] { OnGraphicsResized(); });
}

void CLightWidget::DisconnectGraphics()
{
    mDisconnected = true;
    mGraphicsConnections.Disconnect();
}

void CLightWidget::OnGraphicsResized()
{
    mRecursiveGraphics->ForgetPending();
    const C2DSize previous = std::exchange(mLastGraphicsSize, GetSize());
    if (Core::MaxSize(previous, mLastGraphicsSize) != mLastGraphicsSize)
        InvalidateRect(C2DRectangle(previous));
    Invalidate();
}

const Graphics::I2DGraphics& CLightWidget::GetConstGraphics() const
{
    return const_cast<CLightWidget&>(*this).GetGraphics();
}

Graphics::I2DGraphics& CLightWidget::GetRecursiveGraphics()
{
    return *mRecursiveGraphics;
}

void CLightWidget::SetBuffered(bool iBuffered)
{
    mRecursiveGraphics->SetBuffered(iBuffered);
}

bool CLightWidget::IsBuffered() const
{
    return mRecursiveGraphics->IsBuffered();
}

HWND CLightWidget::GetOwnerWindowHandle() const
{
    const IWidget* const host = GetHostWidget();
    return host ? host->GetOwnerWindowHandle() : nullptr;
}

void CLightWidget::SetVisible(bool iVisible)
{
    if (mVisible == iVisible)
        return;
    // Only one of the two gets through, since a hidden widget repaints nothing.
    Invalidate();
    mVisible = iVisible;
    mRecursiveGraphics->ForgetPending();
    Invalidate();
    mVisibleChanged.Notify();
}

bool CLightWidget::IsShown() const
{
    const IWidget* const host = GetHostWidget();
    return mVisible && host && host->IsShown();
}

void CLightWidget::SetEnabled(bool iEnabled)
{
    if (std::exchange(mEnabled, iEnabled) != iEnabled && Survives([this] { UpdateWidgetState(); }))
        mEnabledChanged.Notify();
}

bool CLightWidget::IsTransparent() const
{
    return mDisconnected || mOpacity < 1 || GetConstGraphics().IsTransparent();
}

void CLightWidget::SetOpacity(float iOpacity)
{
    if (std::exchange(mOpacity, iOpacity) == iOpacity)
        return;
    Invalidate();
    mOpacityChanged.Notify();
}

C2DSize CLightWidget::GetSize() const
{
    return mDisconnected ? C2DSize{} : GetConstGraphics().GetSize();
}

void CLightWidget::SetPosition(const C2DPoint& iPosition)
{
    if (mPosition == iPosition)
        return;
    Invalidate();
    mPosition = iPosition;
    mRecursiveGraphics->ForgetPending();
    Invalidate();
    mPositionChanged.Notify();
}

C2DPoint CLightWidget::GetPositionInSystemWindow() const
{
    return mParent ? mParent->GetPositionInSystemWindow() + mPosition : mPosition;
}

C2DPoint CLightWidget::GetScreenPosition() const
{
    const IWidget* const host = GetHostWidget();
    return host ? ClientToScreenPoint(host->GetWindowHandle(), GetPositionInSystemWindow()) : C2DPoint{};
}

void CLightWidget::BringToFront()
{
    if (mParent)
        mParent->RaiseChild(*this);
}

void CLightWidget::SetFocus(bool iFocus)
{
    IInputManager* const input = GetInputManager();
    if (input && (iFocus || HasFocus()))
        input->SetFocusWidget(iFocus ? this : nullptr);
}

bool CLightWidget::HasFocus() const
{
    const IInputManager* const input = GetInputManager();
    return input && input->GetFocusWidget() == this;
}

void CLightWidget::SetAutoFocus(bool iAutoFocus)
{
    if (iAutoFocus == IsAutoFocus())
        return;
    CWidgetMouseState::SetAutoFocus(iAutoFocus);
    if (iAutoFocus && mMouseOver)
        SetFocus(true);
}

void CLightWidget::UpdateWidgetState()
{
    using enum EWidgetState;
    mState.SetValue(!mEnabled ? kDisabled : mMouseOver ? kMouseOver : HasFocus() ? kFocused : kNormal);
}

IKeyboardTarget& CLightWidget::GetKeyboardTarget()
{
    return *mKeyboardTarget;
}

IMouseTarget& CLightWidget::GetMouseTarget()
{
    return *mMouseTarget;
}

bool CLightWidget::Survives(const std::function<void()>& iStep)
{
    if (mDisconnected)
        return false;
    const Core::CLifetimeWatch watch = WatchLifetime();
    iStep();
    return watch.IsAlive();
}

bool CLightWidget::Publish(const IEvent& iEvent)
{
    return Survives([&] { mEventHandled.Notify(iEvent); });
}

void CLightWidget::InvalidateRect(const C2DRectangle& iArea)
{
    if (mDisconnected || iArea.IsEmpty())
        return;

    // Every image that holds this widget goes stale, also behind a host that is not shown at the moment.
    mRecursiveGraphics->DiscardImage();
    if (!mVisible)
        return;
    // What was invalidated since the last paint stays so until the next: the ancestors' images are stale already.
    if (!mRecursiveGraphics->IsPending(iArea)) {
        if (mParent) {
            const C2DRectangle uncovered = GetUncoveredAreaInParent(iArea);
            mParent->InvalidateRect(uncovered);
            // A sibling above that trimmed the area may move or fade without telling this widget: only an area that
            // went up whole stays invalidated.
            if (uncovered == iArea.MovedBy(mPosition))
                mRecursiveGraphics->MarkPending(iArea);
        } else if (mHost) {
            mHost->InvalidateRect(iArea);
            mRecursiveGraphics->MarkPending(iArea);
        }
    }

    if (!IsShown())
        return;
    mRecursiveGraphics->NotifyInvalidated(iArea);
    mInvalidate.Notify(iArea);
    mInvalidated.Notify();
}

C2DRectangle CLightWidget::GetUncoveredAreaInParent(const C2DRectangle& iArea) const
{
    C2DRectangle area = Core::IntersectRectangles(iArea.MovedBy(mPosition), C2DRectangle(mParent->GetSize()));
    // Among many siblings, as the items of a collection, the siblings below are skipped without a call each.
    if (const auto* const parent = dynamic_cast<const CLightWidget*>(mParent)) {
        const auto self = std::ranges::find(
            parent->mChildren, this, [](const auto& iChild) { return static_cast<const ILightWidget*>(iChild.Get()); });
        if (self != parent->mChildren.end()) {
            for (auto above = self + 1; above != parent->mChildren.end() && !area.IsEmpty(); ++above) {
                const ILightWidget& sibling = **above;
                if (sibling.IsVisible() && !sibling.IsTransparent())
                    area.Subtract({sibling.GetPosition(), sibling.GetSize()});
            }
            return area;
        }
    }
    bool isAbove = false;
    for (auto siblings = mParent->CreateChildrenIterator(); !siblings->IsEnd() && !area.IsEmpty();
         siblings->MoveNext()) {
        const ILightWidget& sibling = siblings->GetValue();
        if (isAbove && sibling.IsVisible() && !sibling.IsTransparent())
            area.Subtract({sibling.GetPosition(), sibling.GetSize()});
        isAbove |= &sibling == this;
    }
    return area;
}

void CLightWidget::SetHost(IWidget* iHost, IInputManager* iInputManager)
{
    SetParentWidget(nullptr, false);
    mHost = iHost;
    mInputManager = iInputManager;
}

// This and AddChild or RemoveChild call each other. Each does its own half first, so the call back finds nothing to do.
void CLightWidget::SetParentWidget(ILightWidget* ioParent, bool iOwned)
{
    if (ioParent && ioParent == mParent)
        return;

    IInputManager* const input = GetInputManager();
    mHost = nullptr;
    mInputManager = nullptr;
    // The new ancestors know nothing of what this widget invalidated in the old ones.
    mRecursiveGraphics->ForgetPending();
    if (ILightWidget* const previous = std::exchange(mParent, nullptr))
        previous->RemoveChild(*this).Release();
    if (input)
        input->ForgetWidget(*this);

    if (ioParent) {
        mParent = ioParent;
        ioParent->AddChild({this, iOwned});
    }
}

void CLightWidget::AddChild(Core::TOwnership<ILightWidget> iChild)
{
    if (!iChild)
        return;
    ILightWidget& child = *iChild;
    if (const auto found = FindChild(child); found != mChildren.end()) {
        *found = std::move(iChild);
        return;
    }
    const bool owned = iChild.IsOwned();
    mChildren.push_back(std::move(iChild));
    child.SetParentWidget(this, owned);
    InvalidateChild(child);
}

Core::TOwnership<ILightWidget> CLightWidget::RemoveChild(ILightWidget& ioChild)
{
    const auto found = FindChild(ioChild);
    if (found == mChildren.end())
        return nullptr;
    Core::TOwnership<ILightWidget> child = std::move(*found);
    mChildren.erase(found);
    InvalidateChild(ioChild);
    ioChild.SetParentWidget(nullptr, false);
    return child;
}

void CLightWidget::RaiseChild(const ILightWidget& iChild)
{
    const auto found = FindChild(iChild);
    if (found == mChildren.end())
        return;
    std::rotate(found, found + 1, mChildren.end());
    InvalidateChild(iChild);
}

void CLightWidget::DeleteChildren()
{
    while (!mChildren.empty())
        const auto removed = RemoveChild(*mChildren.front());
}

std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> CLightWidget::CreateChildrenIterator() const
{
    using Iterator = Containers::TStd2WaysIterator<ILightWidget, const Children, Containers::CDereference>;
    return std::make_unique<Iterator>(mChildren);
}

CLightWidget::Children::iterator CLightWidget::FindChild(const ILightWidget& iChild)
{
    return std::ranges::find(mChildren, &iChild, &Core::TOwnership<ILightWidget>::Get);
}

void CLightWidget::InvalidateChild(const ILightWidget& iChild)
{
    if (!mDisconnected)
        InvalidateRect({iChild.GetPosition(), iChild.GetSize()});
}

}  // namespace Vireo::GUI
