#include <VelmoraKit/appearance/GradientLayer.h>

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <cmath>

namespace vmk {

namespace {

Color checkerboard()
{
    constexpr int width = 10;
    return themedCheckerboardPatternWithWidth(width);
}

} // namespace

void GradientLayer::drawGradient(const std::optional<VMKGradient>& gradient)
{
    if (!gradient)
        return showPlain(checkerboard());

    colors = gradient->colors;
    switch (gradient->style) {
    case VMKGradientStyle::solid: showPlain(colors.value(0).alpha() > 0 ? colors.value(0) : checkerboard()); break;
    case VMKGradientStyle::linear:
        drawLinearGradient(std::isfinite(gradient->angle) ? float(gradient->angle) : 0);
        break;
    case VMKGradientStyle::radial:
        // A circle whose radius is half the width.
        type = Type::Radial;
        startPoint = {0.5, 0.5};
        endPoint = {0, frame.height() > 0 ? 0.5 - 0.5 * frame.width() / frame.height() : 0};
        break;
    }
}

void GradientLayer::drawGradientAsImage(const std::optional<VMKGradient>& gradient, bool showTransparency)
{
    if (gradient && gradient->style == VMKGradientStyle::solid && !gradient->hasOpacity()) {
        drawGradient(gradient);
        contents = {};
        return;
    }
    if (showTransparency)
        showPlain(checkerboard());
    contents = imageWithGradient(gradient.value_or(VMKGradient()), frame.size());
}

void GradientLayer::paint(QPainter& painter) const
{
    if (frame.isEmpty())
        return;
    if (backgroundColor)
        fill(painter, frame, *backgroundColor);

    if (!colors.isEmpty()) {
        QTransform toFrame(frame.width(), 0, 0, -frame.height(), frame.left(), frame.bottom());
        QGradient gradient = QLinearGradient(startPoint, endPoint);
        if (type == Type::Radial) {
            const QPointF radii = endPoint - startPoint;
            gradient = QRadialGradient(QPointF(), 1);
            toFrame.translate(startPoint.x(), startPoint.y()).scale(radii.x(), radii.y());
        }
        gradient.setStops(VMKGradient{colors}.stops(effectiveAppearance(painter)));
        QBrush brush(gradient);
        brush.setTransform(toFrame);
        painter.fillRect(frame, brush);
    }
    contents.draw(painter, frame);
}

void GradientLayer::drawLinearGradient(float angle)
{
    // Opposite points on the circle inscribed in the unit square.
    const auto coordinate = [angle](float shift) {
        return std::pow(std::sin((angle + shift) * 3.1415925f / 360), 2.0f);
    };
    type = Type::Axial;
    startPoint = {coordinate(90), coordinate(180)};
    endPoint = {coordinate(270), coordinate(0)};
}

void GradientLayer::showPlain(const Color& color)
{
    type = Type::Axial;
    colors.clear();
    backgroundColor = color;
}

} // namespace vmk
