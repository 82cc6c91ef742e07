/*
 * Builds the table of FIR loops for 32-byte vectors, eight float lanes each.
 */
#include "Vireo/Audio/DSP/Algorithm/Fir/VectorLoops.h"

namespace Vireo::Audio::DSP::Algorithm::Fir {

using Vector [[gnu::vector_size(32)]] = float;
constinit const SLoops kAVXLoops = MakeLoops<Vector>();

}  // namespace Vireo::Audio::DSP::Algorithm::Fir
