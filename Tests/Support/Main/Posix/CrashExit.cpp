#include "Tests/Support/Main/CrashExit.h"

namespace Vireo::Testing {

// A signal that is not handled, and each sanitizer's report, already end the process with a status of its own.
void EndTheProcessOnACrash() {}

}  // namespace Vireo::Testing
