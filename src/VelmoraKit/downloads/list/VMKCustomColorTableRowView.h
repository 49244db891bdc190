#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QStyledItemDelegate>

namespace vmk {

/// An item delegate that shows the selection as one flat colour, whatever the style.
///
///     table->setItemDelegate(new VMKCustomColorTableRowView(table));
class VMK_EXPORT VMKCustomColorTableRowView : public QStyledItemDelegate {
    Q_OBJECT
    Q_PROPERTY(vmk::Color selectedColor READ selectedColor WRITE setSelectedColor)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    Color selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const Color& color);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    /// Fills the item if it is selected, in a view that has selections. Then it gives the colour for text on it.
    std::optional<Color> drawSelection(QPainter& painter, const QStyleOptionViewItem& option) const;

private:
    Color m_selectedColor = Color::gray(0.3, 1, ColorSpace::GenericGray);
};

} // namespace vmk
