/*
 * Answers the whole theme interface with glaring fixed values. It derives from the interface
 * itself and not from the light or dark theme, so nothing is inherited: an operation added there
 * as pure virtual has to be answered here too before this class can be instantiated. Plain colours
 * go through one private helper, while the few exceptions below keep neighbouring parts
 * distinguishable.
 */
#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeColorProtocol.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

namespace vmk {

/// Nearly everything in yellow, to show which parts of a window follow the theme.
class VMK_EXPORT VMKTestTheme : public VMKThemeColorProtocol {
public:
    QString themeKey() const override { return QStringLiteral("Test"); }
    Color controlColor() const override { return yellow(); }
    Color controlBrightColor() const override { return yellow(); }
    Color controlBrightestColor() const override { return yellow(); }
    Color controlDarkColor() const override { return yellow(); }
    Color controlOutlineColor() const override { return yellow(); }
    Color separatorColor() const override { return yellow(); }
    Color recordColor() const override { return yellow(); }
    Color textColor() const override { return yellow(); }
    Color textBrightColor() const override { return yellow(); }
    Color textFadedColor() const override { return yellow(); }
    Color mainPanelColor() const override { return yellow(); }
    Color darkPanelColor() const override { return yellow(); }
    Color canvasBackgroundColor() const override { return yellow(); }
    Color inputPrimaryColor() const override { return yellow(); }
    Color inputSecondaryColor() const override { return yellow(); }
    Color inputTertiaryColor() const override { return yellow(); }
    Color pixoraBlueColor() const override { return yellow(); }
    Color pixoraBrightColor() const override { return yellow(); }
    Color pixoraDarkColor() const override { return yellow(); }
    Color reelmarkGreenColor() const override { return yellow(); }
    Color reelmarkBrightColor() const override { return yellow(); }
    Color onboardingOrangeColor() const override { return yellow(); }
    Color controlBackgroundColor() const override { return yellow(); }
    Color controlBackgroundPressedColor() const override { return yellow(); }
    Color controlInputBackgroundColor() const override { return yellow(); }
    Color switchInactiveBackgroundColor() const override { return yellow(); }
    Color topLevelBarColor() const override { return yellow(); }
    Color oldTextColor() const override { return yellow(); }
    // Present here although the Reelmark themes leave it absent, so this theme takes callers down
    // the path that uses a given colour.
    std::optional<Color> textAlternateColor() const override { return yellow(); }
    std::optional<Color> disabledTextColor() const override { return yellow(); }
    Color productBrandingColor() const override { return yellow(); }
    Color highlightColor() const override { return yellow(); }
    Color secondLevelBarColor() const override { return yellow(); }
    Color sliderColor() const override { return yellow(); }
    Color presetPanelBackgroundColor() const override { return yellow(); }
    Color popupBackgroundColor() const override { return yellow(); }
    Color popupBorderColor() const override { return yellow(); }
    // The name has to match the interface letter for letter; with `override`, respelling it here
    // alone would not compile.
    Appearance popupApperance() const override { return Appearance::Light; }
    Color popupImageColor() const override { return yellow(); }
    Color outlineColor() const override { return yellow(); }
    Color outlineColorCapHelper() const override { return yellow(); }
    Color toolbarBackgroundColor() const override { return yellow(); }
    Color toolIconColor() const override { return yellow(); }
    // Makes themeForCurrentPopoverColor() return lightTheme() while this theme is in force.
    Appearance popoverAppearance() const override { return Appearance::Light; }
    // The image is looked up again at each call; the theme keeps no copy.
    Image dropdownIcon() const override { return applicationDropdownIcon(); }
    Color colorPickerOutlineColor() const override { return yellow(); }
    // Full red and blue without green, which sets the background off from the yellow outline.
    std::optional<Color> colorPickerBackgroundColor() const override { return Color::rgb(1, 0, 1); }
    // Grey instead of yellow, so yellow text on a popover stays visible. The secondary colour is a
    // darker grey, about 0.33 against 0.5.
    Color popoverBackgroundColor() const override { return Color::gray(0.5); }
    Color popoverSecondaryColor() const override { return Color::gray(1.0 / 3); }
    std::optional<Color> scrollbarColor() const override { return yellow(); }
    // Differs from the yellow of scrollbarColor(), so the hover state can be seen. As both values
    // are present, scrollers use them.
    std::optional<Color> scrollbarHoverColor() const override { return Color::rgb(0.5, 0, 0.5); }
    Color defaultShadowColor() const override { return yellow(); }
    std::optional<Shadow> defaultButtonShadow() const override { return Shadow{Color::gray(0, 0.25), 1, {0, -1}}; }

private:
    // Components run from 0 to 1 here, unlike those of rgb8(): this is the same yellow as
    // rgb8(255, 255, 0).
    static Color yellow() { return Color::rgb(1, 1, 0); }

    // Prefers the image named for light backgrounds and falls back to the bundled triangle.
    static Image applicationDropdownIcon()
    {
        const Image supplied = imageNamed(QStringLiteral("DropdownTriangleLight"));
        // An image that tests false counts as not found. The two lookups use different names, so
        // renaming one image leaves the other lookup unaffected.
        return supplied ? supplied : bundleImage(QStringLiteral("DropdownTriangle"));
    }
};

} // namespace vmk
