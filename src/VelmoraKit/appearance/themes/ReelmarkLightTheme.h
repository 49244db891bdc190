/*
 * Gives the light theme a green accent and its own greys by replacing part of the answers that
 * LightTheme supplies. An operation not overridden here, such as textColor(), keeps the inherited
 * answer. The class adds no state.
 */
#pragma once

#include <VelmoraKit/appearance/themes/LightTheme.h>

namespace vmk {

/// The light theme in Reelmark green.
class VMK_EXPORT ReelmarkLightTheme : public LightTheme {
public:
    // Matched without regard to case by VMKThemeManager::isCurrentThemeForKey().
    QString themeKey() const override { return QStringLiteral("Reelmark-Light"); }
    Color controlColor() const override { return Color::rgb8(247, 250, 252); }
    Color separatorColor() const override { return Color::rgb8(206, 217, 224); }
    Color textBrightColor() const override { return Color::rgb8(70, 84, 92); }
    std::optional<Color> textAlternateColor() const override { return std::nullopt; }
    Color productBrandingColor() const override { return Color::rgb8(82, 132, 0); }
    Color highlightColor() const override { return Color::rgb8(82, 132, 0); }
    // While this theme is in force, themeForCurrentPopoverColor() therefore returns the plain
    // lightTheme(), not this one.
    Appearance popoverAppearance() const override { return Appearance::Light; }
    Color colorPickerOutlineColor() const override { return Color::clear(); }
    std::optional<Color> colorPickerBackgroundColor() const override { return Color::rgb8(232, 240, 245); }
    Color popoverBackgroundColor() const override { return Color::rgb8(216, 224, 229); }
    Color popoverSecondaryColor() const override { return Color::rgb8(232, 240, 245); }
    std::optional<Color> scrollbarColor() const override { return Color::rgb8(151, 160, 168); }
    // Each channel is 20 above scrollbarColor(): 151, 160, 168 become 171, 180, 188.
    std::optional<Color> scrollbarHoverColor() const override { return Color::rgb8(171, 180, 188); }
    std::optional<Shadow> defaultButtonShadow() const override { return Shadow{Color::gray(0, 0.2), 3, {0, -1}}; }
};

} // namespace vmk
