/*
 * Builds the table of FIR loops for 64-byte vectors, sixteen float lanes each.
 */
#include "Vireo/Audio/DSP/Algorithm/Fir/VectorLoops.h"

namespace Vireo::Audio::DSP::Algorithm::Fir {

using Vector [[gnu::vector_size(64)]] = float;
constinit const SLoops kAVX512Loops = MakeLoops<Vector>();

}  // namespace Vireo::Audio::DSP::Algorithm::Fir
