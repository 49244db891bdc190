#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>

namespace gallery {

const QList<vmk::VMKThemeManager::Theme>& themes();

/// Puts the theme with that key in force, and the appearance that goes with it. False for an unknown key.
bool useTheme(const QString& key);

} // namespace gallery
