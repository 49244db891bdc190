#pragma once

#include <VelmoraKit/Export.h>

#include <QPalette>

#include <optional>

class QPainter;
class QWidget;

namespace vmk {

/// Which side of a light/dark Color is drawn.
///
/// A widget inherits its appearance from the nearest ancestor that sets one, else from the application.
/// Setting one also sets the matching QPalette, so stock widgets follow, and a change arrives everywhere
/// as QEvent::PaletteChange with a repaint.
enum class Appearance { Light, Dark };

/// Dark when the application's palette is. Without a QGuiApplication, where nothing is drawn, that which
/// the host chose, else light.
VMK_EXPORT Appearance applicationAppearance();
/// The host's own choice, which replaces the application's palette and which the desktop's setting does not
/// override. Nothing gives the choice back: the palette becomes that of the application's style again, or,
/// while the theme manager follows the desktop, that of the desktop's light or dark setting.
VMK_EXPORT void setApplicationAppearance(std::optional<Appearance> appearance);

/// Nothing makes the widget inherit again.
VMK_EXPORT void setAppearance(QWidget* widget, std::optional<Appearance> appearance);
/// That of the application when `widget` is null.
VMK_EXPORT Appearance effectiveAppearance(const QWidget* widget);
/// That of the widget being painted, or of the application when it is no widget.
VMK_EXPORT Appearance effectiveAppearance(const QPainter& painter);

/// The colours that stock Qt widgets get in an appearance.
VMK_EXPORT QPalette widgetPalette(Appearance appearance);

} // namespace vmk
