#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>

#include <QWidget>

namespace vmk {

/// The theme to colour `widget` with: that of the look that it is drawn in, which inside a balloon is the balloon's.
/// A balloon chooses its look once, when it opens, and keeps it while the desktop turns light or dark.
VMKThemeManager::Theme themeForLookOf(const QWidget* widget);

/// Calls `handler` at every assignment of a theme, and whenever `widget` comes to be drawn in the other look: when
/// it moves into a balloon of another look, for one.
void observeLook(QWidget* widget, std::function<void()> handler);

} // namespace vmk
