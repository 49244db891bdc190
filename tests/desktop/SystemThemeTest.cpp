#include "Desktop.h"

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>

#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

void setInterfaceSetting(const QString& key, const QString& value)
{
    run("gsettings", {"set", "org.gnome.desktop.interface", key, value});
}

TEST(DesktopSystemTheme, FollowsThePortalsColorScheme)
{
    VMKThemeManager& manager = VMKThemeManager::sharedInstance();
    QSignalSpy assignments(&manager, &VMKThemeManager::currentThemeChanged);
    setInterfaceSetting("color-scheme", "prefer-dark");
    ASSERT_TRUE(eventually(VMKThemeManager::isSystemDarkMode, 60s));

    manager.observeSystemThemeSetting();
    setInterfaceSetting("cursor-size", "48"); // announced too, under another namespace
    setInterfaceSetting("color-scheme", "default");
    ASSERT_TRUE(eventually([&] { return !assignments.isEmpty(); }));
    EXPECT_FALSE(VMKThemeManager::isSystemDarkMode());

    setInterfaceSetting("color-scheme", "prefer-dark");
    EXPECT_TRUE(eventually([&] { return manager.isCurrentThemeForKey("Dark"); }));
    EXPECT_EQ(assignments.size(), 2);
    manager.stopObservingSystemTheme();
}

} // namespace
