#include "Vireo/Graphics/Font.h"

#include <cmath>

namespace Vireo::Graphics {

CFontDescription& CFontDescription::operator=(const CFontDescription& iOther)
{
    Assign(iOther);
    return *this;
}

void CFontDescription::SetAngle(float iAngle)
{
    // With NaN a description would differ from itself, and its font could never be found again.
    Change(mProperties.angle, std::isfinite(iAngle) ? iAngle : 0.0f);
}

CFontDescription::SProperties CFontDescription::ReadProperties(const IFontDescription& iDescription)
{
    return {.faceName = iDescription.GetFaceName(),
            .width = iDescription.GetWidth(),
            .height = iDescription.GetHeight(),
            .quality = iDescription.GetQuality(),
            .weight = iDescription.GetWeight(),
            .italic = iDescription.IsItalic(),
            .underline = iDescription.IsUnderline(),
            .strikeOut = iDescription.IsStrikeOut(),
            .angle = iDescription.GetAngle()};
}

}  // namespace Vireo::Graphics
