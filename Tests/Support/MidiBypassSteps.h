#pragma once

#include <array>
#include <cstdint>

// One run of control changes on a bypassed plug-in, which the binding's own test sends to the filter object and the
// product's test to the DLL.
namespace VireoExt::DXPlugin::Testing {

/// A linear control-change mapping of one media parameter.
struct SMidiMapping {
    int param;
    /// 1 to 16, or 0 for any channel.
    int channel;
    int controller;
    float min;
    float max;
};

/// "Bypass" follows a footswitch, controller 64 on any channel; "Gain" controller 1 on channel 5 over 0 to 6 dB; and
/// "80 Hz" the same footswitch over 3 to 6 dB: once the plug-in is bypassed, the footswitch moves Bypass alone.
inline constexpr SMidiMapping kBypassMappings[] = {{0, 0, 64, 0, 1}, {1, 5, 1, 0, 6}, {2, 0, 64, 3, 6}};

/// A control change (status, controller, value) and the values of "Bypass", "Gain" and "80 Hz" after it, from a
/// plug-in at its defaults with the mappings above.
struct SMidiBypassStep {
    const char* what;
    std::array<std::uint8_t, 3> message;
    float bypass;
    float gain;
    float band;
};

inline constexpr SMidiBypassStep kMidiBypassSteps[] = {
    {"the footswitch pressed switches Bypass on, and the band waits", {0xB2, 64, 127}, 1, 0, 0},
    {"while bypassed, the gain's controller moves nothing", {0xB4, 1, 127}, 1, 0, 0},
    {"the footswitch pressed again leaves it on", {0xB0, 64, 127}, 1, 0, 0},
    {"the footswitch released switches it off, and moves nothing else", {0xB2, 64, 0}, 0, 0, 0},
    {"after that the gain's controller acts", {0xB4, 1, 127}, 0, 6, 0},
    {"and the footswitch switches Bypass on again, the band still waiting", {0xB5, 64, 127}, 1, 6, 0},
};

}  // namespace VireoExt::DXPlugin::Testing
