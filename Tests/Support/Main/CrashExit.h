#pragma once

namespace Vireo::Testing {

/// Makes a crash end the whole process with a status that is not 0, whatever other threads it has, even where the
/// system would hide it. Call once, first thing in main().
void EndTheProcessOnACrash();

}  // namespace Vireo::Testing
