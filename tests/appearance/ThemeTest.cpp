/*
 * Checks that a theme assignment is announced in a fixed order, that the theme and the
 * application's appearance follow the desktop's light or dark setting, and that themes and palette
 * give the expected colours. Assignments go to the one shared manager and are read back through
 * theme(), so the current theme is state that these tests have in common. The desktop is played by
 * a SwitchedSystemTheme, which a ServiceReplacement puts in place and flip() turns over. The
 * application follows a flip at once, the theme only after settle().
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKTestTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/desktop/SystemTheme.h>

#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

VMKThemeManager& manager()
{
    return VMKThemeManager::sharedInstance();
}

// A desktop setting in the test's hands: writing the field changes it silently, while flip() also
// tells whoever listens.
struct SwitchedSystemTheme : SystemTheme {
    bool dark = false;
    bool isDark() override { return dark; }
    void flip()
    {
        // The value changes before the signal goes out, so a listener that asks isDark() from its
        // slot gets the new answer.
        dark = !dark;
        Q_EMIT changed();
    }
};

TEST(ThemeManager, AnnouncesEveryAssignmentInOrder)
{
    QObject receiver;
    QStringList heard;
    QObject::connect(&manager(), &VMKThemeManager::willChangeValueForKey, &receiver,
                     [&](const QString& key) { heard << "will " + key; });
    QObject::connect(&manager(), &VMKThemeManager::didChangeValueForKey, &receiver,
                     [&](const QString& key) { heard << "did " + key; });
    observeTheme(&receiver, [&] { heard << "posted " + theme().themeKey(); });

    // The second pass assigns the theme that is already current and must be announced in full all
    // the same.
    for (int assignment = 0; assignment < 2; ++assignment) {
        heard.clear();
        manager().setCurrentTheme(VMKThemeManager::darkTheme());
        // 41 entries are 20 before the posted one, at indices 0 to 19, the posted one at 20, and
        // 20 after it, up to 40.
        ASSERT_EQ(heard.size(), 41);
        EXPECT_EQ(heard[0], "will controlBackgroundColor");
        EXPECT_EQ(heard[12], "will popupAppearance");
        EXPECT_EQ(heard[20], "posted Dark");
        EXPECT_EQ(heard[40], "did dropdownIcon");
    }
    EXPECT_EQ(manager().property("textColor").value<Color>(), DarkTheme().textColor());

    // Assigning null leaves the dark theme current. Keys match whatever their case, but only as a
    // whole, so "Dar" does not.
    manager().setCurrentTheme(nullptr);
    EXPECT_TRUE(manager().isCurrentThemeForKey("DARK"));
    EXPECT_FALSE(manager().isCurrentThemeForKey("Dar"));
}

TEST(ThemeManager, MayBeDestroyedWhileItAnnounces)
{
    auto own = std::make_unique<VMKThemeManager>();
    QObject receiver;
    // The manager dies inside its own setCurrentTheme(), so that method must not touch a member
    // once it has posted the change.
    observeTheme(&receiver, [&] { own.reset(); });
    own->setCurrentTheme(VMKThemeManager::darkTheme());
    EXPECT_FALSE(own);
}

TEST(ThemeManager, FollowsTheSystemLaterOnceAndUntilStopped)
{
    SwitchedSystemTheme system;
    const ServiceReplacement<SystemTheme> replacement(system);
    // The spy is on the shared manager although another one observes: the observer assigns there
    // and keeps its own values, hence its "Light" further down.
    QSignalSpy assignments(&manager(), &VMKThemeManager::currentThemeChanged);
    VMKThemeManager observer;
    observer.observeSystemThemeSetting();
    observer.observeSystemThemeSetting();

    // The flip alone leaves the theme as it was, since the assignment waits for the event loop.
    // Observing twice must still give one assignment, which the spy's count of 1 proves at the
    // end.
    system.flip();
    EXPECT_EQ(theme().themeKey(), "Light");
    settle();
    EXPECT_EQ(theme().themeKey(), "Dark");
    EXPECT_EQ(observer.themeKey(), "Light");

    observer.stopObservingSystemTheme();
    system.flip();
    settle();
    EXPECT_EQ(assignments.size(), 1);
}

TEST(ThemeManager, TheApplicationsAppearanceFollowsTheSystemAtOnceUnlessTheHostChoseOne)
{
    SwitchedSystemTheme system;
    system.dark = true;
    const ServiceReplacement<SystemTheme> replacement(system);
    setApplicationAppearance(std::nullopt);
    // Taken before any manager follows the system, to be compared once none does any more.
    const QPalette hosts = QApplication::palette();

    // Only the application's appearance takes up the dark desktop here. The theme stays Light,
    // because it answers to changes and not to the state found at the start.
    manager().observeSystemThemeSetting();
    EXPECT_EQ(applicationAppearance(), Appearance::Dark);
    EXPECT_EQ(QApplication::palette().window(), widgetPalette(Appearance::Dark).window());
    EXPECT_EQ(theme().themeKey(), "Light");
    system.flip();
    settle();
    EXPECT_EQ(applicationAppearance(), Appearance::Light);
    EXPECT_EQ(theme().themeKey(), "Light");

    // The host's choice stays, and giving it back follows the system again.
    setApplicationAppearance(Appearance::Dark);
    system.flip();
    settle();
    EXPECT_EQ(applicationAppearance(), Appearance::Dark);
    // The desktop is light again while the host still asks for dark, so giving the choice back
    // must show Light, and without waiting for the event loop.
    system.flip();
    setApplicationAppearance(std::nullopt);
    EXPECT_EQ(applicationAppearance(), Appearance::Light);

    // Once no manager follows, the desktop changes nothing, and the host's palette was never touched but
    // while it asked.
    manager().stopObservingSystemTheme();
    setApplicationAppearance(std::nullopt);
    system.flip();
    settle();
    EXPECT_EQ(QApplication::palette(), hosts);
}

TEST(ThemeManager, TheSystemIsLightWithoutAPortal)
{
    EXPECT_FALSE(VMKThemeManager::isSystemDarkMode());
}

TEST(Themes, EachHasItsIconAndItsPopoverTheme)
{
    // Themes are compared as pointers, so the first case also shows that a DarkTheme made
    // separately leads to the shared instance and not to itself.
    const std::pair<VMKThemeManager::Theme, VMKThemeManager::Theme> cases[] = {
        {std::make_shared<DarkTheme>(), VMKThemeManager::darkTheme()},
        {std::make_shared<ReelmarkTheme>(), VMKThemeManager::darkTheme()},
        {std::make_shared<ReelmarkLightTheme>(), VMKThemeManager::lightTheme()},
        {std::make_shared<VMKTestTheme>(), VMKThemeManager::lightTheme()},
    };
    for (const auto& [current, forPopovers] : cases) {
        manager().setCurrentTheme(current);
        EXPECT_EQ(VMKThemeManager::themeForCurrentPopoverColor(), forPopovers) << qPrintable(current->themeKey());
        EXPECT_FALSE(theme().dropdownIcon().isNull());
    }
}

TEST(Themes, DerivedValuesFollowAnOverride)
{
    // Only the text colour is overridden. The derived colours turn red with it only if they are
    // computed through the virtual method and not from a constant of DarkTheme.
    struct RedText : DarkTheme {
        Color textColor() const override { return Qt::red; }
    };
    EXPECT_EQ(RedText().popupImageColor(), Color(Qt::red));
    EXPECT_EQ(RedText().disabledTextColor(), Color::rgb(1, 0, 0, 0.3));
    EXPECT_EQ(ReelmarkTheme().popupBackgroundColor(), Color::rgb8(35, 40, 47));
}

TEST(Palette, HasAllItsTokensAndRedForTheRest)
{
    EXPECT_EQ(palette::assetPaths().size(), 207);
    EXPECT_EQ(palette::effects_glow_destructive_button_inner_shadow().type(), Color::Type::Dynamic);
    EXPECT_EQ(palette::playback_track_base_hover(), palette::named("Playback/Track/Base_hover"));
    // Names are matched with their case: "Base_hover" is a token, "Base_Hover" is not and falls
    // back to red.
    EXPECT_EQ(palette::named("Playback/Track/Base_Hover"), Color(Qt::red));
}

TEST(Palette, TextCanBeRead)
{
    using namespace palette;
    // The appearance is handed to contrastRatio() because these colours may differ between light
    // and dark. Three texts on three surfaces make nine pairs for each.
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
        for (const Color& text : {text_strong(), text_medium(), text_weak()}) {
            for (const Color& surface : {surface_base(), surface_low(), surface_middle()})
                EXPECT_GE(contrastRatio(text, surface, appearance), 4.5) << testing::PrintToString(text);
        }
        for (const QString& path : assetPaths().filter("Button/Primary/Fill/"))
            EXPECT_GE(contrastRatio(Qt::white, named(path), appearance), 4.5) << qPrintable(path);
    }
}

} // namespace
