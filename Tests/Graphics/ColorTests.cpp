#include "Tests/Support/GraphicsPrinters.h"
#include "Vireo/Graphics/Color.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

TEST(Color, ConvertsToHSVAndBackInEverySextant)
{
    const struct {
        CColor color;
        float hue, saturation, value;
    } cases[] = {
        {kBlack, 0, 0, 0},
        {{128, 128, 128}, 0, 0, 128},
        {{255, 0, 0}, 0, 1, 255},
        {{200, 125, 100}, 0.25f, 0.5f, 200},
        {{175, 200, 100}, 1.25f, 0.5f, 200},
        {{100, 200, 125}, 2.25f, 0.5f, 200},
        {{100, 175, 200}, 3.25f, 0.5f, 200},
        {{125, 100, 200}, 4.25f, 0.5f, 200},
        {{200, 100, 175}, 5.25f, 0.5f, 200},
    };
    for (const auto& expected : cases) {
        float hue, saturation, value;
        RGBToHSV(expected.color, hue, saturation, value);
        EXPECT_EQ(std::tie(hue, saturation, value), std::tie(expected.hue, expected.saturation, expected.value));
        CColor back{1, 2, 3};
        HSVToRGB(hue, saturation, value, back);
        EXPECT_EQ(back, expected.color);
    }
}

TEST(Color, AHueOutOfRangeLeavesTheColor)
{
    for (const float hue : {6.0f, -3.0f, 1e30f, NAN}) {
        CColor color{1, 2, 3};
        HSVToRGB(hue, 1, 255, color);
        EXPECT_EQ(color, (CColor{1, 2, 3})) << hue;
    }
}

TEST(Color, GradientsInterpolateInHSVWithoutWrapping)
{
    CHSVColorGradient gradient;
    gradient.SetStartColor({255, 0, 0});
    CColor color;
    gradient.GetColor(0.5f, color);
    EXPECT_EQ(color, (CColor{255, 127, 127}));
    float components[3] = {};
    gradient.GetColorFloat(0.5f, components);
    EXPECT_FLOAT_EQ(components[0], 1);
    EXPECT_FLOAT_EQ(components[2], 0.5f);

    gradient.SetStartColor({255, 0, 255});
    gradient.SetEndColor({255, 255, 0});
    gradient.GetColor(0.5f, color);
    EXPECT_EQ(color, (CColor{0, 255, 255}));
}

}  // namespace
}  // namespace Vireo::Graphics
