#pragma once

#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <QWidget>

namespace vmk {

class VMK_EXPORT VMKMultiColumnPopupContentViewDelegate : public WeakTarget {
public:
    /// At every click, also one on an empty place.
    virtual void vmkMultiColumnPopupContentViewDidHandleClick() = 0;
};

/// A grid of images in cells as large as the largest of them, filled row by row from the top left.
/// Its points and rectangles have y downward.
///
/// The arrow keys, Home and End move a highlight through the cells, and Return or Space picks the highlighted one,
/// as a click does. Assistive technology sees a list whose items are named after their tooltips.
class VMK_EXPORT VMKMultiColumnPopupContentView : public QWidget {
    Q_OBJECT

public:
    /// A null image is an empty cell. There is at least one column.
    VMKMultiColumnPopupContentView(const QList<Image>& images, const QStringList& tooltips, int numColumns,
                                   QWidget* parent = nullptr);

    QList<Image> images() const { return m_images; }
    void setImages(const QList<Image>& images);
    QStringList tooltips() const { return m_tooltips; }
    void setTooltips(const QStringList& tooltips) { m_tooltips = tooltips; }
    int numColumns() const { return m_numColumns; }
    void setNumColumns(int count);
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size);
    /// Left free on each side of an image, which is stretched over the rest of its cell.
    QPointF imagePadding() const { return m_imagePadding; }
    void setImagePadding(const QPointF& padding);

    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(std::optional<int> index);
    /// The cell there is highlighted. It is forgotten at each showing.
    std::optional<QPointF> lastMouseOverPoint() const { return m_lastMouseOverPoint; }
    void setLastMouseOverPoint(std::optional<QPointF> point);

    VMKMultiColumnPopupContentViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(VMKMultiColumnPopupContentViewDelegate* delegate) { m_delegate = delegate; }

    /// The cell that the keys have highlighted, until the pointer moves or the view is shown again.
    std::optional<int> keyboardIndex() const { return m_keyboardIndex; }
    /// Selects the cell and tells the delegate, as a click on it does. An index of no cell changes nothing.
    void pick(int index);

    QRectF cellRect(int index) const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<int> indexAt(std::optional<QPointF> point) const;
    void setKeyboardIndex(std::optional<int> index);

    QList<Image> m_images;
    QStringList m_tooltips;
    int m_numColumns;
    QSizeF m_itemSize{0, 0};
    QPointF m_imagePadding{4, 4};
    std::optional<int> m_selectedIndex = 0;
    std::optional<QPointF> m_lastMouseOverPoint;
    std::optional<int> m_keyboardIndex;
    Weak<VMKMultiColumnPopupContentViewDelegate> m_delegate;
};

} // namespace vmk
