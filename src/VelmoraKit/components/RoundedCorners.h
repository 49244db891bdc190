#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QPainterPath>

#include <variant>

namespace vmk {

/// A rounded rectangle with a border just outside its edge and, optionally, one just inside it.
struct VMK_EXPORT BorderedRoundedRectangle {
    using ShapeStyle = std::variant<Color, QGradient>;

    ShapeStyle outerBorder;
    std::optional<Color> innerBorderColor;
    /// Infinity makes a capsule.
    double cornerRadius = 0;
    /// Of each border.
    double width = 1;

    /// What the content is clipped to.
    QPainterPath path(const QRectF& rect) const;
    /// Reaches `width` beyond the rectangle.
    void drawBorders(QPainter& painter, const QRectF& rect, Appearance appearance) const;
};

// These clip a widget and its children, antialiased, and leave its size and its layout as they are.
// Each takes the place of the widget's graphics effect; setGraphicsEffect(nullptr) undoes it.

VMK_EXPORT void leftRoundedCorners(QWidget* view, double radius);
VMK_EXPORT void rightRoundedCorners(QWidget* view, double radius);
/// The outer border is drawn around the widget, on its parent: leave room for it there.
VMK_EXPORT void borderedRoundedRectangle(QWidget* view, const BorderedRoundedRectangle::ShapeStyle& outerBorder,
                                         const std::optional<Color>& innerBorderColor, double cornerRadius,
                                         double width);

} // namespace vmk
