#pragma once

#include "Vireo/GUI/OpenGL/3DPoint.h"
#include "Vireo/Graphics/Geometry.h"

#include <array>
#include <numbers>
#include <optional>

// The camera sits at the origin and looks down the negative z axis. Angles are radians unless named otherwise.
namespace Vireo::GUI::OpenGL {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
/// From the top of the view to its bottom.
inline constexpr double kFieldOfViewDegrees = 45;

/// In column order, as OpenGL takes it.
using Matrix = std::array<float, 16>;

Matrix MatrixFromAngles(const C3DPoint& iAngles);
/// The y angle lies within a quarter turn; exactly there, x and z turn about one axis and z is given as 0.
C3DPoint AnglesFromMatrix(const Matrix& iMatrix);

/// The point at depth iZ that a view of that size shows at a pixel.
C3DPoint UnprojectToPlane(const Core::C2DSize& iView, const Core::C2DPoint& iPixel, float iZ);

/// The angles of a scene at iOrigin after a trackball around it is dragged between two pixels;
/// nothing for a drag too short to have an axis. The view is at least two pixels each way.
std::optional<C3DPoint> TurnTrackball(const Core::C2DSize& iView, const C3DPoint& iOrigin, const C3DPoint& iAngles,
                                      const Core::C2DPoint& iFrom, const Core::C2DPoint& iTo);

}  // namespace Vireo::GUI::OpenGL
