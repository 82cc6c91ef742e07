/*
 * Supplies the portable clock from std::chrono::steady_clock as one shared instance.
 */
#include "Vireo/System/Clock.h"

#include <chrono>

namespace Vireo::System {

namespace {

class CSteadyClock : public IClock {
public:
    std::int64_t GetCount() const override { return std::chrono::steady_clock::now().time_since_epoch().count(); }
    // The denominator is the counts per second when a tick lasts 1/den seconds.
    std::int64_t GetFrequency() const override { return std::chrono::steady_clock::period::den; }
};

}  // namespace

const IClock& GetSystemClock()
{
    static const CSteadyClock clock;
    return clock;
}

}  // namespace Vireo::System
