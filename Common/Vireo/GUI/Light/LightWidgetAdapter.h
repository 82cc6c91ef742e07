#pragma once

#include "Vireo/GUI/Light/InputDispatcher.h"
#include "Vireo/GUI/Native/Widget.h"

namespace Vireo::GUI {

/// The native window that hosts a tree of light widgets. Its size and enabled state and the root's follow each other.
class CLightWidgetAdapter : public CWidget {
public:
    /// The root stays at (0, 0). It is owned from a unique_ptr; borrowed from a reference, it must outlive the adapter,
    /// which leaves it without a host.
    explicit CLightWidgetAdapter(Core::TOwnership<ILightWidget> iRoot);
    ~CLightWidgetAdapter() override;

    ILightWidget& GetLightWidget() const { return *mRoot; }

    bool Create(IWidget& ioParent) override;
    void SetFocusOnClick(bool iFocusOnClick) override;
    /// Sets the root's cursor.
    void SetCursor(const ICursor* iCursor) override { mRoot->SetCursor(iCursor); }
    /// The cursor of the light widget under the mouse.
    const ICursor* GetCursor() const override;

    Graphics::I2DGraphics* GetGraphics() override { return &mRoot->GetRecursiveGraphics(); }
    IMouseTarget& GetMouseTarget() override { return mInput; }
    IKeyboardTarget& GetKeyboardTarget() override { return mInput; }

protected:
    bool AcceptsMouseAt(const C2DPoint& iPoint) override;

private:
    void FollowRootSize() { SetSize(mRoot->GetSize()); }
    void FollowRootEnabled() { SetEnabled(mRoot->IsEnabled()); }

    Core::TOwnership<ILightWidget> mRoot;
    CInputDispatcher mInput;
    Core::CConnections mConnections;
};

}  // namespace Vireo::GUI
