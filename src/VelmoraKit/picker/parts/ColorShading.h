#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>

namespace vmk {

constexpr double blendColorWithWhite(double component, double amount)
{
    return component * (1 - amount) + amount;
}

constexpr double blendColorWithBlack(double component, double amount)
{
    return component * (1 - amount);
}

/// The light and the dark end of a colour's shading.
VMK_EXPORT void calcGradientColors(double light[3], double dark[3], double red, double green, double blue);

/// The shading of wells and swatches: dark at the bottom, the colour in the middle, light at the top.
VMK_EXPORT VMKGradient gradientForColor(const Color& color);

} // namespace vmk
