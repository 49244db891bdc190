#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeColorProtocol.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

namespace vmk {

/// The light theme, in force until the host chooses another.
class VMK_EXPORT LightTheme : public VMKThemeColorProtocol {
public:
    QString themeKey() const override { return QStringLiteral("Light"); }
    Color controlColor() const override { return Color::rgb8(247, 250, 252); }
    Color controlBrightColor() const override { return Color::rgb8(255, 255, 255); }
    Color controlBrightestColor() const override { return Color::rgb8(255, 255, 255); }
    Color controlDarkColor() const override { return Color::rgb8(216, 224, 230); }
    Color controlOutlineColor() const override { return Color::rgb8(210, 217, 223); }
    Color separatorColor() const override { return Color::rgb8(206, 217, 224); }
    Color recordColor() const override { return Color::rgb8(214, 64, 64); }
    Color textColor() const override { return Color::rgb8(70, 84, 92); }
    Color textBrightColor() const override { return Color::rgb8(70, 84, 92); }
    Color textFadedColor() const override { return Color::rgb8(134, 148, 158); }
    Color mainPanelColor() const override { return Color::rgb8(232, 240, 245); }
    Color darkPanelColor() const override { return Color::rgb8(206, 217, 224); }
    Color canvasBackgroundColor() const override { return Color::rgb8(245, 246, 248); }
    Color inputPrimaryColor() const override { return Color::rgb8(255, 255, 255); }
    Color inputSecondaryColor() const override { return Color::rgb8(132, 153, 163); }
    Color inputTertiaryColor() const override { return Color::rgb8(247, 250, 252); }
    Color pixoraBlueColor() const override { return Color::rgb8(44, 124, 178); }
    Color pixoraBrightColor() const override { return Color::rgb8(49, 137, 196); }
    Color pixoraDarkColor() const override { return Color::rgb8(41, 115, 166); }
    Color reelmarkGreenColor() const override { return Color::rgb8(82, 132, 0); }
    Color reelmarkBrightColor() const override { return Color::rgb8(93, 150, 0); }
    Color onboardingOrangeColor() const override { return Color::rgb8(251, 186, 3); }
    Color controlBackgroundColor() const override { return Color::rgb8(255, 255, 255); }
    Color controlBackgroundPressedColor() const override { return Color::rgb8(240, 246, 252); }
    Color controlInputBackgroundColor() const override { return Color::rgb8(245, 245, 245); }
    Color switchInactiveBackgroundColor() const override { return Color::rgb8(133, 147, 156); }
    Color topLevelBarColor() const override { return Color::rgb8(221, 227, 232); }
    Color oldTextColor() const override { return Color::rgb8(75, 95, 107); }
    std::optional<Color> textAlternateColor() const override { return productBrandingColor(); }
    std::optional<Color> disabledTextColor() const override { return Color::rgb8(70, 84, 92, 0.3); }
    Color productBrandingColor() const override { return Color::rgb8(68, 140, 203); }
    Color highlightColor() const override { return Color::rgb8(46, 107, 160); }
    Color secondLevelBarColor() const override { return Color::rgb8(235, 242, 247); }
    Color sliderColor() const override { return Color::rgb8(75, 95, 107); }
    Color presetPanelBackgroundColor() const override { return Color::rgb8(185, 194, 201); }
    Color popupBackgroundColor() const override { return Color::rgb8(255, 255, 255); }
    Color popupBorderColor() const override { return Color::rgb8(202, 209, 215); }
    Appearance popupApperance() const override { return Appearance::Light; }
    Color popupImageColor() const override { return Color::rgb8(70, 84, 92); }
    Color outlineColor() const override { return Color::rgb8(161, 170, 177); }
    Color outlineColorCapHelper() const override { return Color::rgb8(161, 170, 177); }
    Color toolbarBackgroundColor() const override { return Color::rgb8(221, 227, 232); }
    Color toolIconColor() const override { return Color::rgb8(75, 96, 107); }
    Appearance popoverAppearance() const override { return Appearance::Light; }
    Image dropdownIcon() const override { return bundleImage(QStringLiteral("DropdownTriangle")); }
    Color colorPickerOutlineColor() const override { return Color::rgb8(161, 170, 177); }
    std::optional<Color> colorPickerBackgroundColor() const override { return std::nullopt; }
    Color popoverBackgroundColor() const override { return Color::rgb8(246, 246, 246); }
    Color popoverSecondaryColor() const override { return Color::rgb8(250, 250, 250); }
    std::optional<Color> scrollbarColor() const override { return std::nullopt; }
    std::optional<Color> scrollbarHoverColor() const override { return std::nullopt; }
    Color defaultShadowColor() const override { return Color::gray(0, 0.6); }
    std::optional<Shadow> defaultButtonShadow() const override { return Shadow{Color::gray(0, 0.3), 3, {0, -1}}; }
};

} // namespace vmk
