/*
 * Paints a combo box by hand, with one outline function shaping both its fill and its shadow.
 * Painting and size hint use the same margins, so a text that fits the hint stays clear of the
 * chevron.
 */
#include <VelmoraKit/picker/parts/PickerPopUp_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/ViewShadow.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

namespace {

constexpr double cornerRadius = 6;
constexpr int textMargin = 9;
constexpr int chevronRoom = 24;

QPainterPath outline(const QRectF& rect)
{
    return roundedRectPath(rect, cornerRadius, CornerStyle::Continuous);
}

} // namespace

PickerPopUp::PickerPopUp(QWidget* parent)
    : QComboBox(parent)
{
    shadow(this, Shadow{Color::gray(0, 0.33), 2, {0, 0}}, outline);
}

QSize PickerPopUp::sizeHint() const
{
    // The widest item counts, not the current one, so the hint stays the same when the choice
    // changes. A widest text of 50 gives 9 + 50 + 24 + 4 = 87.
    int widest = 0;
    for (int index = 0; index < count(); ++index)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
    return {textMargin + widest + chevronRoom + 4, 24};
}

void PickerPopUp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fill(painter, outline(rect()), palette::button_secondary_fill_base_stop());
    painter.setPen(palette::text_strong().toQColor(this));
    painter.drawText(rect().adjusted(textMargin, 0, -chevronRoom, 0), Qt::AlignVCenter, currentText());

    // The chevron is centred in the room that the text leaves free: at a width of 100 its centre
    // is at x = 88.
    const QPointF center(width() - chevronRoom / 2.0, height() / 2.0);
    QPainterPath chevron;
    chevron.addPolygon(QPolygonF({{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}}).translated(center));
    stroke(painter, chevron, palette::text_weak(), 1.5);
    drawFocusRing(painter, this, rect(), cornerRadius);
}

} // namespace vmk
