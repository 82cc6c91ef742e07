#include "Vireo/System/ProcessEnd.h"

namespace Vireo::System {

// The portable modules hold nothing of a window system that a process's end could leave locked.
bool IsProcessEnding()
{
    return false;
}

}  // namespace Vireo::System
