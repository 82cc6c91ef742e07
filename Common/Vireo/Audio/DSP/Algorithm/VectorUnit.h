#pragma once

namespace Vireo::Audio::DSP::Algorithm {

/// From the narrowest to the widest. A machine that has one has those before it.
enum class EVectorUnit { kSSE2, kAVX, kAVX512 };

/// The widest unit that both the processor and the operating system support. Any thread; takes no lock.
EVectorUnit GetWidestVectorUnit();

}  // namespace Vireo::Audio::DSP::Algorithm
