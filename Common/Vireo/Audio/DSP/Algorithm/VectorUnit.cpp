#include "Vireo/Audio/DSP/Algorithm/VectorUnit.h"

namespace Vireo::Audio::DSP::Algorithm {

EVectorUnit GetWidestVectorUnit()
{
    __builtin_cpu_init();
    // GCC's check also asks the system whether it saves the wide registers on a task switch.
    if (__builtin_cpu_supports("avx512f"))
        return EVectorUnit::kAVX512;
    return __builtin_cpu_supports("avx") ? EVectorUnit::kAVX : EVectorUnit::kSSE2;
}

}  // namespace Vireo::Audio::DSP::Algorithm
