#pragma once

#include "Vireo/Math/Function.h"

namespace VireoExt::DXPlugin {

/// The parameter value of a controller value 0-127 on a mapping with the given range and response curve. Any thread;
/// takes no lock.
float ControllerToValue(int iControllerValue, float iMin, float iMax, const Vireo::Math::IFunction& iCurve);
/// The controller value 0-127 that tells a parameter value: its position in the range, limited to [0, 1], through the
/// same curve, rounded. A range of no width always sends 0. Any thread; takes no lock.
int ValueToController(float iValue, float iMin, float iMax, const Vireo::Math::IFunction& iCurve);

/// A MIDI channel message; the channel is 0-15.
struct SShortMessage {
    int status;
    int data1;
    int data2;
};
/// A control change on the channel 0-15 (others wrap into that range). Any thread; takes no lock.
SShortMessage MakeControlChange(int iChannel, int iController, int iValue);

}  // namespace VireoExt::DXPlugin
