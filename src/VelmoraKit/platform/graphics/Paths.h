#pragma once

#include <VelmoraKit/Export.h>

#include <QPainterPath>

namespace vmk {

/// A continuous corner eases into its arc; a circular one is a plain quarter circle.
enum class CornerStyle { Circular, Continuous };

VMK_EXPORT QPainterPath rectPath(const QRectF& rect);
VMK_EXPORT QPainterPath ellipsePath(const QRectF& rect);
/// The two diagonals.
VMK_EXPORT QPainterPath crossPath(const QRectF& rect);
/// A radius is at most half the shorter side. An empty rectangle gives an empty path.
VMK_EXPORT QPainterPath roundedRectPath(const QRectF& rect, double radius, CornerStyle style = CornerStyle::Circular);

/// One outline around `body` and an arrow that points down from its bottom edge at `tipX`. `arrow` is the width of
/// the arrow's base and its depth. Nothing is limited: the caller sees to it that the corners and the arrow fit.
VMK_EXPORT QPainterPath balloonPath(const QRectF& body, double radius, double tipX, const QSizeF& arrow);

} // namespace vmk
