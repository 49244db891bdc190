/*
 * Builds outlines for filling and stroking. The rounded shapes go through addCorner(), called
 * clockwise once for each corner, which draws the straight edge up to the corner and then the
 * corner itself. So the calls must follow the outline's order, and closeSubpath() adds the last
 * edge.
 */
#include <VelmoraKit/platform/graphics/Paths.h>

#include <QtMath>

#include <algorithm>

namespace vmk {

namespace {

// The share of a continuous corner's quarter turn that is eased instead of circular.
constexpr double fullSmoothing = 0.6;

constexpr QPointF right(1, 0), down(0, 1), left(-1, 0), up(0, -1);

// Rounds the corner at `tip`, which the outline reaches along `in` and leaves along `out` (unit vectors).
void addCorner(QPainterPath& path, QPointF tip, QPointF in, QPointF out, double radius, double room, CornerStyle style)
{
    // A negative or NaN radius gives a square corner.
    radius = radius > 0 ? std::min(radius, room) : 0;
    // Easing takes only the room left beyond the radius: radius 10 in room 12 allows 0.2, and the
    // corner then begins 12 before the tip.
    const double smoothing =
        style == CornerStyle::Continuous && radius > 0 ? std::min(fullSmoothing, room / radius - 1) : 0;
    const double reach = radius * (1 + smoothing);
    const auto at = [&](double before, double after) { return tip - in * before + out * after; };

    if (path.elementCount() == 0)
        path.moveTo(at(reach, 0));
    else
        path.lineTo(at(reach, 0));
    if (radius == 0)
        return;

    // The arc spans what the two easing curves leave of the quarter turn; they meet it along its tangents.
    const double eased = M_PI_4 * smoothing;
    // Distances from the tip to the arc's ends, far along one edge and near across the other.
    // `tangent` is where the arc's end tangent meets the edge.
    const double arcFar = radius * (1 - std::sin(eased));
    const double arcNear = radius * (1 - std::cos(eased));
    const double tangent = radius * (1 - std::tan(eased / 2));
    const double ease = tangent + (reach - tangent) / 3;
    // The usual cubic approximation of an arc; without easing it is about 0.55 of the radius.
    const double handle = radius * 4 / 3 * std::tan((M_PI_2 - 2 * eased) / 4);
    const double handleFar = arcFar - handle * std::cos(eased);
    const double handleNear = arcNear + handle * std::sin(eased);

    if (smoothing > 0)
        path.cubicTo(at(ease, 0), at(tangent, 0), at(arcFar, arcNear));
    path.cubicTo(at(handleFar, handleNear), at(handleNear, handleFar), at(arcNear, arcFar));
    if (smoothing > 0)
        path.cubicTo(at(0, tangent), at(0, ease), at(0, reach));
}

} // namespace

QPainterPath rectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath ellipsePath(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QPainterPath crossPath(const QRectF& rect)
{
    // Two open lines that enclose no area, for stroking.
    QPainterPath path(rect.topLeft());
    path.lineTo(rect.bottomRight());
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.topRight());
    return path;
}

QPainterPath roundedRectPath(const QRectF& rect, double radius, CornerStyle style)

{
    QPainterPath path;
    if (!rect.isValid())
        return path;

    const double room = std::min(rect.width(), rect.height()) / 2;
    addCorner(path, rect.topLeft(), up, right, radius, room, style);
    addCorner(path, rect.topRight(), right, down, radius, room, style);
    addCorner(path, rect.bottomRight(), down, left, radius, room, style);
    addCorner(path, rect.bottomLeft(), left, up, radius, room, style);
    path.closeSubpath();
    return path;
}

QPainterPath balloonPath(const QRectF& body, double radius, double tipX, const QSizeF& arrow)
{
    QPainterPath path;
    const auto corner = [&](QPointF tip, QPointF in, QPointF out) {
        // The radius is passed as its own room, so nothing limits it.
        addCorner(path, tip, in, out, radius, radius, CornerStyle::Circular);
    };
    corner(body.topLeft(), up, right);
    corner(body.topRight(), right, down);
    corner(body.bottomRight(), down, left);
    path.lineTo(tipX + arrow.width() / 2, body.bottom());
    path.lineTo(tipX, body.bottom() + arrow.height());
    path.lineTo(tipX - arrow.width() / 2, body.bottom());
    corner(body.bottomLeft(), left, up);
    path.closeSubpath();
    // Where the outline laps over itself, the default odd-even rule would leave a hole.
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace vmk
