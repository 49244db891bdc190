/*
 * Keeps the one list of themes that the gallery offers and switches between them by key. The list
 * is built at its first use and its theme objects are shared from then on.
 */
#include "Themes.h"

#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKTestTheme.h>

using namespace vmk;

namespace gallery {

const QList<VMKThemeManager::Theme>& themes()
{
    static const QList<VMKThemeManager::Theme> list{
        VMKThemeManager::lightTheme(),     VMKThemeManager::darkTheme(),     std::make_shared<ReelmarkLightTheme>(),
        std::make_shared<ReelmarkTheme>(), std::make_shared<VMKTestTheme>(),
    };
    return list;
}

bool useTheme(const QString& key)
{
    for (const VMKThemeManager::Theme& theme : themes()) {
        // Case is ignored, so "light" and "Light" on the command line find the same theme.
        if (theme->themeKey().compare(key, Qt::CaseInsensitive) == 0) {
            setApplicationAppearance(theme->popoverAppearance());
            VMKThemeManager::sharedInstance().setCurrentTheme(theme);
            return true;
        }
    }
    return false;
}

} // namespace gallery
