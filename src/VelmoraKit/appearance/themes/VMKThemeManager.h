#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeColorProtocol.h>

#include <QObject>

#include <functional>
#include <memory>

namespace vmk {

/// Holds the theme in force, answers every theme operation by asking it, and announces its changes.
///
///     VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<ReelmarkTheme>());
///
/// A theme does not set the application's appearance, which palette colours and stock widgets follow. While a
/// manager follows the desktop, that appearance follows it too, unless the host chose one with
/// setApplicationAppearance(). Main thread only.
class VMK_EXPORT VMKThemeManager : public QObject, public VMKThemeColorProtocol {
    Q_OBJECT
    // The announced keys, in the order of their announcement.
    Q_PROPERTY(vmk::Color controlBackgroundColor READ controlBackgroundColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color switchInactiveBackgroundColor READ switchInactiveBackgroundColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color topLevelBarColor READ topLevelBarColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color textColor READ textColor NOTIFY currentThemeChanged)
    Q_PROPERTY(std::optional<vmk::Color> disabledTextColor READ disabledTextColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color productBrandingColor READ productBrandingColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color highlightColor READ highlightColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color secondLevelBarColor READ secondLevelBarColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color sliderColor READ sliderColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color presetPanelBackgroundColor READ presetPanelBackgroundColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color popupBackgroundColor READ popupBackgroundColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color popupBorderColor READ popupBorderColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Appearance popupAppearance READ popupApperance NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color popupImageColor READ popupImageColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color outlineColor READ outlineColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color canvasBackgroundColor READ canvasBackgroundColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color toolbarBackgroundColor READ toolbarBackgroundColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Color defaultShadowColor READ defaultShadowColor NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Appearance popoverAppearance READ popoverAppearance NOTIFY currentThemeChanged)
    Q_PROPERTY(vmk::Image dropdownIcon READ dropdownIcon NOTIFY currentThemeChanged)

public:
    using Theme = std::shared_ptr<const VMKThemeColorProtocol>;

    /// Posted on the default NotificationCenter, without an object, at every assignment of a theme.
    static inline const QString VMKThemeDidChangeNotification = QStringLiteral("VMKThemeDidChangeNotification");

    /// Starts with lightTheme(). The controls follow sharedInstance() only.
    explicit VMKThemeManager(QObject* parent = nullptr);
    ~VMKThemeManager() override;

    static VMKThemeManager& sharedInstance();
    static Theme lightTheme();
    static Theme darkTheme();
    /// darkTheme() when the theme in force has dark popovers, else lightTheme().
    static Theme themeForCurrentPopoverColor();
    static bool isSystemDarkMode();

    Theme currentTheme() const { return m_theme; }
    /// Announces the theme even when it is already in force. Null is ignored.
    void setCurrentTheme(Theme theme);
    /// Ignores case.
    bool isCurrentThemeForKey(const QString& themeKey) const;

    /// From the next change of the desktop's light or dark setting on, gives the shared manager
    /// lightTheme() or darkTheme(). The present setting is not applied to the theme; to start in step, assign
    /// the theme from isSystemDarkMode() first. The application's appearance, and with it the application's
    /// palette, follows the setting at once unless the host chose one. Observing twice is observing once.
    void observeSystemThemeSetting();
    /// The theme and the application's palette stay as they are.
    void stopObservingSystemTheme();

    QString themeKey() const override { return m_theme->themeKey(); }
    Color controlColor() const override { return m_theme->controlColor(); }
    Color controlBrightColor() const override { return m_theme->controlBrightColor(); }
    Color controlBrightestColor() const override { return m_theme->controlBrightestColor(); }
    Color controlDarkColor() const override { return m_theme->controlDarkColor(); }
    Color controlOutlineColor() const override { return m_theme->controlOutlineColor(); }
    Color separatorColor() const override { return m_theme->separatorColor(); }
    Color recordColor() const override { return m_theme->recordColor(); }
    Color textColor() const override { return m_theme->textColor(); }
    Color textBrightColor() const override { return m_theme->textBrightColor(); }
    Color textFadedColor() const override { return m_theme->textFadedColor(); }
    Color mainPanelColor() const override { return m_theme->mainPanelColor(); }
    Color darkPanelColor() const override { return m_theme->darkPanelColor(); }
    Color canvasBackgroundColor() const override { return m_theme->canvasBackgroundColor(); }
    Color inputPrimaryColor() const override { return m_theme->inputPrimaryColor(); }
    Color inputSecondaryColor() const override { return m_theme->inputSecondaryColor(); }
    Color inputTertiaryColor() const override { return m_theme->inputTertiaryColor(); }
    Color pixoraBlueColor() const override { return m_theme->pixoraBlueColor(); }
    Color pixoraBrightColor() const override { return m_theme->pixoraBrightColor(); }
    Color pixoraDarkColor() const override { return m_theme->pixoraDarkColor(); }
    Color reelmarkGreenColor() const override { return m_theme->reelmarkGreenColor(); }
    Color reelmarkBrightColor() const override { return m_theme->reelmarkBrightColor(); }
    Color onboardingOrangeColor() const override { return m_theme->onboardingOrangeColor(); }
    Color controlBackgroundColor() const override { return m_theme->controlBackgroundColor(); }
    Color controlBackgroundPressedColor() const override { return m_theme->controlBackgroundPressedColor(); }
    Color controlInputBackgroundColor() const override { return m_theme->controlInputBackgroundColor(); }
    Color switchInactiveBackgroundColor() const override { return m_theme->switchInactiveBackgroundColor(); }
    Color topLevelBarColor() const override { return m_theme->topLevelBarColor(); }
    Color oldTextColor() const override { return m_theme->oldTextColor(); }
    std::optional<Color> textAlternateColor() const override { return m_theme->textAlternateColor(); }
    std::optional<Color> disabledTextColor() const override { return m_theme->disabledTextColor(); }
    Color productBrandingColor() const override { return m_theme->productBrandingColor(); }
    Color highlightColor() const override { return m_theme->highlightColor(); }
    Color secondLevelBarColor() const override { return m_theme->secondLevelBarColor(); }
    Color sliderColor() const override { return m_theme->sliderColor(); }
    Color presetPanelBackgroundColor() const override { return m_theme->presetPanelBackgroundColor(); }
    Color popupBackgroundColor() const override { return m_theme->popupBackgroundColor(); }
    Color popupBorderColor() const override { return m_theme->popupBorderColor(); }
    Appearance popupApperance() const override { return m_theme->popupApperance(); }
    Color popupImageColor() const override { return m_theme->popupImageColor(); }
    Color outlineColor() const override { return m_theme->outlineColor(); }
    Color outlineColorCapHelper() const override { return m_theme->outlineColorCapHelper(); }
    Color toolbarBackgroundColor() const override { return m_theme->toolbarBackgroundColor(); }
    Color toolIconColor() const override { return m_theme->toolIconColor(); }
    Appearance popoverAppearance() const override { return m_theme->popoverAppearance(); }
    Image dropdownIcon() const override { return m_theme->dropdownIcon(); }
    Color colorPickerOutlineColor() const override { return m_theme->colorPickerOutlineColor(); }
    std::optional<Color> colorPickerBackgroundColor() const override { return m_theme->colorPickerBackgroundColor(); }
    Color popoverBackgroundColor() const override { return m_theme->popoverBackgroundColor(); }
    Color popoverSecondaryColor() const override { return m_theme->popoverSecondaryColor(); }
    std::optional<Color> scrollbarColor() const override { return m_theme->scrollbarColor(); }
    std::optional<Color> scrollbarHoverColor() const override { return m_theme->scrollbarHoverColor(); }
    Color defaultShadowColor() const override { return m_theme->defaultShadowColor(); }
    std::optional<Shadow> defaultButtonShadow() const override { return m_theme->defaultButtonShadow(); }

Q_SIGNALS:
    /// For each property above, before and after the notification. The new theme is in force for both.
    void willChangeValueForKey(const QString& key);
    void didChangeValueForKey(const QString& key);
    /// Last of all.
    void currentThemeChanged();

private:
    Theme m_theme;
    QMetaObject::Connection m_systemObservation;
};

/// The theme in force, to draw with: `theme().textColor()`.
VMK_EXPORT const VMKThemeColorProtocol& theme();

/// Calls `handler` at every assignment of a theme, for as long as `receiver` lives.
VMK_EXPORT void observeTheme(QObject* receiver, std::function<void()> handler);

} // namespace vmk
