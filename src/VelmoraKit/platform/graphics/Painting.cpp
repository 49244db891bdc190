/*
 * Paints paths and rectangles in the library's colours. Each fill or stroke resolves its colour to
 * a brush for the painter and turns antialiasing on just while it draws, then puts the hint back.
 */
#include <VelmoraKit/platform/graphics/Painting.h>

#include <cmath>

namespace vmk {

namespace {

QBrush brushFor(const QPainter& painter, const Color& color)
{
    // Only a dynamic colour needs the painter's appearance looked up.
    return color.toBrush(color.type() == Color::Type::Dynamic ? effectiveAppearance(painter) : Appearance::Light);
}

template <class Draw>
void antialiased(QPainter& painter, Draw draw)
{
    const bool wasOn = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    draw();
    painter.setRenderHint(QPainter::Antialiasing, wasOn);
}

} // namespace

void fill(QPainter& painter, const QPainterPath& path, const Color& color)
{
    antialiased(painter, [&] { painter.fillPath(path, brushFor(painter, color)); });
}

void fill(QPainter& painter, const QRectF& rect, const Color& color)
{
    antialiased(painter, [&] { painter.fillRect(rect, brushFor(painter, color)); });
}

void stroke(QPainter& painter, const QPainterPath& path, const Color& color, double width)
{
    // Also true for NaN.
    if (!(width > 0))
        return;
    const QPen pen(brushFor(painter, color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    antialiased(painter, [&] { painter.strokePath(path, pen); });
}

void flip(QPainter& painter, double height)
{
    painter.translate(0, height);
    painter.scale(1, -1);
}

double pixelRatio(const QPainter& painter)
{
    // The determinant is the area factor: 4 at twice the size, so 2. A flipped painter has a
    // negative one.
    return std::sqrt(std::abs(painter.deviceTransform().determinant()));
}

} // namespace vmk
