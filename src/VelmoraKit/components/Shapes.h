#pragma once

#include <VelmoraKit/Export.h>

#include <QList>
#include <QPainterPath>

// All geometry here has y downward. Unlike roundedRectPath(), these shapes never limit a radius.

namespace vmk {

enum class VMKRectCorner : quint8 { topLeft, topRight, bottomLeft, bottomRight };

/// A corner, a side's two corners, or all four; for hosts' own shapes.
enum class RectCorner : quint8 { topLeft, topRight, bottomLeft, bottomRight, top, right, bottom, left, allCorners };

/// Adds one quarter-circle corner of the box from (0, 0) to (width, height), running clockwise.
/// With `begin` it starts a new subpath; otherwise a line leads to it.
VMK_EXPORT void vmkRoundCorner(QPainterPath& path, bool begin, double cornerRadius, VMKRectCorner corner, double height,
                               double width);

/// A rectangle of which only some corners are rounded.
struct VMK_EXPORT VMKRoundedRectangle {
    VMKRoundedRectangle(const QList<VMKRectCorner>& corners, double cornerRadius);

    /// Clockwise, from the upper end of the left edge.
    QPainterPath path(const QRectF& rect) const;

    double topLeftCornerRadius;
    double topRightCornerRadius;
    double bottomLeftCornerRadius;
    double bottomRightCornerRadius;
};

/// The shape's mirror image across the vertical centre line of its frame.
VMK_EXPORT QPainterPath flipped(const QPainterPath& shape, const QRectF& frame);

constexpr QSizeF square(double side)
{
    return {side, side};
}

} // namespace vmk
