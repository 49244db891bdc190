/*
 * Gives fixed colours for a dark text field, most of them through gray() as opaque device RGB with
 * three equal components. Text and background work in pairs: light text, 0.75, lies on a dark
 * fill, about 0.16, while the active selection puts dark text, 0.25, on a light highlight, about
 * 0.82. Changing one side alone alters the contrast.
 */
#pragma once

#include <VelmoraKit/platform/graphics/Shadow.h>

namespace vmk {

/// Colours for the dark text fields that hosts put around the picker.
struct CPTextFieldColorTheme {
    static Shadow focusRing() { return {Color::white(), 3, {0, 0}}; }
    static Color textColor() { return gray(0.75); }
    static Color textFillColor() { return gray(0.1640625); }
    static Color disabledTextColor() { return gray(1).withAlpha(0.2f); }
    static Color placeholderTextColor() { return Color::gray(0.5); }
    static Color strokeColor() { return gray(0.09765625); }
    static Color disabledStrokeColor() { return Color::rgb(0.749f, 0.761f, 0.788f, 0.2f, ColorSpace::DeviceRGB); }
    static Color selectionHighlightActiveColor() { return gray(0.81640625); }
    static Color selectionHighlightInActiveColor() { return gray(0.50390625); }
    static Color selectionTextActiveColor() { return gray(0.25); }
    static Color selectionTextInActiveColor() { return gray(0.1328125); }

private:
    static Color gray(double level) { return Color::rgb(level, level, level, 1, ColorSpace::DeviceRGB); }
};

} // namespace vmk
