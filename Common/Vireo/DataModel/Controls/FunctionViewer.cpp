/*
 * Finds where a curve or surface lies on its output axis: the input axes turn positions into
 * values, the function is evaluated there, and the last axis turns the result into a position.
 */
#include "Vireo/DataModel/Controls/FunctionViewer.h"

namespace Vireo::DataModel::Controls {

void CCurveViewer::SetVertical(bool iVertical)
{
    // Setting the orientation it already has notifies nobody.
    if (std::exchange(mVertical, iVertical) != iVertical)
        NotifyMappingChanged();
}

float CCurveViewer::GetYPosition(float iXPosition, bool iClamp) const
{
    const float x = Axis(0).PositionToValue(iXPosition);
    return Axis(1).ValueToPosition(GetCurve().GetValue().Evaluate(x), iClamp);
}

float CSurfaceViewer::GetZPosition(float iXPosition, float iYPosition, bool iClamp) const
{
    const float x = Axis(0).PositionToValue(iXPosition);
    const float y = Axis(1).PositionToValue(iYPosition);
    return Axis(2).ValueToPosition(GetSurface().GetValue().Evaluate(x, y), iClamp);
}

}  // namespace Vireo::DataModel::Controls
