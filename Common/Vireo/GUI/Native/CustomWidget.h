#pragma once

#include "Vireo/GUI/Native/Widget.h"

namespace Vireo::GUI {

/// A plain child window, to derive from or to hold other widgets.
class CCustomWidget : public CWidget {
public:
    bool Create(IWidget& ioParent) override
    {
        return CreateChildWindow(ioParent.GetWindowHandle(), {.doubleClicks = mDoubleClicks});
    }

protected:
    /// Takes effect at the next creation.
    void SetDoubleClicks(bool iDoubleClicks) { mDoubleClicks = iDoubleClicks; }

private:
    bool mDoubleClicks = false;
};

/// Stands between a foreign window and the toolkit's widgets, so that their messages go to a window of the toolkit.
class CIsolationWidget : public CWidget {
public:
    bool Create(IWidget& ioParent) override { return Create(ioParent.GetWindowHandle()); }
    bool Create(HWND iParent) { return CreateChildWindow(iParent, {.clipChildren = false}); }
};

}  // namespace Vireo::GUI
