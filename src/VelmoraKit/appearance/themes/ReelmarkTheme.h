/*
 * Gives the dark theme a green accent and its own greys by replacing part of the answers that
 * DarkTheme supplies. An operation not overridden here, such as textColor(), keeps the inherited
 * answer. The class adds no state.
 */
#pragma once

#include <VelmoraKit/appearance/themes/DarkTheme.h>

namespace vmk {

/// The dark theme in Reelmark green.
class VMK_EXPORT ReelmarkTheme : public DarkTheme {
public:
    QString themeKey() const override { return QStringLiteral("Reelmark"); }
    Color controlColor() const override { return Color::rgb8(35, 40, 47); }
    Color separatorColor() const override { return Color::rgb8(54, 62, 69); }
    Color textBrightColor() const override { return Color::rgb8(255, 255, 255); }
    std::optional<Color> textAlternateColor() const override { return std::nullopt; }
    Color productBrandingColor() const override { return Color::rgb8(82, 132, 0); }
    Color highlightColor() const override { return Color::rgb8(82, 132, 0); }
    // While this theme is in force, themeForCurrentPopoverColor() therefore returns the plain
    // darkTheme(), not this one.
    Appearance popoverAppearance() const override { return Appearance::Dark; }
    Color colorPickerOutlineColor() const override { return Color::clear(); }
    std::optional<Color> colorPickerBackgroundColor() const override { return Color::rgb8(31, 36, 42); }
    // Lighter than popoverSecondaryColor(), 43 against 35 in red; in the light variant the
    // background is the darker of the two.
    Color popoverBackgroundColor() const override { return Color::rgb8(43, 49, 55); }
    Color popoverSecondaryColor() const override { return Color::rgb8(35, 40, 47); }
    std::optional<Color> scrollbarColor() const override { return Color::rgb8(151, 160, 168); }
    std::optional<Color> scrollbarHoverColor() const override { return Color::rgb8(171, 180, 188); }
    std::optional<Shadow> defaultButtonShadow() const override { return Shadow{Color::gray(0, 0.2), 3, {0, -1}}; }
};

} // namespace vmk
