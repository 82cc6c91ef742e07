#include "Vireo/Core/Random.h"

#include "Vireo/System/Clock.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace Vireo::Core {

namespace {

constexpr std::uint32_t kMultiplier = 1103515245;
constexpr std::uint32_t kIncrement = 12345;
constexpr int kMaxSkipped = 10;

std::atomic<std::uint32_t> gState = 1;

std::uint32_t Step(std::uint32_t iState)
{
    return iState * kMultiplier + kIncrement;
}

}  // namespace

int RandomInt()
{
    std::uint32_t state = gState;
    while (!gState.compare_exchange_weak(state, Step(state))) {
    }
    return static_cast<int>(Step(state) >> 16) & kRandomMax;
}

float RandomFloat(float iMin, float iMax)
{
    const float value = static_cast<float>(RandomInt()) * (1.0f / kRandomMax) * (iMax - iMin) + iMin;
    // Rounding can land one step beyond the upper bound.
    return iMin <= iMax ? std::min(value, iMax) : std::max(value, iMax);
}

void InitRandomSeed()
{
    // The old state takes part, which is what tells two calls within one tick apart.
    gState += static_cast<std::uint32_t>(System::GetSystemClock().GetCount());
    gState += RandomInt();
    for (int skipped = RandomInt() % kMaxSkipped; skipped > 0; --skipped)
        RandomInt();
}

void SetRandomSeed(unsigned iSeed)
{
    gState = iSeed;
}

}  // namespace Vireo::Core
