#include <VelmoraKit/controls/views/ColoredBackgroundView.h>

#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

ColoredBackgroundView::ColoredBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void ColoredBackgroundView::setBackgroundColor(const Color& color)
{
    m_backgroundColor = color;
    update();
}

void ColoredBackgroundView::setStrokeColor(const std::optional<Color>& color)
{
    m_strokeColor = color;
    update();
}

void ColoredBackgroundView::setStrokeWidth(double width)
{
    m_strokeWidth = width;
    update();
}

void ColoredBackgroundView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ColoredBackgroundView::setBackgroundGradient(const std::optional<VMKGradient>& gradient)
{
    m_backgroundGradient = gradient;
    if (gradient && !gradient->colors.isEmpty())
        setBackgroundColor(gradient->colors.first());
}

void ColoredBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPainterPath shape = roundedRectPath(rect(), m_cornerRadius);
    fill(painter, shape, m_backgroundColor);
    if (m_strokeColor && m_strokeWidth > 0) {
        QPainterPath border = shape;
        border.setFillRule(Qt::OddEvenFill);
        border.addPath(roundedRectPath(inset(rect(), m_strokeWidth), std::max(0.0, m_cornerRadius - m_strokeWidth)));
        fill(painter, border, *m_strokeColor);
    }
}

} // namespace vmk
