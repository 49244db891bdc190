/*
 * Builds paths clockwise from quarter circles joined by straight lines. A rectangle is laid out at
 * the origin, one corner after another, and moved to its place at the end, so the corner code
 * needs just a width and a height.
 */
#include <VelmoraKit/components/Shapes.h>

#include <QTransform>

namespace vmk {

void vmkRoundCorner(QPainterPath& path, bool begin, double cornerRadius, VMKRectCorner corner, double height,
                    double width)
{
    const double r = cornerRadius;
    const auto addArc = [&](QPointF start, QPointF center, double startDegrees) {
        if (begin)
            path.moveTo(start);
        else
            path.lineTo(start);
        // Qt's angles run anticlockwise.
        path.arcTo(QRectF(center - QPointF(r, r), square(2 * r)), startDegrees, -90);
    };
    // Each arc sweeps a quarter turn from its start angle. With width 100 and radius 10, the top
    // right one runs from (90, 0) at 90 degrees to (100, 10) at 0.
    switch (corner) {
    case VMKRectCorner::topLeft: return addArc({0, r}, {r, r}, 180);
    case VMKRectCorner::topRight: return addArc({width - r, 0}, {width - r, r}, 90);
    case VMKRectCorner::bottomRight: return addArc({width, height - r}, {width - r, height - r}, 0);
    case VMKRectCorner::bottomLeft: return addArc({r, height}, {r, height - r}, 270);
    }
}

VMKRoundedRectangle::VMKRoundedRectangle(const QList<VMKRectCorner>& corners, double cornerRadius)
    : topLeftCornerRadius(corners.contains(VMKRectCorner::topLeft) ? cornerRadius : 0)
    , topRightCornerRadius(corners.contains(VMKRectCorner::topRight) ? cornerRadius : 0)
    , bottomLeftCornerRadius(corners.contains(VMKRectCorner::bottomLeft) ? cornerRadius : 0)
    , bottomRightCornerRadius(corners.contains(VMKRectCorner::bottomRight) ? cornerRadius : 0)
{
}

QPainterPath VMKRoundedRectangle::path(const QRectF& rect) const
{
    using enum VMKRectCorner;
    QPainterPath path;
    // A radius of 0 adds no arc, and the start point alone makes a sharp corner.
    vmkRoundCorner(path, true, topLeftCornerRadius, topLeft, rect.height(), rect.width());
    vmkRoundCorner(path, false, topRightCornerRadius, topRight, rect.height(), rect.width());
    vmkRoundCorner(path, false, bottomRightCornerRadius, bottomRight, rect.height(), rect.width());
    vmkRoundCorner(path, false, bottomLeftCornerRadius, bottomLeft, rect.height(), rect.width());
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path.translated(rect.topLeft());
}

QPainterPath flipped(const QPainterPath& shape, const QRectF& frame)
{
    // Maps x to left + right - x: in a frame from 10 to 30, 12 becomes 28.
    return QTransform(-1, 0, 0, 1, frame.left() + frame.right(), 0).map(shape);
}

} // namespace vmk
