#include <VelmoraKit/platform/graphics/FocusRing.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QWidget>

namespace vmk {

void drawFocusRing(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius,
                   const std::optional<Color>& ringColor, const std::optional<Color>& lineColor)
{
    // The ring, and inside it a line of a colour that stands out from the ring's: whatever the fill below, one of
    // the two stands out from it.
    constexpr double width = 2;
    constexpr double lineWidth = 1;
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    const QColor ring = ringColor ? ringColor->toQColor(widget) : widget->palette().color(QPalette::Highlight);
    const QColor line = lineColor    ? lineColor->toQColor(widget)
                        : !ringColor ? widget->palette().color(QPalette::HighlightedText)
                        : (ring.redF() + ring.greenF() + ring.blueF()) / 3 >= 0.5 ? QColor(Qt::black)
                                                                                  : QColor(Qt::white);
    stroke(painter, roundedRectPath(inset(rect, width / 2), radius), Color(ring).withAlpha(1), width);
    stroke(painter, roundedRectPath(inset(rect, width + lineWidth / 2), std::max(0.0, radius - width)), Color(line),
           lineWidth);
}

} // namespace vmk
