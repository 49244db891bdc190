/*
 * Keeps a row of buttons, one per segment, in step with an index held in a binding. A click, an
 * arrow key and a call from the host meet in select(), which writes the binding, brings the
 * buttons up to date and, if asked, tells the delegate. A change of the binding from elsewhere
 * reaches the same refresh() through a subscription, and the delegate hears nothing of it. Hidden
 * segments stay in the list of cells, so positions among the visible cells must be turned back
 * into indices before they are used.
 */
#include <VelmoraKit/components/VMKNewSegmentedControl.h>

#include <VelmoraKit/components/VMKNewSegmentCell_p.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>
#include <QKeyEvent>

namespace vmk {

namespace {

constexpr int separatorWidth = 1;

Color separatorColor()
{
    return Color::dynamic(Color::rgb8(206, 217, 224), Color::rgb8(54, 62, 69));
}

} // namespace

VMKNewSegmentedControl::VMKNewSegmentedControl(const VMKNewSegments& segments, Binding<int> selectedIndex,
                                               VMKNewSegmentedControlDelegate* delegate,
                                               const std::optional<Color>& foregroundColor, QWidget* parent)
    : QWidget(parent)
    , m_selectedIndex(std::move(selectedIndex))
    , m_delegate(delegate)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(separatorWidth);
    for (const auto& segment : segments) {
        // A null segment becomes a hidden one rather than being skipped, so the segments after it
        // keep their indices.
        auto* cell =
            new VMKNewSegmentCell(segment ? segment : std::make_shared<VMKNewSegment>(VMKNewSegment{.isHidden = true}),
                                  foregroundColor, this);
        // The index is taken before the cell is appended, so the size of the list is this cell's
        // own position.
        connect(cell, &QAbstractButton::clicked, this, [this, index = int(m_cells.size())] { select(index, true); });
        row->addWidget(cell, 1);
        m_cells.append(cell);
    }
    m_selectedIndex.subscribe(this, [this](int) { refresh(); });
    refresh();
}

void VMKNewSegmentedControl::externalSelect(int index)
{
    select(index, false);
}

void VMKNewSegmentedControl::select(int index, bool tellsDelegate)
{
    // Selecting by whatever route settles the first report that showEvent() would otherwise make.
    m_owesFirstSelection = false;
    // Subscribers to the binding run foreign code that may delete this control, so no member is
    // touched until that is ruled out.
    const QPointer alive(this);
    m_selectedIndex.set(index);
    if (!alive)
        return;
    refresh();
    if (tellsDelegate && m_delegate)
        m_delegate->selectionChanged(index);
}

QList<VMKNewSegmentCell*> VMKNewSegmentedControl::visibleCells() const
{
    QList<VMKNewSegmentCell*> cells = m_cells;
    // isHidden() asks whether the cell itself was hidden, so cells count even before the row is on
    // screen.
    cells.removeIf([](const QWidget* cell) { return cell->isHidden(); });
    return cells;
}

void VMKNewSegmentedControl::refresh()
{
    VMKNewSegmentCell* selected = m_cells.value(selectedIndex());
    for (VMKNewSegmentCell* cell : std::as_const(m_cells))
        cell->refresh(cell == selected);

    // Like a tab bar, the row is a single tab stop.
    const QList<VMKNewSegmentCell*> visible = visibleCells();
    // With the selection hidden or out of range the first visible cell takes the tab stop; with no
    // visible cell there is none.
    VMKNewSegmentCell* tabStop = visible.contains(selected) ? selected : visible.value(0);
    const bool hadFocus = std::ranges::any_of(m_cells, &QWidget::hasFocus);
    for (VMKNewSegmentCell* cell : std::as_const(m_cells))
        cell->setFocusPolicy(cell == tabStop ? Qt::TabFocus : Qt::NoFocus);
    if (hadFocus && tabStop)
        tabStop->setFocus();
    updateGeometry();
}

QSize VMKNewSegmentedControl::sizeHint() const
{
    const QList<VMKNewSegmentCell*> cells = visibleCells();
    QSize largest(0, 0);
    for (const VMKNewSegmentCell* cell : cells)
        largest = largest.expandedTo(cell->sizeHint());
    // Three cells, the widest 40, need 3 * (40 + 1) - 1 = 122. No cells would give -1, which is
    // raised to 0.
    return {std::max(0, int(cells.size()) * (largest.width() + separatorWidth) - separatorWidth), largest.height()};
}

QSize VMKNewSegmentedControl::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void VMKNewSegmentedControl::paintEvent(QPaintEvent*)
{
    if (visibleCells().isEmpty())
        return;
    QPainter painter(this);
    fill(painter, QRectF(rect()), separatorColor());
}

void VMKNewSegmentedControl::showEvent(QShowEvent*)
{
    refresh();
    defer(this, [this] {
        if (std::exchange(m_owesFirstSelection, false) && m_delegate)
            m_delegate->selectionChanged(selectedIndex());
    });
}

void VMKNewSegmentedControl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)
        return QWidget::keyPressEvent(event);
    // Right means +1 in a left-to-right layout and -1 in a right-to-left one.
    const int step = (event->key() == Qt::Key_Right) != isRightToLeft() ? 1 : -1;
    const QList<VMKNewSegmentCell*> cells = visibleCells();
    const qsizetype current = cells.indexOf(m_cells.value(selectedIndex()));
    // Past either end value() gives null, so the selection stops there instead of wrapping. With
    // cell 1 of three hidden, Right from cell 0 finds visible position 1, which indexOf() turns
    // into index 2.
    if (VMKNewSegmentCell* next = cells.value(current < 0 ? 0 : current + step))
        select(int(m_cells.indexOf(next)), true);
}

QWidget* VMKNewSegmentedControlWrapper::createSegmentControl(const VMKNewSegments& segments,
                                                             VMKNewSegmentedControlDelegate* delegate,
                                                             const std::optional<Color>& foregroundColor)
{
    m_selectedIndex = Binding<int>::state(0);
    m_segmentedControl = new VMKNewSegmentedControl(segments, m_selectedIndex, delegate, foregroundColor);
    return m_segmentedControl;
}

void VMKNewSegmentedControlWrapper::select(int index)
{
    if (m_segmentedControl)
        m_segmentedControl->externalSelect(index);
}

} // namespace vmk
