#pragma once

namespace Vireo::Testing {

/// How many times longer than in a plain build on an idle machine the work of a test may take here. The sanitizers
/// make reading and evaluating many times slower, the thread sanitizer most, and more so on a busy machine: where they
/// run, the counts of what was handled are a test's check, and its time only catches a hang. Under Wine a busy machine
/// makes the same work take a few times longer.
#if defined(__SANITIZE_THREAD__)
inline constexpr double kSlowdown = 60;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr double kSlowdown = 20;
#elif defined(_WIN32)
inline constexpr double kSlowdown = 3;
#else
inline constexpr double kSlowdown = 1;
#endif

}  // namespace Vireo::Testing
