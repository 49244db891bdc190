#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QGradient>
#include <QList>
#include <QPainterPath>

namespace vmk {

/// The numbers are stored in archives.
enum class VMKGradientStyle { solid = 0, linear = 1, radial = 2 };

VMK_EXPORT std::optional<VMKGradientStyle> gradientStyleFromRawValue(qint64 rawValue);

/// A fill: one colour, or evenly spaced colours along a line or outward from the centre.
///
///     VMKGradient{{Qt::red, Qt::blue}, VMKGradientStyle::linear, 90}
struct VMK_EXPORT VMKGradient {
    /// A solid gradient shows only the first.
    QList<Color> colors;
    VMKGradientStyle style = VMKGradientStyle::solid;
    /// In degrees. At 0 the first colour is at the top; it moves clockwise as the angle grows.
    double angle = 0;

    std::optional<Color> firstColor() const;
    /// An index past the end appends the colour; a negative one is ignored.
    void setColor(const Color& color, qsizetype index);

    /// Whether some colour is translucent.
    bool hasOpacity() const;
    bool isEntirelyTransparent() const;
    QString colorTooltip() const;

    /// Where a linear gradient begins and ends on the edge of the unit square, with y downward.
    QPointF startPoint() const;
    QPointF endPoint() const;
    /// The colours spread evenly from 0 to 1.
    QGradientStops stops(Appearance appearance) const;

    /// Fills the path, over a checkerboard when `showTransparency` is set and a colour is translucent.
    /// "Top" is the side of the painter's smaller y. Without colours nothing is drawn.
    void drawInPath(QPainter& painter, const QPainterPath& path, bool showTransparency = false) const;
    void drawInRect(QPainter& painter, const QRectF& rect) const;
    /// What fills a shape with those bounds.
    QBrush toBrush(const QRectF& bounds, Appearance appearance) const;
    /// Null for an empty size.
    QImage imageRepresentation(const QSizeF& size, double pixelRatio = 1) const;

    /// Style and angle compare exactly and colours by isEqualToColor(); of a solid one only the first counts.
    bool operator==(const VMKGradient& other) const;
};

VMK_EXPORT QDebug operator<<(QDebug debug, const VMKGradient& gradient);

} // namespace vmk
