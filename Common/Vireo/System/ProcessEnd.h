#pragma once

namespace Vireo::System {

/// True while the process ends with this module still loaded, as opposed to the module being unloaded from a process
/// that goes on. The other threads were then stopped wherever they were, one perhaps holding a lock of the system's or
/// ours that nobody will release, and everything goes with the process: a static object must free nothing through the
/// system then, neither window classes nor drawing objects nor thread-local slots. Any thread; takes no lock.
bool IsProcessEnding();

}  // namespace Vireo::System
