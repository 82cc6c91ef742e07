#pragma once

namespace VireoExt::DXPlugin {

// How the host numbers the filter's media parameters: "Bypass" first, then the filter's inputs in their order, then
// its outputs. The core's input parameters and its MIDI input settings have "Bypass" first too, so an index into
// either of those is already a media-parameter index; only the filter's own lists need these helpers.
//
// Every function: any thread; takes no lock.

/// The media parameter of "Bypass".
constexpr int kBypassMediaParam = 0;

/// The media parameter of the filter's input iInput.
constexpr int MediaParamOfInput(int iInput)
{
    return iInput + 1;
}

/// How many media parameters a filter with iInputs inputs takes before its outputs: "Bypass" and the inputs.
constexpr int CountInputMediaParams(int iInputs)
{
    return MediaParamOfInput(iInputs);
}

/// The media parameter of the filter's output iOutput, when the filter has iInputs inputs.
constexpr int MediaParamOfOutput(int iInputs, int iOutput)
{
    return CountInputMediaParams(iInputs) + iOutput;
}

/// "Bypass" is on from a half up, so that a switch and a controller's upper half both turn it on.
constexpr bool IsBypassOn(float iValue)
{
    return iValue >= 0.5f;
}

}  // namespace VireoExt::DXPlugin
