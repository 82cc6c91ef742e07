/*
 * Builds the table of FIR loops for 16-byte vectors, four float lanes each.
 */
#include "Vireo/Audio/DSP/Algorithm/Fir/VectorLoops.h"

namespace Vireo::Audio::DSP::Algorithm::Fir {

using Vector [[gnu::vector_size(16)]] = float;
constinit const SLoops kSSE2Loops = MakeLoops<Vector>();

}  // namespace Vireo::Audio::DSP::Algorithm::Fir
