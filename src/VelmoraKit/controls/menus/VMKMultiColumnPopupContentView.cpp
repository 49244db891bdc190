/*
 * Lays out images in a grid of equal cells, highlights the one under the pointer or the keys, and
 * tells a delegate of a pick. Painting, hit testing and the accessible cells all take their
 * geometry from cellRect(). The highlight comes from the keyboard index or, without one, from the
 * last pointer position; moving the pointer clears the former and moving by keys the latter. The
 * delegate gets no index, so it reads selectedIndex(), which is set before the call. The
 * accessible classes store no state but a cell's index and ask the widget for the rest.
 */
#include <VelmoraKit/controls/menus/VMKMultiColumnPopupContentView.h>

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/menus/AccessibleItem_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace vmk {

namespace {

using ContentView = VMKMultiColumnPopupContentView;

// One cell of the grid, for assistive technology.
class AccessibleCell : public AccessibleItem {
public:
    AccessibleCell(ContentView* grid, int index)
        : AccessibleItem(grid)
        , m_index(index)
    {
    }

    // A cell can outlive its image: after setImages() with four images, the cell with index 5 is
    // no longer valid. The base class is asked first because grid() relies on the holder.
    bool isValid() const override { return AccessibleItem::isValid() && m_index < grid()->images().size(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

protected:
    QString name() const override { return grid()->tooltips().value(m_index); }
    QRect placeInHolder() const override { return grid()->cellRect(m_index).toAlignedRect(); }

    QAccessible::State shownState() const override
    {
        QAccessible::State state;
        state.focusable = state.selectable = true;
        // An empty optional equals no index, so without a selection no cell is reported as
        // selected.
        state.selected = grid()->selectedIndex() == m_index;
        state.focused = grid()->hasFocus() && grid()->keyboardIndex().value_or(-1) == m_index;
        return state;
    }

    void press() override { grid()->pick(m_index); }

private:
    ContentView* grid() const { return static_cast<ContentView*>(holder()); }

    const int m_index;
};

class AccessibleGrid : public AccessibleItemHolder {
public:
    explicit AccessibleGrid(ContentView* grid)
        : AccessibleItemHolder(grid, QAccessible::List)
    {
    }

    static QAccessibleInterface* make(const QString&, QObject* object)
    {
        auto* grid = qobject_cast<ContentView*>(object);
        // Qt offers objects of other classes to the factory as well, and null leaves them to other
        // factories.
        return grid ? new AccessibleGrid(grid) : nullptr;
    }

    int childCount() const override { return int(grid()->images().size()); }

    QAccessibleInterface* focusChild() const override
    {
        const std::optional<int> index = grid()->keyboardIndex();
        // Asks for the same two things as the focused state of a cell, so that both name the same
        // one.
        return grid()->hasFocus() && index ? child(*index) : nullptr;
    }

protected:
    AccessibleItem* makeItem(int index) const override { return new AccessibleCell(grid(), index); }

private:
    ContentView* grid() const { return static_cast<ContentView*>(widget()); }
};

} // namespace

VMKMultiColumnPopupContentView::VMKMultiColumnPopupContentView(const QList<Image>& images, const QStringList& tooltips,
                                                               int numColumns, QWidget* parent)
    : QWidget(parent)
    , m_images(images)
    , m_tooltips(tooltips)
    , m_numColumns(std::max(numColumns, 1))
{
    // The widest and the highest image may be different ones: 20 by 10 and 12 by 16 make cells of
    // 20 by 16.
    for (const Image& image : images)
        m_itemSize = m_itemSize.expandedTo(image.size());
    // Needs the cell size from above. The qualified name makes it plain that no override in a
    // subclass is called from a constructor.
    resize(VMKMultiColumnPopupContentView::sizeHint());
    QAccessible::installFactory(AccessibleGrid::make);
    // Otherwise move events come only while a button is held, and nothing would light up under the
    // pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    observeTheme(this, [this] { update(); });
}

void VMKMultiColumnPopupContentView::setImages(const QList<Image>& images)
{
    // The cell size and the tooltips stay as they are. A selected index beyond the new count
    // matches no cell.
    m_images = images;
    updateGeometry();
    update();
}

void VMKMultiColumnPopupContentView::setNumColumns(int count)
{
    // cellRect() and sizeHint() divide by this number, so it must never be 0.
    m_numColumns = std::max(count, 1);
    updateGeometry();
    update();
}

void VMKMultiColumnPopupContentView::setItemSize(const QSizeF& size)
{
    m_itemSize = size;
    updateGeometry();
    update();
}

void VMKMultiColumnPopupContentView::setImagePadding(const QPointF& padding)
{
    m_imagePadding = padding;
    update();
}

void VMKMultiColumnPopupContentView::setSelectedIndex(std::optional<int> index)
{
    m_selectedIndex = index;
    update();
}

void VMKMultiColumnPopupContentView::setLastMouseOverPoint(std::optional<QPointF> point)
{
    m_lastMouseOverPoint = point;
    update();
}

void VMKMultiColumnPopupContentView::setKeyboardIndex(std::optional<int> index)
{
    m_keyboardIndex = index;
    update();
    // Without the focus no cell counts as focused, so there is nothing to announce.
    if (index && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(*index);
        QAccessible::updateAccessibility(&focus);
    }
}

// The common way in for the keys and for assistive technology. The index is checked because the
// images may have changed since it was obtained.
void VMKMultiColumnPopupContentView::pick(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    // Has to come before the call, in which the delegate reads selectedIndex().
    setSelectedIndex(index);
    if (m_delegate)
        m_delegate->vmkMultiColumnPopupContentViewDidHandleClick();
}

QRectF VMKMultiColumnPopupContentView::cellRect(int index) const
{
    // Cells fill row by row. With three columns and cells of 20 by 16, index 5 is row 1, column 2,
    // at (40, 16).
    const int row = index / m_numColumns;
    return {QPointF(m_itemSize.width() * (index % m_numColumns), m_itemSize.height() * row), m_itemSize};
}

QSize VMKMultiColumnPopupContentView::sizeHint() const
{
    // Rounds up: seven images in three columns give (7 + 2) / 3 = 3 rows, and no images give none.
    const qsizetype rows = (m_images.size() + m_numColumns - 1) / m_numColumns;
    return {wholePoints(m_itemSize.width() * m_numColumns), wholePoints(m_itemSize.height() * rows)};
}

void VMKMultiColumnPopupContentView::showEvent(QShowEvent*)
{
    // The same view can be shown again, and must not come up with the highlight of the last time.
    m_keyboardIndex.reset();
    setLastMouseOverPoint({});
}

void VMKMultiColumnPopupContentView::focusInEvent(QFocusEvent* event)
{
    // The keys start at the selected cell, or the first.
    if (!m_keyboardIndex && !m_images.isEmpty()) {
        const int selected = m_selectedIndex.value_or(0);
        setKeyboardIndex(selected >= 0 && selected < m_images.size() ? selected : 0);
    }
    QWidget::focusInEvent(event);
}

void VMKMultiColumnPopupContentView::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_images.size());
    // Without a highlight the keys count from the first cell, so Right then leads to index 1.
    const int current = m_keyboardIndex.value_or(0);
    std::optional<int> next;
    switch (event->key()) {
    // Left and Right run on across rows: with three columns, Left from index 3 leads to 2.
    case Qt::Key_Left: next = current - 1; break;
    case Qt::Key_Right: next = current + 1; break;
    case Qt::Key_Up: next = current - m_numColumns; break;
    case Qt::Key_Down: next = current + m_numColumns; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = count - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without a highlighted cell there is nothing to pick, and the ignored key goes on to the
        // parent widget.
        if (m_keyboardIndex)
            return pick(*m_keyboardIndex);
        return event->ignore();
    default: return QWidget::keyPressEvent(event);
    }
    // At an edge the highlight stays.
    if (*next >= 0 && *next < count) {
        m_lastMouseOverPoint.reset();
        setKeyboardIndex(next);
    }
}

void VMKMultiColumnPopupContentView::mouseMoveEvent(QMouseEvent* event)
{
    m_keyboardIndex.reset();
    setLastMouseOverPoint(event->position());
    // Outside the cells value(-1) gives an empty text, so the tip of the last cell does not
    // linger.
    setToolTip(plainToolTip(m_tooltips.value(indexAt(event->position()).value_or(-1))));
}

void VMKMultiColumnPopupContentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    if (const auto index = indexAt(event->position()))
        setSelectedIndex(index);
    // Also called for a press beside the cells, which leaves the selected index as it was.
    if (m_delegate)
        m_delegate->vmkMultiColumnPopupContentViewDidHandleClick();
}

void VMKMultiColumnPopupContentView::paintEvent(QPaintEvent*)
{
    constexpr double hoverLightening = 0.3;
    QPainter painter(this);
    const Color highlight = theme().pixoraBlueColor().resolved(effectiveAppearance(this));
    // The keys highlight a cell as the pointer does.
    const std::optional<int> hovered = m_keyboardIndex ? m_keyboardIndex : indexAt(m_lastMouseOverPoint);
    for (int index = 0; index < m_images.size(); ++index) {
        const QRectF cell = cellRect(index);
        // The selected cell keeps its full colour under the pointer or the keys; there only the
        // focus ring below shows where the keys are.
        if (index == m_selectedIndex)
            fill(painter, cell, highlight);
        else if (index == hovered)
            fill(painter, cell, blendedColor(highlight, Color::white(), hoverLightening));
        m_images[index].draw(painter, inset(cell, m_imagePadding.x(), m_imagePadding.y()));
    }
    // setImages() may have left the keyboard index beyond the last cell.
    if (m_keyboardIndex && *m_keyboardIndex < m_images.size())
        drawFocusRing(painter, this, cellRect(*m_keyboardIndex));
}

std::optional<int> VMKMultiColumnPopupContentView::indexAt(std::optional<QPointF> point) const
{
    // No point gives no index, and neither does the unfilled end of the last row, because only
    // cells that have an image are tested.
    for (int index = 0; point && index < m_images.size(); ++index) {
        if (isPointInRect(*point, cellRect(index)))
            return index;
    }
    return {};
}

} // namespace vmk
