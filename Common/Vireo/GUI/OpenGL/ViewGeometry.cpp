/*
 * Converts between pixels, points in the scene and rotations for a camera in perspective. A drag
 * becomes a turn by mapping both pixels onto a ball around the scene's origin, taking the rotation
 * between them and combining it with the existing angles as matrices. MatrixFromAngles and
 * AnglesFromMatrix are a pair: a change to the order or sign of the turns in one must be made in
 * the other.
 */
#include "Vireo/GUI/OpenGL/ViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace Vireo::GUI::OpenGL {

namespace {

using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DSize;

constexpr float kNegligibleLength = 4.37114e-5f;

Matrix Multiply(const Matrix& iLeft, const Matrix& iRight)
{
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k)
                product[4 * column + row] += iLeft[4 * k + row] * iRight[4 * column + k];
        }
    }
    return product;
}

/// Counter-clockwise about a unit vector.
Matrix MakeRotation(float iAngle, const C3DPoint& iAxis)
{
    const auto [x, y, z] = iAxis;
    const float c = std::cos(iAngle);
    const float s = std::sin(iAngle);
    const float t = 1 - c;
    // clang-format off
    return {x * x * t + c,     y * x * t + z * s, z * x * t - y * s, 0,
            x * y * t - z * s, y * y * t + c,     z * y * t + x * s, 0,
            x * z * t + y * s, y * z * t - x * s, z * z * t + c,     0,
            0,                 0,                 0,                 1};
    // clang-format on
}

std::optional<C3DPoint> Normalize(const C3DPoint& iVector)
{
    const float length = std::hypot(iVector.x, iVector.y, iVector.z);
    if (length > kNegligibleLength)
        return C3DPoint{iVector.x / length, iVector.y / length, iVector.z / length};
    return std::nullopt;
}

float GetUnitsPerPixel(const C2DSize& iView, float iZ)
{
    // At z = -5 in a view 500 pixels high this is 2 * 5 * tan(22.5 degrees) / 500, about 0.0083
    // units per pixel.
    return static_cast<float>(-2 * iZ * std::tan(kFieldOfViewDegrees * kRadiansPerDegree / 2) / iView.height);
}

/// A point in the camera's own plane has no image; the middle of the view stands in.
C2DFloatPoint Project(const C2DSize& iView, const C3DPoint& iPoint)
{
    const C2DFloatPoint middle{iView.width / 2.0f, iView.height / 2.0f};
    const float unitsPerPixel = GetUnitsPerPixel(iView, iPoint.z);
    if (unitsPerPixel == 0)
        return middle;
    return {middle.x + iPoint.x / unitsPerPixel, middle.y - iPoint.y / unitsPerPixel};
}

/// Where a pixel lies on the unit ball that fills the view; beyond the ball, on its rim.
C3DPoint TrackballVector(const C2DSize& iView, const C2DFloatPoint& iCenter, const C2DPoint& iPixel)
{
    const float x = (iPixel.x - iCenter.x) * 2 / (iView.width - 1);
    const float y = (iPixel.y - iCenter.y) * -2 / (iView.height - 1);
    // Beyond the ball z is 0, and normalizing brings the point back to the rim: (3, 4, 0) becomes
    // (0.6, 0.8, 0).
    return Normalize({x, y, std::sqrt(std::max(1 - x * x - y * y, 0.0f))}).value_or(C3DPoint{});
}

}  // namespace

Matrix MatrixFromAngles(const C3DPoint& iAngles)
{
    return Multiply(Multiply(MakeRotation(-iAngles.x, {1, 0, 0}), MakeRotation(-iAngles.y, {0, 1, 0})),
                    MakeRotation(-iAngles.z, {0, 0, 1}));
}

C3DPoint AnglesFromMatrix(const Matrix& iMatrix)
{
    // Unlike the arc sine, this stays exact near a quarter turn, and defined when rounding goes beyond 1.
    const float cosY = std::hypot(iMatrix[0], iMatrix[4]);
    const float y = std::atan2(-iMatrix[8], cosY);
    // Here elements 0, 4, 9 and 10 are near zero and give no angle. At y = 90 degrees just the
    // difference of the other two is left: x = 50 and z = 20 come back as x = 30 and z = 0.
    if (cosY <= kNegligibleLength)
        return {std::atan2(-iMatrix[6], iMatrix[5]), y, 0};
    return {std::atan2(iMatrix[9], iMatrix[10]), y, std::atan2(iMatrix[4], iMatrix[0])};
}

C3DPoint UnprojectToPlane(const C2DSize& iView, const C2DPoint& iPixel, float iZ)
{
    const float unitsPerPixel = GetUnitsPerPixel(iView, iZ);
    return {(iPixel.x - iView.width / 2.0f) * unitsPerPixel, (iView.height / 2.0f - iPixel.y) * unitsPerPixel, iZ};
}

std::optional<C3DPoint> TurnTrackball(const C2DSize& iView, const C3DPoint& iOrigin, const C3DPoint& iAngles,
                                      const C2DPoint& iFrom, const C2DPoint& iTo)
{
    const C2DFloatPoint center = Project(iView, iOrigin);
    const C3DPoint a = TrackballVector(iView, center, iFrom);
    const C3DPoint b = TrackballVector(iView, center, iTo);
    // The cross product is perpendicular to both vectors. It vanishes for equal ones, such as two
    // pixels on one ray beyond the rim.
    const auto axis = Normalize({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
    if (!axis)
        return std::nullopt;
    // Rounding can take the product slightly past 1, where the arc cosine is not a number.
    const float angle = std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f));
    // The new turn stands on the left, so it acts after the existing ones and about the camera's
    // axes, whichever way the scene already faces.
    return AnglesFromMatrix(Multiply(MakeRotation(angle, *axis), MatrixFromAngles(iAngles)));
}

}  // namespace Vireo::GUI::OpenGL
