#include "Vireo/Audio/DSP/Algorithm/VectorUnit.h"

namespace Vireo::Audio::DSP::Algorithm {

EVectorUnit GetWidestVectorUnit()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") ? EVectorUnit::kAVX : EVectorUnit::kSSE2;
}

}  // namespace Vireo::Audio::DSP::Algorithm
