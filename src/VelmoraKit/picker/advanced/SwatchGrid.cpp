/*
 * Lays out swatches in a list view of fixed width, paints them through one delegate and reports
 * clicks and keys as row numbers. SwatchGrid keeps the swatches in a list beside its items, which
 * carry just the tool tip and the accessible text; SwatchCell looks the content up by row when it
 * paints. The two must therefore stay in step, which setSwatches sees to. The static functions of
 * Swatch give the shapes and layers of a tile.
 */
#include <VelmoraKit/picker/advanced/SwatchGrid_p.h>

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/parts/DeleteMenu_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>
#include <QKeyEvent>

namespace vmk {

namespace {

constexpr double faceRadius = 5;
constexpr int contentWidth = 230;
// A cell is its swatch with this much room around it.
constexpr int sideRoom = 3;
constexpr int verticalRoom = 4;
// 23 for the base and 4 above and below make rows of 31.
constexpr int rowHeight = Swatch::baseSize + 2 * verticalRoom;

// The columns are spread evenly from edge to edge, on whole points.
int columnWidth(int column)
{
    // Rounds each left edge, not the width, so that errors do not add up. The step is 207 / 7 =
    // 29.57, which puts the edges at 0, 30, 59, 89, 118, 148, 177 and 207; the columns are then 30
    // or 29 wide.
    const auto left = [](int index) {
        return qRound(index * double(contentWidth - Swatch::baseSize) / (SwatchGrid::columns - 1));
    };
    // The last column has no neighbour to measure to and takes its swatch and the room at both
    // sides, 29. The eight add up to 236.
    return column + 1 < SwatchGrid::columns ? left(column + 1) - left(column) : Swatch::baseSize + 2 * sideRoom;
}

} // namespace

QPainterPath Swatch::basePath(const QRectF& base)
{
    return roundedRectPath(base, faceRadius + 0.5, CornerStyle::Continuous);
}

QPainterPath Swatch::facePath(const QRectF& base)
{
    // Half a point in from the base on every side, with a radius smaller by the same half, so the
    // rim is equally thick round the corners.
    return roundedRectPath(inset(base, 0.5), faceRadius, CornerStyle::Continuous);
}

Shadow Swatch::shadow(double radius)
{
    return {Color::gray(0, 0.33), radius, {0, 0}};
}

void Swatch::drawFrame(QPainter& painter, const QRectF& base, const Color& baseColor, const QBrush& face,
                       bool isTranslucent)
{
    const PainterState state(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // Starts the checkerboard at the tile's own corner, so it looks alike in every cell.
    painter.setBrushOrigin(base.topLeft());
    fill(painter, basePath(base), baseColor);
    if (isTranslucent)
        fill(painter, facePath(base), themedCheckerboardPatternWithWidth(4));
    // The face's brush is in the painter's coordinates; with the origin left at the tile, a
    // gradient would be shifted by the tile's position.
    painter.setBrushOrigin(0, 0);
    painter.fillPath(facePath(base), face);
}

// From back to front: the shadow lies under the base, and the border goes over the edge of the
// face.
void Swatch::drawTile(QPainter& painter, const QRectF& base, const QBrush& face, bool isTranslucent)
{
    drawShadow(painter, basePath(base), shadow());
    drawFrame(painter, base, Color::gray(0.56), face, isTranslucent);
    stroke(painter, facePath(base), palette::border_medium());
}

QSize SwatchCell::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return {columnWidth(index.row() % SwatchGrid::columns), rowHeight};
}

void SwatchCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRectF base(option.rect.topLeft() + QPoint(sideRoom, verticalRoom),
                      QSizeF(Swatch::baseSize, Swatch::baseSize));
    // A row beyond the list yields an empty Swatch, which is painted as the "+" cell.
    const Swatch swatch = m_grid->swatches().value(index.row());
    if (std::holds_alternative<std::monostate>(swatch.content)) {
        const PainterState state(*painter);
        painter->setFont(systemFont(Swatch::swatchSize));
        painter->setPen(palette::text_strong().toQColor(effectiveAppearance(*painter)));
        // Stretching the box upwards by 4 lifts the centred sign by 2.
        painter->drawText(base.adjusted(0, -verticalRoom, 0, 0), Qt::AlignCenter | Qt::TextDontClip, "+");
    } else {
        drawSwatch(*painter, swatch, base);
    }
    // 3 points out on each side make a ring of 29, which just fits the narrowest column.
    if (option.state & QStyle::State_HasFocus)
        drawFocusRing(*painter, m_grid, inset(base, -sideRoom), faceRadius + sideRoom);
}

SwatchGrid::SwatchGrid(SwatchCell* cell, bool allowsDeleting, QWidget* parent)
    : QListWidget(parent)
    , m_allowsDeleting(allowsDeleting)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFlow(LeftToRight);
    setWrapping(true);
    // The list's own selection is not used: a choice goes out as swatchChosen, and the current row
    // marks the keyboard's place.
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::TabFocus);
    // The delegate reads swatches() of this one grid, so a cell cannot be shared between grids.
    cell->setParent(this);
    cell->m_grid = this;
    setItemDelegate(cell);
    // One more, since a list view wraps an item that would end on its very edge.
    setFixedWidth(contentWidth + 2 * sideRoom + 1);
}

void SwatchGrid::setSwatches(const QList<Swatch>& swatches)
{
    m_swatches = swatches;
    // Surplus cells go from the end and the others are reused, so the current row lasts as long as
    // its cell. takeItem hands over the ownership, hence the delete.
    while (count() > swatches.size())
        delete takeItem(count() - 1);
    for (int index = 0; index < swatches.size(); ++index) {
        QListWidgetItem* cell = index < count() ? item(index) : new QListWidgetItem;
        cell->setToolTip(swatches[index].toolTip);
        cell->setData(Qt::AccessibleTextRole, swatches[index].toolTip);
        // True just for a cell made above, as the index grows in step with the count. It is added
        // with its texts already set.
        if (index == count())
            addItem(cell);
    }
    // Rounds up to whole rows: 9 swatches give (9 + 7) / 8 = 2 rows, 62 points, and an empty list
    // gives none.
    setFixedHeight((count() + columns - 1) / columns * rowHeight);
    // The items know nothing of the colours, so a swatch with a new colour and an unchanged tool
    // tip would not be repainted by itself.
    viewport()->update();
}

void SwatchGrid::addTo(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addSpacing(-sideRoom);
    row->addWidget(this);
    // Takes back the extra point of the fixed width too: 237 - 3 - 4 = 230.
    row->addSpacing(-sideRoom - 1);
    column->addSpacing(-verticalRoom);
    column->addLayout(row);
    column->addSpacing(-verticalRoom);
}

void SwatchGrid::keyPressEvent(QKeyEvent* event)
{
    const bool chooses =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (chooses && currentRow() >= 0)
        Q_EMIT swatchChosen(currentRow());
    else
        QListWidget::keyPressEvent(event);
}

void SwatchGrid::mousePressEvent(QMouseEvent* event)
{
    // Any other button clears the pending press, so its release chooses nothing.
    m_pressedIndex = event->button() == Qt::LeftButton ? indexAt(event->pos()).row() : -1;
}

void SwatchGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = std::exchange(m_pressedIndex, -1);
    // Press and release must meet on one cell. The first test is needed because empty space is -1
    // both times.
    if (index >= 0 && index == indexAt(event->pos()).row())
        Q_EMIT swatchChosen(index);
}

void SwatchGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened from the keyboard belongs to the current cell, wherever the pointer is.
    const int index = event->reason() == QContextMenuEvent::Keyboard ? currentRow() : indexAt(event->pos()).row();
    // Row -1 yields an empty Swatch as well, so neither empty space nor the "+" cell gets a menu.
    if (m_allowsDeleting && !std::holds_alternative<std::monostate>(m_swatches.value(index).content))
        showDeleteMenu(this, event->globalPos(), [this, index] { Q_EMIT deletionRequested(index); });
}

// It is the panel around it that scrolls.
void SwatchGrid::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace vmk
