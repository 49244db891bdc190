/*
 * Fills a selected item with one flat colour and hands it to the stock delegate with the selected
 * state taken out, so that the style adds no highlight of its own. The fill must come first, since
 * the text is drawn over it, and it also decides the text's colour. An item that is not filled
 * keeps the palette it came with.
 */
#include <VelmoraKit/downloads/list/VMKCustomColorTableRowView.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QAbstractItemView>

namespace vmk {

void VMKCustomColorTableRowView::setSelectedColor(const Color& color)
{
    m_selectedColor = color;
    // Painting reads the colour afresh, so a repaint is enough.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent()))
        view->viewport()->update();
}

void VMKCustomColorTableRowView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_Selected;
    if (const std::optional<Color> text = drawSelection(*painter, option))
        plain.palette.setColor(QPalette::Text, text->toQColor(option.widget));
    QStyledItemDelegate::paint(painter, plain, index);
}

std::optional<Color> VMKCustomColorTableRowView::drawSelection(QPainter& painter,
                                                               const QStyleOptionViewItem& option) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!(option.state & QStyle::State_Selected) || (view && view->selectionMode() == QAbstractItemView::NoSelection))
        return std::nullopt;
    fill(painter, option.rect, m_selectedColor);
    return contrastingColor(m_selectedColor.resolved(effectiveAppearance(option.widget)));
}

} // namespace vmk
