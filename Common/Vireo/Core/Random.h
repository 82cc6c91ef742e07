#pragma once

// The framework's own generator: its range is the same everywhere, and the host's rand() is left alone. Any thread.
namespace Vireo::Core {

constexpr int kRandomMax = 32767;

/// 0 to kRandomMax.
int RandomInt();
/// Both bounds can be reached.
float RandomFloat(float iMin, float iMax);
/// Seeds from the clock. Two calls within one tick start different series.
void InitRandomSeed();
/// Starts a repeatable series.
void SetRandomSeed(unsigned iSeed);

}  // namespace Vireo::Core
