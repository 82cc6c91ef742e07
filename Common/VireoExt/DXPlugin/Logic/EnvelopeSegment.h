#pragma once

#include <cstdint>

namespace VireoExt::DXPlugin {

/// Reference time: 100 ns units.
using RefTime = std::int64_t;
constexpr double kRefTimePerSecond = 10'000'000.0;

/// One segment of a host's automation envelope, laid out as the host hands it over (32 bytes).
struct SEnvelopeSegment {
    RefTime start;
    RefTime end;
    float startValue;
    float endValue;
    std::uint32_t curve;
    /// Carried, not interpreted.
    std::uint32_t flags;

    bool operator==(const SEnvelopeSegment&) const = default;
};
static_assert(sizeof(SEnvelopeSegment) == 32);

/// The curve codes of a segment.
enum ESegmentCurve : std::uint32_t {
    kCurveJump = 1,
    kCurveLinear = 2,
    kCurveSquare = 4,
    kCurveInverseSquare = 8,
    kCurveSine = 16,
};

}  // namespace VireoExt::DXPlugin
