/*
 * Switches the desktop's colour scheme through gsettings and checks that the theme manager, and
 * what is drawn on the screen, follow. Both tests first bring the desktop to a known scheme and
 * wait until the manager reads it, then begin observing, so that the next switch is a real change.
 * They share the one manager of the process and the desktop's settings, so each stops observing at
 * its end.
 */
#include "Desktop.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>

#include <QLabel>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

// Changes the setting for the whole session, not just for this process, so a value outlives the
// test that set it.
void setInterfaceSetting(const QString& key, const QString& value)
{
    run("gsettings", {"set", "org.gnome.desktop.interface", key, value});
}

TEST(DesktopSystemTheme, FollowsThePortalsColorScheme)
{
    VMKThemeManager& manager = VMKThemeManager::sharedInstance();
    QSignalSpy assignments(&manager, &VMKThemeManager::currentThemeChanged);
    setInterfaceSetting("color-scheme", "prefer-dark");
    // The change arrives by way of other processes, so it is awaited, at first for up to a minute.
    ASSERT_TRUE(eventually(VMKThemeManager::isSystemDarkMode, 60s));

    manager.observeSystemThemeSetting();
    setInterfaceSetting("cursor-size", "48"); // announced too, under another namespace
    setInterfaceSetting("color-scheme", "default");
    ASSERT_TRUE(eventually([&] { return !assignments.isEmpty(); }));
    EXPECT_FALSE(VMKThemeManager::isSystemDarkMode());

    setInterfaceSetting("color-scheme", "prefer-dark");
    EXPECT_TRUE(eventually([&] { return manager.isCurrentThemeForKey("Dark"); }));
    // One assignment for the turn to light and one for the turn to dark, which leaves none for the
    // cursor size.
    EXPECT_EQ(assignments.size(), 2);
    manager.stopObservingSystemTheme();
}

// A host that follows the desktop and chooses no appearance of its own: a view of ours with a palette colour,
// a stock label and a button, seen on the screen after each switch.
TEST(DesktopSystemTheme, TurnsAWholeViewOfOursWithTheDesktop)
{
    setInterfaceSetting("color-scheme", "default");
    // An earlier test may have left the desktop dark, and the first look expected below is the
    // light one.
    ASSERT_TRUE(eventually([] { return !VMKThemeManager::isSystemDarkMode(); }, 60s));
    setApplicationAppearance(std::nullopt);
    VMKThemeManager& manager = VMKThemeManager::sharedInstance();
    manager.observeSystemThemeSetting();

    ColoredBackgroundView view;
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.setBackgroundColor(palette::surface_low());
    view.resize(240, 120);
    auto* label = new QLabel("Stock", &view);
    // Makes the label paint its own background, which the pixel at its top left corner is compared
    // with.
    label->setAutoFillBackground(true);
    label->setGeometry(10, 10, 60, 30);
    auto* button = new VMKButton("WWWWWW", &view);
    button->setGeometry(90, 10, 140, 40);
    show(view);

    // Compares one screenshot with the colours of the given look. The point (200, 100) lies below
    // both the label and the button, so it shows the view's bare background.
    const auto expectLook = [&](Appearance look) {
        const QImage picture = screenshot().copy({at(&view, {0, 0}), view.size()});
        EXPECT_EQ(picture.pixelColor(200, 100), palette::surface_low().toQColor(look));
        EXPECT_EQ(picture.pixelColor(label->geometry().topLeft()), widgetPalette(look).window().color());
        // Where the title stands out most from the background, it shows its palette colour.
        const int background = picture.pixelColor(200, 100).lightness();
        // The button covers x 90 to 229 and y 10 to 49, so this leaves x 120 to 199 and y 24 to
        // 35: inside its edges, where the wide title runs.
        const QRect title = button->geometry().adjusted(30, 14, -30, -14);
        // Starting from the background means that a title which is not drawn leaves this
        // unchanged, and the comparison with the text colour then fails.
        int boldest = background;
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x) {
                if (const int lightness = picture.pixelColor(x, y).lightness();
                    std::abs(lightness - background) > std::abs(boldest - background))
                    boldest = lightness;
            }
        }
        EXPECT_NEAR(boldest, palette::text_strong().toQColor(look).lightness(), 12)
            << (look == Appearance::Dark ? "dark" : "light");
    };
    expectLook(Appearance::Light);

    setInterfaceSetting("color-scheme", "prefer-dark");
    ASSERT_TRUE(eventually([&] { return manager.isCurrentThemeForKey("Dark"); }));
    expectLook(Appearance::Dark);
    setInterfaceSetting("color-scheme", "default");
    ASSERT_TRUE(eventually([&] { return manager.isCurrentThemeForKey("Light"); }));
    expectLook(Appearance::Light);
    manager.stopObservingSystemTheme();
}

} // namespace
