#pragma once

#include <QRectF>

namespace vmk {

/// Shrinks the rectangle on every side. Nothing is clamped: the result may have a negative size.
constexpr QRectF inset(const QRectF& rect, double dx, double dy)
{
    return rect.adjusted(dx, dy, -dx, -dy);
}

constexpr QRectF inset(const QRectF& rect, double distance)
{
    return inset(rect, distance, distance);
}

constexpr QRectF centered(const QSizeF& size, const QPointF& center)
{
    return {center - QPointF(size.width(), size.height()) / 2, size};
}

/// A host's length as a widget can take it: rounded, not negative and not absurd. What is no number is 0.
constexpr int wholePoints(double length)
{
    constexpr double longest = 32767;
    return length > 0 ? qRound(qMin(length, longest)) : 0;
}

/// Between a widget's coordinates and those with y upward from its bottom edge, in either direction.
constexpr QPointF flipped(const QPointF& point, double height)
{
    return {point.x(), height - point.y()};
}

constexpr QRectF flipped(const QRectF& rect, double height)
{
    return {rect.x(), height - rect.bottom(), rect.width(), rect.height()};
}

/// The rectangle's smaller edges belong to it and its larger ones do not, so that neighbours share no point.
constexpr bool isPointInRect(const QPointF& point, const QRectF& rect)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

} // namespace vmk
