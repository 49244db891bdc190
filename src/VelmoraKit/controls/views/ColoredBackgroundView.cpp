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
    refreshOpacity();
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
    refreshOpacity();
    update();
}

// A view that covers itself whole spares Qt painting what lies beneath it at each change of a child.
void ColoredBackgroundView::refreshOpacity()
{
    setAttribute(Qt::WA_OpaquePaintEvent, !(m_cornerRadius > 0) && isOpaque(m_backgroundColor));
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
    // Every pixel of an opaque view is its own, also those that a smoothed edge would only partly cover.
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        painter.fillRect(rect(), m_backgroundColor.toQColor(this));
    else
        fill(painter, shape, m_backgroundColor);
    if (m_strokeColor && m_strokeWidth > 0) {
        QPainterPath border = shape;
        border.setFillRule(Qt::OddEvenFill);
        border.addPath(roundedRectPath(inset(rect(), m_strokeWidth), std::max(0.0, m_cornerRadius - m_strokeWidth)));
        fill(painter, border, *m_strokeColor);
    }
}

} // namespace vmk
