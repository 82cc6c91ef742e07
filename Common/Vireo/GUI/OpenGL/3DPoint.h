/*
 * Holds three floats that can be reached by member or by axis.
 */
#pragma once

namespace Vireo::GUI::OpenGL {

enum class EAxis { kX, kY, kZ };
inline constexpr EAxis kAxes[] = {EAxis::kX, EAxis::kY, EAxis::kZ};

struct C3DPoint {
    float x = 0;
    float y = 0;
    float z = 0;

    float& operator[](EAxis iAxis) { return iAxis == EAxis::kX ? x : iAxis == EAxis::kY ? y : z; }
    // Indexes a copy, which lets it reuse the mutable overload.
    float operator[](EAxis iAxis) const { return C3DPoint(*this)[iAxis]; }
    bool operator==(const C3DPoint&) const = default;
};

}  // namespace Vireo::GUI::OpenGL
