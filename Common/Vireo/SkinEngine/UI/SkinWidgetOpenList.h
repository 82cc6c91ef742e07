#pragma once

#include "Vireo/Core/Command.h"
#include "Vireo/GUI/Interfaces/Object.h"

#include <memory>

namespace Vireo::SkinEngine {

/// The native windows that wait for the end of a build, each under the widget that it makes.
class ISkinWidgetOpenList {
public:
    virtual ~ISkinWidgetOpenList() = default;

    /// The list owns the command; it runs in the order of addition.
    virtual void AddWidgetToOpen(const GUI::IChildCreate& iKey, std::unique_ptr<Core::ICommand> iCommand) = 0;
    /// Destroys the first command under the key.
    virtual void RemoveWidgetToOpen(const GUI::IChildCreate& iKey) = 0;
};

}  // namespace Vireo::SkinEngine
