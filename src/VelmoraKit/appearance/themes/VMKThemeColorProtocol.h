#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/graphics/Image.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

namespace vmk {

/// A theme: the values that the themed controls draw with. They ask anew at each drawing.
/// An optional value that is absent asks for the default look.
class VMK_EXPORT VMKThemeColorProtocol {
public:
    virtual ~VMKThemeColorProtocol() = default;

    /// Names the theme, and in lower case its variants of images; see themedImage().
    virtual QString themeKey() const = 0;

    virtual Color controlColor() const = 0;
    virtual Color controlBrightColor() const = 0;
    virtual Color controlBrightestColor() const = 0;
    virtual Color controlDarkColor() const = 0;
    virtual Color controlOutlineColor() const = 0;
    virtual Color separatorColor() const = 0;
    virtual Color recordColor() const = 0;
    virtual Color textColor() const = 0;
    virtual Color textBrightColor() const = 0;
    virtual Color textFadedColor() const = 0;

    virtual Color mainPanelColor() const = 0;
    virtual Color darkPanelColor() const = 0;
    virtual Color canvasBackgroundColor() const = 0;
    virtual Color inputPrimaryColor() const = 0;
    virtual Color inputSecondaryColor() const = 0;
    virtual Color inputTertiaryColor() const = 0;

    virtual Color pixoraBlueColor() const = 0;
    virtual Color pixoraBrightColor() const = 0;
    virtual Color pixoraDarkColor() const = 0;
    virtual Color reelmarkGreenColor() const = 0;
    virtual Color reelmarkBrightColor() const = 0;
    virtual Color onboardingOrangeColor() const = 0;

    virtual Color controlBackgroundColor() const = 0;
    virtual Color controlBackgroundPressedColor() const = 0;
    virtual Color controlInputBackgroundColor() const = 0;
    virtual Color switchInactiveBackgroundColor() const = 0;
    virtual Color topLevelBarColor() const = 0;
    virtual Color oldTextColor() const = 0;
    virtual std::optional<Color> textAlternateColor() const = 0;
    virtual std::optional<Color> disabledTextColor() const = 0;
    virtual Color productBrandingColor() const = 0;
    virtual Color highlightColor() const = 0;
    virtual Color secondLevelBarColor() const = 0;
    virtual Color sliderColor() const = 0;
    virtual Color presetPanelBackgroundColor() const = 0;

    virtual Color popupBackgroundColor() const = 0;
    virtual Color popupBorderColor() const = 0;
    /// Spelt so for the hosts that call it; its change is announced under the key "popupAppearance".
    virtual Appearance popupApperance() const = 0;
    virtual Color popupImageColor() const = 0;
    virtual Color outlineColor() const = 0;
    virtual Color outlineColorCapHelper() const = 0;
    virtual Color toolbarBackgroundColor() const = 0;
    virtual Color toolIconColor() const = 0;

    virtual Appearance popoverAppearance() const = 0;
    virtual Image dropdownIcon() const = 0;
    virtual Color colorPickerOutlineColor() const = 0;
    virtual std::optional<Color> colorPickerBackgroundColor() const = 0;
    virtual Color popoverBackgroundColor() const = 0;
    virtual Color popoverSecondaryColor() const = 0;
    /// Scrollers keep the look of the style unless both of these are given.
    virtual std::optional<Color> scrollbarColor() const = 0;
    virtual std::optional<Color> scrollbarHoverColor() const = 0;
    virtual Color defaultShadowColor() const = 0;
    /// For buttons that have no shadow of their own.
    virtual std::optional<Shadow> defaultButtonShadow() const = 0;
};

} // namespace vmk
