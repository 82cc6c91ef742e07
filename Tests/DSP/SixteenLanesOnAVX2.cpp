// The loops of the widest vectors, compiled for a narrower unit: GCC splits each vector of sixteen lanes into two of
// eight. So a machine without that unit still runs their code, with its tiles, stairs and overhangs, bit for bit.
#include "Vireo/Audio/DSP/Algorithm/Fir/VectorLoops.h"

namespace Vireo::Audio::DSP::Algorithm::Fir {

extern const SLoops kSixteenLanesOnAVX2;

using SixteenLanes [[gnu::vector_size(64)]] = float;
constinit const SLoops kSixteenLanesOnAVX2 = MakeLoops<SixteenLanes>();

}  // namespace Vireo::Audio::DSP::Algorithm::Fir
