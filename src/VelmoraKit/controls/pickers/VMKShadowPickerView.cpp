/*
 * Keeps a list of flags, one for each cell, and derives rectangles and angles from the cells
 * whenever they are asked for. A left press is turned into a point with y upward, matched to a
 * part, applied to the flags and then told to the delegate. Painting walks the same rectangles
 * under a flipped painter. The direct selection calls change the flags without the delegate.
 */
#include <VelmoraKit/controls/pickers/VMKShadowPickerView.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QMouseEvent>

#include <numbers>

namespace vmk {

namespace {

constexpr int centerPart = int(VMKShadowSelectionEnum::Center);
constexpr int preferredPartSize = 16;
constexpr double fullTurn = 2 * std::numbers::pi;

} // namespace

// The order of the cells must follow VMKShadowSelectionEnum: index 0 is column 2, row 1, the
// middle of the right side.
VMKShadowPickerView::VMKShadowPickerView(QWidget* parent)
    : VMKShadowPickerView(3, {{2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {1, 1}}, parent)
{
}

// Nothing is selected at first, even where allowsNoneSelected() is off; that flag only restricts
// later changes.
VMKShadowPickerView::VMKShadowPickerView(int partsPerSide, const QList<QPoint>& cells, QWidget* parent)
    : QWidget(parent)
    , m_partsPerSide(partsPerSide)
    , m_cells(cells)
    , m_selected(cells.size(), false)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    observeTheme(this, [this] { update(); });
}

void VMKShadowPickerView::setRoundedControl(bool rounded)
{
    m_roundedControl = rounded;
    update();
}

void VMKShadowPickerView::setPartColor(const std::optional<Color>& color)
{
    m_partColor = color;
    update();
}

void VMKShadowPickerView::setSelectedPartColor(const std::optional<Color>& color)
{
    m_selectedPartColor = color;
    update();
}

void VMKShadowPickerView::setSelectedImage(const Image& image)
{
    m_selectedImage = image;
    update();
}

QList<VMKShadowPart> VMKShadowPickerView::parts() const
{
    // The division is not rounded, so a width of 50 gives three columns of about 16.67 that fill
    // it.
    const QSizeF cell = QSizeF(size()) / m_partsPerSide;
    QList<VMKShadowPart> parts;
    for (int index = 0; index < m_cells.size(); ++index) {
        const QPointF origin(m_cells[index].x() * cell.width(), m_cells[index].y() * cell.height());
        parts.append({QRectF(origin, cell), m_selected[index]});
    }
    return parts;
}

int VMKShadowPickerView::selectedPart() const
{
    return m_selected.indexOf(true);
}

bool VMKShadowPickerView::selectShadowPart(int index)
{
    if (!m_allowsNoneSelected && (index < 0 || index > centerPart))
        return false;
    // With single selection an index of -1 matches no part and clears them all, which the check
    // above lets through only if none may be selected.
    for (int part = 0; part < m_selected.size(); ++part)
        m_selected[part] = part == index || (m_allowsMultipleSelection && m_selected[part]);
    update();
    return true;
}

bool VMKShadowPickerView::deselectShadowPart(int index)
{
    // This refuses by count alone, even if the part at `index` is not selected.
    if (!m_allowsNoneSelected && m_selected.count(true) < 2)
        return false;
    // value() gives false for an index out of range, which keeps the assignment from reaching past
    // the list.
    if (m_selected.value(index))
        m_selected[index] = false;
    update();
    return true;
}

int VMKShadowPickerView::getPositionOfModifiedPartAtPoint(const QPointF& point) const
{
    const QList<VMKShadowPart> all = parts();
    for (int index = all.size() - 1; index >= 0; --index) {
        // A selected part that may not be switched off counts as no part, so a click on it changes
        // nothing.
        if (isPointInRect(point, all[index].rect))
            return all[index].isSelected && !m_allowsNoneSelected ? -1 : index;
    }
    return -1;
}

void VMKShadowPickerView::selectPartAtPosition(int position)
{
    for (int part = 0; part < m_selected.size(); ++part) {
        // The clicked part ends up on, unless it was on and may be switched off. With single
        // selection, the others go off, also for -1.
        if (part == position)
            m_selected[part] = !(m_allowsNoneSelected && m_selected[part]);
        else if (!m_allowsMultipleSelection)
            m_selected[part] = false;
    }
    update();
}

double VMKShadowPickerView::radiansFor(double x, double y) const
{
    // Swapping the arguments measures from the top: x = 1, y = 0 gives 0 counter-clockwise, but
    // π/2 clockwise.
    const double angle = m_rotateClockwise ? std::atan2(x, y) : std::atan2(y, x);
    return angle < 0 ? angle + fullTurn : angle;
}

double VMKShadowPickerView::getAngleOfPart(int index) const
{
    if (index < 0 || index >= m_cells.size())
        return 0;
    // Counted in cells, the middle is exactly 0, where a rounding error could make a full turn of it.
    const double middle = (m_partsPerSide - 1) / 2.0;
    // Scaling by the size gives the angle as seen on screen, so the corners of a wide grid lie
    // nearer the horizontal.
    return radiansFor((m_cells[index].x() - middle) * width(), (m_cells[index].y() - middle) * height());
}

int VMKShadowPickerView::closestPartToAngle(double angle) const
{
    int closest = -1;
    std::pair<double, bool> best{fullTurn, true};
    for (int index = 0; index < m_cells.size(); ++index) {
        // The remainder takes the shorter way round: 6.2 lies about 0.08 short of the right part
        // at 0, not 6.2 past it.
        const double behindBy = std::remainder(angle - getAngleOfPart(index), fullTurn);
        const std::pair distance{std::abs(behindBy), behindBy > 0};
        // Pairs compare distance first, then false before true, so a tie goes to the part ahead.
        // In a square grid π/8 is as far from part 0 as from part 1, and 1 wins.
        if (index != centerPart && distance < best) {
            best = distance;
            closest = index;
        }
    }
    return closest;
}

QSize VMKShadowPickerView::sizeHint() const
{
    return QSize(preferredPartSize, preferredPartSize) * m_partsPerSide;
}

void VMKShadowPickerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();

    // The middle of the pixel is used: in a height of 48 the top row becomes 47.5, inside the grid
    // rather than on its edge.
    const int position = getPositionOfModifiedPartAtPoint(flipped(event->pos() + QPointF(0.5, 0.5), height()));
    if (position < 0 && !m_allowsNoneSelected)
        return;
    // Must be read before the selection changes, as the delegate is told the old one.
    const int before = selectedPart();
    selectPartAtPosition(position);
    if (m_delegate)
        m_delegate->shadowSelectionChanged(position, before);
}

void VMKShadowPickerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    flip(painter, height());
    if (m_roundedControl) {
        // The clip is set before the shift, so it stays in place while the parts move by half a
        // point.
        painter.setClipPath(roundedRectPath(inset(rect(), 1), 1));
        painter.translate(0.5, 0.5);
    }
    const Color color = m_partColor.value_or(palette::border_medium());
    const Color selectedColor = m_selectedPartColor.value_or(theme().productBrandingColor());
    for (const VMKShadowPart& part : parts())
        part.drawPart(painter, isEnabled(), m_roundedControl, m_selectedImage, color, selectedColor);
}

VMKCornerPicker::VMKCornerPicker(QWidget* parent)
    : VMKShadowPickerView(2, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, parent)
{
    // Both flags together make a click flip its own corner and leave the rest alone.
    setAllowsNoneSelected(true);
    setAllowsMultipleSelection(true);
}

} // namespace vmk
