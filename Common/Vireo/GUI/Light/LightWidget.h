#pragma once

#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Input/WidgetMouseState.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/GUI/ObjectBase.h"

#include <vector>

namespace Vireo::GUI {

class CRecursiveGraphics;

/// All of a light widget but its graphics; TLightWidget adds those.
///
/// Input updates the widget's state, goes to its handlers and then to its listeners; any of them may delete the widget.
/// A widget that dies leaves its parent without repainting anything, so remove it first if the parent stays in view.
class CLightWidget : public CObjectBase, public CWidgetMouseState, public ILightWidget {
public:
    ~CLightWidget() override;

    HWND GetOwnerWindowHandle() const override;
    void SetVisible(bool iVisible) override;
    /// Asks the widget's own flag and the host, not the widgets between them.
    bool IsShown() const override;
    void SetEnabled(bool iEnabled) override;
    bool IsTransparent() const override;
    void SetOpacity(float iOpacity) override;

    C2DSize GetSize() const override;
    /// The size-changed event that fires is the graphics', not the widget's.
    void SetSize(const C2DSize& iSize) override { GetGraphics().SetSize(iSize); }
    C2DPoint GetPosition() const override { return mPosition; }
    void SetPosition(const C2DPoint& iPosition) override;
    Core::IEventProvider& GetPositionChangedEventProvider() const { return mPositionChanged; }
    C2DPoint GetPositionInSystemWindow() const override;
    /// (0, 0) without a host.
    C2DPoint GetScreenPosition() const;
    void BringToFront() override;
    bool HitTest(const C2DPoint& iPoint) const override { return GetConstGraphics().HitTest(iPoint); }

    void SetFocus(bool iFocus) override;
    bool HasFocus() const override;
    void SetAutoFocus(bool iAutoFocus) override;

    void InvalidateRect(const C2DRectangle& iArea) override;
    void Invalidate() override { InvalidateRect(C2DRectangle(GetSize())); }
    /// Both follow each invalidation of a shown widget, in this order.
    Graphics::IInvalidateEventProvider& GetInvalidateEventProvider() const { return mInvalidate; }
    Core::IEventProvider& GetInvalidatedEventProvider() const { return mInvalidated; }

    IWidget* GetHostWidget() const override { return mParent ? mParent->GetHostWidget() : mHost; }
    IInputManager* GetInputManager() const override { return mParent ? mParent->GetInputManager() : mInputManager; }
    void SetHost(IWidget* iHost, IInputManager* iInputManager) final;
    void SetParentWidget(ILightWidget* ioParent, bool iOwned) final;
    ILightWidget* GetParentWidget() const override { return mParent; }
    void AddChild(Core::TOwnership<ILightWidget> iChild) override;
    [[nodiscard]] Core::TOwnership<ILightWidget> RemoveChild(ILightWidget& ioChild) final;
    void RaiseChild(const ILightWidget& iChild) override;
    void DeleteChildren() final;
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> CreateChildrenIterator() const override;

    const Graphics::I2DGraphics& GetConstGraphics() const override;
    Graphics::I2DGraphics& GetRecursiveGraphics() override;
    void SetBuffered(bool iBuffered) override;
    bool IsBuffered() const override;

    IKeyboardTarget& GetKeyboardTarget() override;
    IMouseTarget& GetMouseTarget() override;
    const Core::TIConstValue<EWidgetState>& GetWidgetState() const override { return mState; }

    /// A derived widget installs its controller with SetInnerTarget, or overrides these to return it.
    virtual CKeyboardTarget& GetKeyboardHandler() { return mKeyboardHandler; }
    virtual CMouseTarget& GetMouseHandler() { return mMouseHandler; }

protected:
    CLightWidget();

    /// Repaints the widget whenever its graphics change. For the end of the constructor that makes them.
    void ConnectGraphics();
    /// For the start of the matching destructor. From then on the widget has no size, invalidates nothing and lets no
    /// input reach its handlers.
    void DisconnectGraphics();
    void UpdateWidgetState();

private:
    class CLightKeyboardTarget;
    class CLightMouseTarget;
    using Children = std::vector<Core::TOwnership<ILightWidget>>;

    Children::iterator FindChild(const ILightWidget& iChild);
    void InvalidateChild(const ILightWidget& iChild);
    C2DRectangle GetUncoveredAreaInParent(const C2DRectangle& iArea) const;
    void OnGraphicsResized();
    /// Runs a step of an event's way, unless the widget is dying, and tells whether the widget outlived it.
    bool Survives(const std::function<void()>& iStep);
    bool Publish(const IEvent& iEvent);

    Children mChildren;
    ILightWidget* mParent = nullptr;
    IWidget* mHost = nullptr;
    IInputManager* mInputManager = nullptr;
    C2DPoint mPosition;
    C2DSize mLastGraphicsSize;
    bool mDisconnected = false;
    Core::TValue<EWidgetState> mState{EWidgetState::kNormal};

    mutable Core::CEventProvider mPositionChanged;
    mutable Graphics::CInvalidateEventProvider mInvalidate;
    mutable Core::CEventProvider mInvalidated;

    CKeyboardTarget mKeyboardHandler;
    CMouseTarget mMouseHandler;
    const std::unique_ptr<CLightKeyboardTarget> mKeyboardTarget;
    const std::unique_ptr<CLightMouseTarget> mMouseTarget;
    const std::unique_ptr<CRecursiveGraphics> mRecursiveGraphics;
    Core::CConnections mGraphicsConnections;
};

/// A light widget that holds its graphics, made from the constructor's arguments, and keeps them connected.
template <class TGraphics>
class TLightWidget : public CLightWidget {
public:
    template <class... TArgs>
    explicit TLightWidget(TArgs&&... iArgs) : mGraphics(std::forward<TArgs>(iArgs)...)
    {
        ConnectGraphics();
    }
    ~TLightWidget() override { DisconnectGraphics(); }

    TGraphics& GetGraphics() override { return mGraphics; }

protected:
    TGraphics mGraphics;
};

}  // namespace Vireo::GUI
