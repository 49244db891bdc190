#pragma once

#include <VelmoraKit/Export.h>

#include <QRectF>

class QPainter;
class QWidget;

namespace vmk {

/// Draws the ring just inside `rect` if the widget has the focus and the user is working with the keyboard.
VMK_EXPORT void drawFocusRing(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius = 0);

} // namespace vmk
