#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/GUI/Interfaces/Widget.h"

namespace Vireo::GUI {

class CDefaultButtonManager;

/// A top-level window. Its size includes the frame.
class IWindow : public virtual IObject, public virtual ISystemObject {
public:
    virtual void MakeTopMost() = 0;
    virtual void SetTitle(const char* iTitle) = 0;
    /// Valid until the next call of either.
    virtual const char* GetTitle() const = 0;

    /// Without content, the widget that stands for the window's own client area; null while there is no window.
    virtual IWidget* GetContentWidget() = 0;
    /// The window keeps its client area at the size of its content.
    virtual void SetContentWidget(Core::TOwnership<IWidget> iContent) = 0;

    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    virtual void SetCloseOnEscape(bool iClose) = 0;
};

class ICreatableWindow {
public:
    virtual ~ICreatableWindow() = default;

    /// The owner may be null.
    virtual bool Create(HWND iOwner) = 0;
};

}  // namespace Vireo::GUI
