#include <VelmoraKit/appearance/VMKGradient.h>

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QDebug>
#include <QtMath>

#include <algorithm>

namespace vmk {

namespace {

constexpr int checkerboardWidth = 4;

// Through the centre, and just long enough for the end colours to touch two corners.
QLinearGradient gradientLine(const QRectF& bounds, double degrees)
{
    const double radians = std::isfinite(degrees) ? qDegreesToRadians(std::fmod(degrees, 360)) : 0;
    const QPointF toStart(std::sin(radians), -std::cos(radians));
    const double reach = (std::abs(toStart.x()) * bounds.width() + std::abs(toStart.y()) * bounds.height()) / 2;
    return {bounds.center() + toStart * reach, bounds.center() - toStart * reach};
}

} // namespace

std::optional<VMKGradientStyle> gradientStyleFromRawValue(qint64 rawValue)
{
    if (rawValue < int(VMKGradientStyle::solid) || rawValue > int(VMKGradientStyle::radial))
        return std::nullopt;
    return VMKGradientStyle(rawValue);
}

std::optional<Color> VMKGradient::firstColor() const
{
    return colors.isEmpty() ? std::nullopt : std::optional(colors.first());
}

void VMKGradient::setColor(const Color& color, qsizetype index)
{
    if (index >= colors.size())
        colors.append(color);
    else if (index >= 0)
        colors[index] = color;
}

bool VMKGradient::hasOpacity() const
{
    return std::ranges::any_of(colors, [](const Color& color) { return color.alpha() < 1; });
}

bool VMKGradient::isEntirelyTransparent() const
{
    return std::ranges::none_of(colors, [](const Color& color) { return color.alpha() > 0; });
}

QString VMKGradient::colorTooltip() const
{
    QString first = colors.isEmpty() ? QString() : hexadecimalValue(colors.first());
    const QString last = colors.isEmpty() ? QString() : hexadecimalValue(colors.last());
    if (style == VMKGradientStyle::solid)
        return first;

    //: Linear gradient type
    const QString linear = VMKit::tr("Linear");
    //: Radial gradient type
    const QString radial = VMKit::tr("Radial");
    //: tooltip for gradient colors - Linear/Radial Gradient hexcolor1 to hexcolor2
    return formatted(VMKit::tr("%@ Gradient %@ to %@"), style == VMKGradientStyle::linear ? linear : radial, first,
                     last);
}

QPointF VMKGradient::startPoint() const
{
    if (!(angle >= 0))
        return {0.5, 0};
    if (angle <= 45)
        return {angle / 90 + 0.5, 0};
    if (angle <= 135)
        return {1, (angle - 45) / 90};
    if (angle <= 225)
        return {(225 - angle) / 90, 1};
    if (angle <= 315)
        return {0, 1 - (angle - 225) / 90};
    return {(angle - 315) / 90, 0};
}

QPointF VMKGradient::endPoint() const
{
    return QPointF(1, 1) - startPoint();
}

QGradientStops VMKGradient::stops(Appearance appearance) const
{
    QGradientStops stops;
    const double last = double(std::max<qsizetype>(colors.size() - 1, 1));
    for (const Color& color : colors)
        stops.append({double(stops.size()) / last, color.toQColor(appearance)});
    return stops;
}

void VMKGradient::drawInPath(QPainter& painter, const QPainterPath& path, bool showTransparency) const
{
    if (path.isEmpty())
        return;
    if (showTransparency && hasOpacity())
        fill(painter, path, themedCheckerboardPatternWithWidth(checkerboardWidth));

    const PainterState state(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, toBrush(path.boundingRect(), effectiveAppearance(painter)));
}

void VMKGradient::drawInRect(QPainter& painter, const QRectF& rect) const
{
    drawInPath(painter, rectPath(rect));
}

QBrush VMKGradient::toBrush(const QRectF& bounds, Appearance appearance) const
{
    if (colors.isEmpty())
        return {};
    if (style == VMKGradientStyle::solid)
        return colors.first().toBrush(appearance);

    QGradient gradient = gradientLine(bounds, angle);
    if (style == VMKGradientStyle::radial)
        gradient = QRadialGradient(bounds.center(), bounds.width() / 2);
    gradient.setStops(stops(appearance));
    return gradient;
}

QImage VMKGradient::imageRepresentation(const QSizeF& size, double pixelRatio) const
{
    return imageWithGradient(*this, size).toImage(pixelRatio);
}

bool VMKGradient::operator==(const VMKGradient& other) const
{
    if (style != other.style || angle != other.angle)
        return false;
    if (style == VMKGradientStyle::solid && !colors.isEmpty())
        return isEqualToColor(firstColor(), other.firstColor());
    return std::ranges::equal(colors, other.colors, isEqualToColor);
}

QDebug operator<<(QDebug debug, const VMKGradient& gradient)
{
    const QDebugStateSaver saver(debug);
    return debug.nospace() << "VMKGradient(" << gradient.colors << ", style " << int(gradient.style) << ", angle "
                           << gradient.angle << ')';
}

} // namespace vmk
