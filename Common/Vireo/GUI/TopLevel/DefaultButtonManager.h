#pragma once

#include "Vireo/GUI/Interfaces/Button.h"

#include <map>

namespace Vireo::GUI {

/// Keeps the button that Return presses in a window. Buttons may die before it.
class CDefaultButtonManager {
public:
    /// From now on the button becomes the default again whenever its focus changes. Null only forgets the default.
    void SetDefaultButton(IButton* ioButton);
    IButton* GetDefaultButton() const;

private:
    IButton* mDefault = nullptr;
    std::map<IButton*, Core::CConnection> mOnFocusChanged;
};

}  // namespace Vireo::GUI
