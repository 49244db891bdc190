#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QPainterPath>
#include <QSizeF>

namespace vmk {

/// A drop shadow: `Shadow{color, blur, offset}`.
struct VMK_EXPORT Shadow {
    /// Without a colour nothing is drawn.
    std::optional<Color> shadowColor;
    double shadowBlurRadius = 0;
    /// With y upward, however the painter is turned: (0, -1) falls below.
    QSizeF shadowOffset{0, 0};

    /// How far the shadow may reach beyond its shape on each axis.
    QSizeF calculateInset() const;

    /// Colours compare by isEqualToColor(), offset and blur exactly.
    bool operator==(const Shadow& other) const;
};

/// Draws the shadow that `shape` would cast, without the shape. It is blurred once and then cached.
VMK_EXPORT void drawShadow(QPainter& painter, const QPainterPath& shape, const Shadow& shadow);

/// The same for whatever is not clear in a picture that lies at `position`. This one is blurred each time.
VMK_EXPORT void drawShadow(QPainter& painter, const QImage& picture, const QPointF& position, const Shadow& shadow);

/// Fills `shape` over its shadow, which is as faint as the fill is translucent.
VMK_EXPORT void fill(QPainter& painter, const QPainterPath& shape, const Color& color,
                     const std::optional<Shadow>& shadow);

} // namespace vmk
