/*
 * Derives a three-stop gradient from one colour by blending its converted components with white
 * and with black.
 */
#include <VelmoraKit/picker/parts/ColorShading.h>

#include <VelmoraKit/appearance/ColorAdditions.h>

namespace vmk {

void calcGradientColors(double light[3], double dark[3], double red, double green, double blue)
{
    constexpr double amount = 0.35;
    const double components[] = {red, green, blue};
    // A component of 0.5 becomes 0.5 * 0.65 + 0.35 = 0.675 at the light end and 0.325 at the dark
    // one.
    for (int i = 0; i < 3; ++i) {
        light[i] = blendColorWithWhite(components[i], amount);
        dark[i] = blendColorWithBlack(components[i], amount);
    }
}

VMKGradient gradientForColor(const Color& color)
{
    const Color middle = convertToRGBColorSpaceCalibrated(color, true);
    double light[3], dark[3];
    calcGradientColors(light, dark, middle.red(), middle.green(), middle.blue());
    // The blending leaves alpha out, so both ends take it from the colour passed in.
    const auto end = [&](const double* rgb) {
        return Color::rgb(rgb[0], rgb[1], rgb[2], color.alpha(), ColorSpace::GenericRGB);
    };
    return {{end(dark), middle, end(light)}, VMKGradientStyle::linear, 180};
}

} // namespace vmk
