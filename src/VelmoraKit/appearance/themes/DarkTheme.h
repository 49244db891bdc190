#pragma once

#include <VelmoraKit/appearance/themes/LightTheme.h>

namespace vmk {

/// The dark theme. Where one value is made of another, a derived theme that overrides that one changes both.
class VMK_EXPORT DarkTheme : public VMKThemeColorProtocol {
public:
    QString themeKey() const override { return QStringLiteral("Dark"); }
    Color controlColor() const override { return Color::rgb8(54, 62, 69); }
    Color controlBrightColor() const override { return Color::rgb8(68, 79, 84); }
    Color controlBrightestColor() const override { return Color::rgb8(76, 94, 98); }
    Color controlDarkColor() const override { return Color::rgb8(42, 49, 55); }
    Color controlOutlineColor() const override { return Color::rgb8(74, 85, 94); }
    Color separatorColor() const override { return Color::rgb8(54, 62, 69); }
    Color recordColor() const override { return Color::rgb8(214, 64, 64); }
    Color textColor() const override { return Color::rgb8(216, 222, 227); }
    Color textBrightColor() const override { return Color::rgb8(255, 255, 255); }
    Color textFadedColor() const override { return Color::rgb8(112, 120, 126); }
    Color mainPanelColor() const override { return Color::rgb8(35, 40, 47); }
    Color darkPanelColor() const override { return Color::rgb8(22, 27, 29); }
    Color canvasBackgroundColor() const override { return Color::rgb8(20, 21, 22); }
    Color inputPrimaryColor() const override { return darkPanelColor(); }
    Color inputSecondaryColor() const override { return Color::rgb8(68, 79, 84); }
    Color inputTertiaryColor() const override { return textColor(); }
    Color pixoraBlueColor() const override { return Color::rgb8(44, 124, 178); }
    Color pixoraBrightColor() const override { return Color::rgb8(49, 137, 196); }
    Color pixoraDarkColor() const override { return Color::rgb8(41, 115, 166); }
    Color reelmarkGreenColor() const override { return Color::rgb8(82, 132, 0); }
    Color reelmarkBrightColor() const override { return Color::rgb8(93, 150, 0); }
    Color onboardingOrangeColor() const override { return Color::rgb8(251, 120, 0); }
    Color controlBackgroundColor() const override { return Color::rgb8(42, 49, 55); }
    Color controlBackgroundPressedColor() const override { return Color::rgb8(37, 43, 48); }
    Color controlInputBackgroundColor() const override { return Color::rgb8(21, 25, 28); }
    Color switchInactiveBackgroundColor() const override { return Color::rgb8(133, 147, 156); }
    Color topLevelBarColor() const override { return Color::rgb8(31, 36, 42); }
    Color oldTextColor() const override { return Color::rgb8(167, 177, 183); }
    std::optional<Color> textAlternateColor() const override { return productBrandingColor(); }
    std::optional<Color> disabledTextColor() const override { return textColor().withAlpha(0.3); }
    Color productBrandingColor() const override { return Color::rgb8(68, 140, 203); }
    Color highlightColor() const override { return Color::rgb8(46, 107, 160); }
    Color secondLevelBarColor() const override { return Color::rgb8(42, 49, 55); }
    Color sliderColor() const override { return Color::rgb8(167, 177, 183); }
    Color presetPanelBackgroundColor() const override { return Color::rgb8(21, 25, 28); }
    Color popupBackgroundColor() const override { return controlColor(); }
    Color popupBorderColor() const override { return Color::rgb8(17, 20, 23); }
    Appearance popupApperance() const override { return Appearance::Dark; }
    Color popupImageColor() const override { return textColor(); }
    Color outlineColor() const override { return controlBackgroundColor(); }
    Color outlineColorCapHelper() const override { return Color::black(); }
    Color toolbarBackgroundColor() const override { return windowBackgroundColor(); }
    Color toolIconColor() const override { return Color::rgb8(168, 177, 183); }
    Appearance popoverAppearance() const override { return Appearance::Dark; }
    Image dropdownIcon() const override { return bundleImage(QStringLiteral("DropdownTriangle")); }
    Color colorPickerOutlineColor() const override { return LightTheme().colorPickerOutlineColor(); }
    std::optional<Color> colorPickerBackgroundColor() const override { return std::nullopt; }
    Color popoverBackgroundColor() const override { return Color::rgb8(246, 246, 246); }
    Color popoverSecondaryColor() const override { return Color::rgb8(250, 250, 250); }
    std::optional<Color> scrollbarColor() const override { return std::nullopt; }
    std::optional<Color> scrollbarHoverColor() const override { return std::nullopt; }
    Color defaultShadowColor() const override { return Color::gray(0, 0.6); }
    std::optional<Shadow> defaultButtonShadow() const override { return Shadow{Color::gray(0, 0.4), 3, {0, -1}}; }
};

} // namespace vmk
