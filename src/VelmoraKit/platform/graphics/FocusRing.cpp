#include <VelmoraKit/platform/graphics/FocusRing.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QWidget>

namespace vmk {

void drawFocusRing(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius,
                   const std::optional<Color>& ringColor)
{
    constexpr double width = 2;
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    const Color color = ringColor.value_or(widget->palette().color(QPalette::Highlight));
    stroke(painter, roundedRectPath(inset(rect, width / 2), radius), color.withAlpha(0.8), width);
}

} // namespace vmk
