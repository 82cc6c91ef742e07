// The loops of the widest vectors, compiled for a narrower unit: GCC splits each vector of sixteen lanes into two of
// eight. So a machine without that unit still runs their code, with its tiles, stairs and overhangs, bit for bit. The
// ramp's tiles come in every shape that the loops take: four vectors of four taps in 64-bit code, four of one in
// 32-bit code, and two of two, which 32-bit code of eight lanes takes.
#include "Vireo/Audio/DSP/Algorithm/Fir/VectorLoops.h"

namespace Vireo::Audio::DSP::Algorithm::Fir {

extern const SLoops kSixteenLanesOnAVX2[3];

using SixteenLanes [[gnu::vector_size(64)]] = float;
constinit const SLoops kSixteenLanesOnAVX2[3] = {
    MakeLoops<SixteenLanes, SRampTiles{4, 4}>(),
    MakeLoops<SixteenLanes, SRampTiles{4, 1}>(),
    MakeLoops<SixteenLanes, SRampTiles{2, 2}>(),
};

}  // namespace Vireo::Audio::DSP::Algorithm::Fir
