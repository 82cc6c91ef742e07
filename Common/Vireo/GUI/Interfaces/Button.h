#pragma once

#include "Vireo/GUI/Interfaces/Widget.h"

namespace Vireo::GUI {

class IButton : public virtual IWidget {
public:
    /// Gives or takes the look of the button that Return presses.
    virtual void SetDefault(bool iDefault) = 0;
    virtual void Click() = 0;
};

class IButtonEventsHandler {
public:
    virtual ~IButtonEventsHandler() = default;
    virtual void OnClicked() = 0;
};

}  // namespace Vireo::GUI
