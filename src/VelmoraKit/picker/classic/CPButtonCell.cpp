/*
 * Keeps a button's title as styled text and draws it into the frame that the caller hands over.
 */
#include <VelmoraKit/picker/classic/CPButtonCell.h>

#include <VelmoraKit/platform/graphics/Fonts.h>

namespace vmk {

Color CPButtonCell::textColor() const
{
    return Color::gray(0.75390625, 1, ColorSpace::GenericGray);
}

QFont CPButtonCell::textFont() const
{
    return systemFont(9);
}

void CPButtonCell::setTitle(const QString& title)
{
    // Font and colour are fixed here: an override that later answers differently shows after the
    // next setTitle.
    m_title = AttributedString(title, {.font = textFont(), .foregroundColor = textColor()});
}

QRectF CPButtonCell::drawTitle(QPainter& painter, const AttributedString& title, const QRectF& frame) const
{
    const QSizeF size = title.size();
    // Centred across, but hung from the top: a title 10 high starts 3 below the frame's edge.
    title.draw(painter, {QPointF(frame.center().x() - size.width() / 2, frame.y() + 0.3 * size.height()), size});
    return frame;
}

} // namespace vmk
