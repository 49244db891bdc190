#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QRectF>

class QPainter;
class QWidget;

namespace vmk {

/// Draws the ring just inside `rect` if the widget has the focus and the user is working with the keyboard.
/// It has the widget's highlight colour unless given one that stands out better, and a line inside it of a colour
/// that stands out from the ring's, so that it shows on any fill, also one of the ring's own colour; or of
/// `lineColor`, where the caller knows the fill.
VMK_EXPORT void drawFocusRing(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius = 0,
                              const std::optional<Color>& ringColor = {}, const std::optional<Color>& lineColor = {});

} // namespace vmk
