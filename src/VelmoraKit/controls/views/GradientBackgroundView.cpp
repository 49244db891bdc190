/*
 * Paints a horizontal gradient between two colours, which are reduced to plain components when
 * they are set.
 */
#include <VelmoraKit/controls/views/GradientBackgroundView.h>

#include <VelmoraKit/appearance/ColorAdditions.h>

#include <QPainter>

namespace vmk {

GradientBackgroundView::GradientBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void GradientBackgroundView::setLeftColor(const Color& color)
{
    store(m_leftColor, color);
}

void GradientBackgroundView::setRightColor(const Color& color)
{
    store(m_rightColor, color);
}

void GradientBackgroundView::store(Color& side, const Color& color)
{
    // Other kinds of colour are resolved for the appearance in force now. A later change of
    // appearance does not alter the stored colour; it has to be set again.
    const bool isPlain = color.type() == Color::Type::Components;
    side = isPlain ? color : convertToSRGBColorSpace(color.resolved(effectiveAppearance(this)));
    update();
}

void GradientBackgroundView::paintEvent(QPaintEvent*)
{
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setStops({{0, m_leftColor.toQColor(this)}, {1, m_rightColor.toQColor(this)}});
    QPainter(this).fillRect(rect(), gradient);
}

} // namespace vmk
