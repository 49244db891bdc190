/*
 * Draws and runs a row of equal segments, at most one of them selected, with optional badges and a
 * sort arrow. Titles act as keys: painting, hit testing and the configuration menu look a segment
 * up by its title. Mouse, keyboard and screen reader all end in the button's click; event() or
 * clickSegment() first store its x in m_clickX, from which segmentSelected() finds the segment and
 * decides whether the arrow turns. setSelectedSegment() then renews the accessible name, repaints
 * and signals. A companion accessibility class presents the segments as tabs and reads the
 * header's state afresh at each query.
 */
#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>

#include <VelmoraKit/controls/menus/AccessibleItem_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/UserDefaults.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/windows/Reprieve_p.h>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

#include <cmath>

namespace vmk {

// For assistive technology the header is a tab list, as a stock tab bar is, and each segment a tab: a reader
// hears each one that the arrows select.
class AccessibleSegmentedControl : public AccessibleItemHolder {
    // Holds only a position and asks the header for the rest, so a new title or selection needs no
    // update here.
    class Segment : public AccessibleItem {
    public:
        Segment(VMKSegmentedControl* header, int position)
            : AccessibleItem(header)
            , m_position(position)
        {
        }

        QAccessible::Role role() const override { return QAccessible::PageTab; }
        QObject* object() const override { return nullptr; }

    protected:
        QString name() const override { return plainTitle(header()->segmentAt(m_position).title); }
        // What the arrow shows, which a reader says after the tab's name.
        QString description() const override
        {
            const VMKSegmentedControl* bar = header();
            if (!bar->m_showSortArrow || bar->m_selectedSegment != m_position)
                return {};
            //: What a screen reader says of the selected segment of a header bar while its sort arrow points up
            return bar->m_sortArrowState == 0 ? VMKit::tr("Sorted ascending")
                                              //: The same while the arrow points down
                                              : VMKit::tr("Sorted descending");
        }
        QRect placeInHolder() const override
        {
            const int slot = header()->slotWidth();
            // Uses the rounded-down slot width, as the drawing does: in a header 100 wide with
            // three segments, tab 1 starts at 33.
            return {m_position * slot, 0, slot, header()->height()};
        }
        QAccessible::State shownState() const override
        {
            QAccessible::State state;
            state.focusable = state.selectable = true;
            state.selected = header()->selectedSegment() == m_position;
            // The header widget holds the real keyboard focus; its selected tab reports it on the
            // header's behalf.
            state.focused = state.selected && header()->hasFocus();
            return state;
        }
        bool canPress() const override { return header()->isEnabled() && header()->hasSegment(m_position); }
        // Takes the same way as a key press, so pressing the selected tab can turn the sort arrow
        // too.
        void press() override { header()->clickSegment(m_position); }

    private:
        VMKSegmentedControl* header() const { return static_cast<VMKSegmentedControl*>(holder()); }

        const int m_position;
    };

public:
    explicit AccessibleSegmentedControl(VMKSegmentedControl* header)
        : AccessibleItemHolder(header, QAccessible::PageTabList)
    {
    }

    static QAccessibleInterface* make(const QString& className, QObject* object)
    {
        // Qt asks with the object's class name and then with those of its base classes, so a
        // subclass of the header is matched here as well.
        return className == u"vmk::VMKSegmentedControl"
                   ? new AccessibleSegmentedControl(static_cast<VMKSegmentedControl*>(object))
                   : nullptr;
    }

    int childCount() const override { return int(header()->buttons().size()); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Segments fill the full height, so x alone decides.
        const int position = header()->positionAt(header()->mapFromGlobal(QPoint(x, y)).x());
        return child(position == VMKSegmentedControl::notFound ? -1 : position);
    }
    QAccessibleInterface* focusChild() const override
    {
        return header()->hasFocus() ? child(header()->selectedSegment()) : nullptr;
    }
    // A tab list is worked through its tabs.
    QStringList actionNames() const override { return {}; }

protected:
    AccessibleItem* makeItem(int index) const override { return new Segment(header(), index); }

private:
    VMKSegmentedControl* header() const { return static_cast<VMKSegmentedControl*>(widget()); }
};

namespace {

constexpr double titleFontSize = 12;
constexpr double arrowWidth = 10;
constexpr double badgeSide = 8;
constexpr double badgeMargin = 6;
constexpr int naturalHeight = 24;

} // namespace

VMKSegmentedControl::VMKSegmentedControl(QWidget* parent)
    : QAbstractButton(parent)
{
    // Qt keeps a factory only once, so installing it again with each new header does no harm.
    QAccessible::installFactory(AccessibleSegmentedControl::make);
    // Tab reaches the header, but a mouse click selects a segment without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int VMKSegmentedControl::addButtonSegment(const QString& title)
{
    // Only a null title is refused; an empty one still makes a segment.
    if (title.isNull())
        return notFound;
    m_buttons.append({title});
    segmentsChanged();
    return int(m_buttons.size()) - 1;
}

int VMKSegmentedControl::getButtonSegementPosition(const QString& title) const
{
    // With equal titles the first one wins, and everything that looks up by title then works on
    // that one.
    const auto found = std::ranges::find(m_buttons, title, &Segment::title);
    return found == m_buttons.end() ? notFound : int(found - m_buttons.begin());
}

bool VMKSegmentedControl::setButtonTitle(const QString& title, int position)
{
    if (title.isNull() || !hasSegment(position))
        return false;
    m_buttons[position].title = title;
    segmentsChanged();
    return true;
}

bool VMKSegmentedControl::setButtonToolTip(const QString& text, int position)
{
    // Nothing to repaint: the text is read when a tool tip is asked for.
    if (hasSegment(position))
        m_buttons[position].toolTip = text;
    return hasSegment(position);
}

bool VMKSegmentedControl::setButtonHasBadge(bool badge, int position)
{
    if (hasSegment(position))
        change(m_buttons[position].badge, badge);
    return hasSegment(position);
}

void VMKSegmentedControl::setOrCreateButtonAtPosition(const QString& title, int position)
{
    // A title that is already shown stays where it is, whatever position was asked for.
    if (getButtonSegementPosition(title) != notFound)
        return;
    // A position past the end means the end: with two segments, position 5 adds the new one at 2.
    // An existing position has its title replaced, and no segment is inserted.
    if (position >= m_buttons.size())
        addButtonSegment(title);
    else
        setButtonTitle(title, position);
}

// To be called after each change to the titles or to their number, since the accessible name, the
// size hint and the picture all depend on them.
void VMKSegmentedControl::segmentsChanged()
{
    updateAccessibilityString();
    updateGeometry();
    update();
}

void VMKSegmentedControl::updateAccessibilityString()
{
    //: What a screen reader calls a header bar; %@ is the title of its selected segment
    const QString format = VMKit::tr("Segmented Control, %@ selected");
    // The name is cleared while the selection points at no segment.
    setAccessibleName(hasSegment(m_selectedSegment) ? formatted(format, m_buttons[m_selectedSegment].title)
                                                    : QString());
}

void VMKSegmentedControl::setSelectedSegment(int position)
{
    // Any number is stored, even one without a segment, so users of m_selectedSegment check it
    // with hasSegment() before they index with it.
    const bool changed = std::exchange(m_selectedSegment, position) != position;
    updateAccessibilityString();
    // Needed even if the selection stays, as segmentSelected() may just have turned the arrow.
    update();
    if (changed) {
        tellFocusedSegment();
        Q_EMIT selectedSegmentChanged(position);
    }
}

void VMKSegmentedControl::tellFocusedSegment()
{
    // A focus event for a segment is sent only while the header has the focus; otherwise a
    // selection made by the program would draw a reader away from the widget in use.
    if (hasFocus() && hasSegment(m_selectedSegment) && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(m_selectedSegment);
        QAccessible::updateAccessibility(&focus);
    }
}

void VMKSegmentedControl::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    // Qt tells assistive tools of the header once this returns, and of its segment only after that.
    QMetaObject::invokeMethod(this, &VMKSegmentedControl::tellFocusedSegment, Qt::QueuedConnection);
}

int VMKSegmentedControl::adjustedSelectedSegment() const
{
    // Translates from the shown segments to the full ordered list: with A, B, C in the list and
    // only A and C shown, selected segment 1 gives 2.
    const auto index =
        hasSegment(m_selectedSegment) ? m_allButtonsOrdered.indexOf(m_buttons[m_selectedSegment].title) : -1;
    return index < 0 ? notFound : int(index);
}

int VMKSegmentedControl::positionAt(double x) const
{
    for (const Segment& segment : m_buttons) {
        const int position = getButtonSegementPosition(segment.title);
        const double total = width();
        // Both bounds are excluded, so an x exactly between two segments belongs to neither: at
        // width 300 with three segments, 100 gives notFound. Callers therefore aim at the middle
        // of a segment or of a pixel.
        if (x > position * total / m_buttons.size() && x < (position + 1) * total / m_buttons.size())
            return position;
    }
    return notFound;
}

void VMKSegmentedControl::segmentSelected()
{
    // The stored x counts first, because after a key press or a reader's press the pointer may be
    // anywhere. Without one, the pointer's place decides.
    const int position = positionAt(m_clickX ? *m_clickX : mapFromGlobal(QCursor::pos()).x());
    if (position == notFound)
        return;
    // Listeners hear of the selection last, when the arrow is already right.
    const int old = std::exchange(m_selectedSegment, position);
    // shouldToggleArrowState() compares the previous selection with m_selectedSegment, which must
    // hold the new position for this call. If the previous one is 1, a click on 1 turns the arrow;
    // a click on 2 leaves it, and a second click on 2 turns it.
    const bool turns = shouldToggleArrowState();
    if (turns)
        m_sortArrowState = 1 - m_sortArrowState;
    m_previousSelectedSegment = position;
    // The old value goes back so that setSelectedSegment() can see a change and signal it.
    m_selectedSegment = old;
    // A listener may delete the header during this call. Afterwards only locals are read, and
    // arrowTurned() is reached only if the position stayed the same, in which case no signal was
    // sent.
    setSelectedSegment(position);
    // A reader hears of a new selection from the focus, which the selected tab takes.
    if (turns && position == old)
        arrowTurned();
}

void VMKSegmentedControl::setSortArrowState(int value)
{
    // 0 points up and every other value down, so going from 1 to 2 is no turn and a reader is told
    // nothing.
    const bool turns = (m_sortArrowState == 0) != (value == 0);
    m_sortArrowState = value;
    update();
    if (turns && m_showSortArrow)
        arrowTurned();
}

void VMKSegmentedControl::setShowSortArrow(bool value)
{
    if (std::exchange(m_showSortArrow, value) == value)
        return;
    update();
    // Showing or hiding the arrow changes the selected tab's description just as a turn does.
    arrowTurned();
}

void VMKSegmentedControl::arrowTurned()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    // Qt 6.4 passes no changed description on that a reader would speak, but a reader says a tab that it meets anew,
    // and it meets the selected one as that takes the focus. Later, as the turn may come from a reader pressing the
    // tab, whose object this ends.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The call runs later, and is dropped if the header is gone by then.
            // tellFocusedSegment() checks the focus again, since it may have moved meanwhile.
            if (auto* header = dynamic_cast<AccessibleItemHolder*>(QAccessible::queryAccessibleInterface(this))) {
                header->renewItems();
                tellFocusedSegment();
            }
        },
        Qt::QueuedConnection);
}

bool VMKSegmentedControl::shouldToggleArrowState() const
{
    // A previous selection of -1 counts as a repeat, so the first click turns the arrow as well.
    return m_showSortArrow && (m_previousSelectedSegment == m_selectedSegment || m_previousSelectedSegment == -1);
}

std::unique_ptr<QMenu> VMKSegmentedControl::menuForEvent()
{
    auto menu = std::make_unique<QMenu>();
    // Entries follow the full ordered list, not the present order of segments, and titles without
    // a settings key are left out.
    for (const QString& title : std::as_const(m_allButtonsOrdered)) {
        if (!m_configurationMenuItems.contains(title))
            continue;
        QAction* item = menu->addAction(plainTitle(title));
        item->setCheckable(true);
        // A tick means that the segment is shown now.
        item->setChecked(getButtonSegementPosition(title) != notFound);
        connect(item, &QAction::triggered, this, [this, title, menu = menu.get()] {
            const Reprieve reprieve(menu);
            menuItemSelected(title);
        });
    }
    return menu;
}

void VMKSegmentedControl::menuItemSelected(const QString& title)
{
    const qsizetype index = m_allButtonsOrdered.indexOf(title);
    if (index < 0 || !m_configurationMenuItems.contains(title))
        return;
    // Both are read before the list changes; position later tells whether the title was added or
    // removed.
    const QString key = m_configurationMenuItems[title];
    const int position = getButtonSegementPosition(title);
    // The place comes from the full list, capped at the end: with A, B, C in the list, B goes
    // between A and C at 1, while C joins a lone A at min(2, 1) = 1.
    if (position == notFound)
        m_buttons.insert(std::min(index, m_buttons.size()), {title});
    else
        m_buttons.removeAt(position);
    segmentsChanged();

    // Storing the setting may run listeners that delete the header, so it is checked before its
    // members are used again.
    const QPointer self(this);
    // True is stored when the segment was missing and has just been added, false when it was
    // removed.
    UserDefaults::standard().setValue(key, position == notFound);
    // When the selected segment is removed, its number stays selected and clicked() is sent.
    if (self && position == m_selectedSegment)
        Q_EMIT clicked();
}

QString VMKSegmentedControl::toolTipAt(const QPointF& point) const
{
    return segmentAt(positionAt(point.x())).toolTip;
}

QSize VMKSegmentedControl::sizeHint() const
{
    double widest = 0;
    for (const Segment& segment : m_buttons)
        widest = std::max(widest, createAttributedStringwithNSString(segment.title, {}).size().width());
    // All segments get the widest one's room, with 6 + 8 + 6 = 20 on both sides so that a centred
    // title clears the badge at the left. A widest title of 50.2 gives 91 for each segment, and
    // 273 for three.
    return {qCeil(widest + 2 * (badgeSide + 2 * badgeMargin)) * int(m_buttons.size()), naturalHeight};
}

bool VMKSegmentedControl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Half a pixel is added because positionAt() leaves out exact borders.
        QToolTip::showText(help->globalPos(), plainToolTip(toolTipAt(help->pos() + QPointF(0.5, 0.5))), this);
        return true;
    }
    // Stored before the base class handles the release, as that is when it clicks.
    case QEvent::MouseButtonRelease: m_clickX = static_cast<QMouseEvent*>(event)->position().x(); break;
    // Space clicks on release and means the selected segment: with slots of 100 and segment 1
    // selected, x is 150. With -1 selected it is -50, which hits none.
    case QEvent::KeyRelease: m_clickX = (m_selectedSegment + 0.5) * slotWidth(); break;
    default: return QAbstractButton::event(event);
    }
    // The click may delete the header, so m_clickX is cleared only if it survives. Left set, it
    // would misplace a later click that stores no x.
    const QPointer self(this);
    const bool handled = QAbstractButton::event(event);
    if (self)
        m_clickX.reset();
    return handled;
}

void VMKSegmentedControl::keyPressEvent(QKeyEvent* event)
{
    const int last = int(m_buttons.size()) - 1;
    const int selected = m_selectedSegment;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: moveSelection(selected - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: moveSelection(selected + 1); break;
    case Qt::Key_Home: moveSelection(0); break;
    case Qt::Key_End: moveSelection(last); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Clicks the selected segment once more, which can turn the sort arrow. A held key counts
        // once.
        if (hasSegment(selected) && !event->isAutoRepeat())
            clickSegment(selected);
        break;
    // Other keys, Space among them, keep the behaviour of a stock button.
    default: return QAbstractButton::keyPressEvent(event);
    }
    event->accept();
}

void VMKSegmentedControl::moveSelection(int position)
{
    // As in a tab bar, the arrows stop at the ends.
    position = std::clamp(position, 0, int(m_buttons.size()) - 1);
    // Without the comparison, Right on the last segment would click it again and might turn its
    // arrow.
    if (hasSegment(position) && position != m_selectedSegment)
        clickSegment(position);
}

void VMKSegmentedControl::clickSegment(int position)
{
    // The middle of the slot stands in for a pointer position, so that keys and readers share the
    // mouse's path. A disabled header ignores click().
    m_clickX = (position + 0.5) * slotWidth();
    const QPointer self(this);
    click();
    if (self)
        m_clickX.reset();
}

void VMKSegmentedControl::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu = menuForEvent();
    // An ignored event goes on to the parent widget, which may have a menu of its own.
    if (menu->isEmpty())
        return event->ignore();
    // The flags are passed along because setParent() without them would turn the popup into a
    // plain child widget.
    menu->setParent(this, menu->windowFlags());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, so the menu must outlive this method; from here on closing deletes
    // it, or the header does as its parent.
    menu.release()->popup(event->globalPos());
}

int VMKSegmentedControl::slotWidth() const
{
    // Rounds down: 100 across three segments gives 33, and the last segment is drawn wider to take
    // up the rest. An empty header gives 0 instead of dividing by it.
    return m_buttons.isEmpty() ? 0 : width() / int(m_buttons.size());
}

void VMKSegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The border colour goes under everything and the segments leave gaps in it, which become the
    // outline and the separators. The focus ring comes last, so that no segment covers it.
    fill(painter, rect(), m_borderColor);
    drawButtons(painter);
    drawFocusRing(painter, this, rect());
}

void VMKSegmentedControl::drawButtons(QPainter& painter)
{
    for (const Segment& segment : std::as_const(m_buttons))
        drawSegmentwithTitle(painter, segment.title, segment.badge);
}

void VMKSegmentedControl::drawSegmentwithTitle(QPainter& painter, const QString& title, bool badge)
{
    const int position = getButtonSegementPosition(title);
    if (position == notFound)
        return;
    const int border = m_drawsBorderOutline;
    // One pixel less than the slot leaves the separator. With the outline on and slots of 33,
    // segment 0 covers pixels 1 to 32, 33 stays in the border colour, and segment 1 starts at 34.
    QRect area(position * slotWidth() + border, border, slotWidth() - 1, height() - 2 * border);
    // The last segment runs to the edge, or to the outline, and so takes in the pixels lost to
    // rounding.
    if (position == m_buttons.size() - 1)
        area.setRight(rect().right() - border);

    const bool selected = position == m_selectedSegment;
    painter.fillRect(area, (selected ? m_backgroundColorWhenSelected : m_backgroundColorWhenUnSelected).toBrush(this));
    drawSegmentTextwithTitle(painter, title, selected ? m_textColorWhenSelected : m_textColorWhenUnSelected);
    if (selected && m_showSortArrow)
        drawSortArrowforTitle(painter, title);
    if (badge) {
        const QRectF dot(area.x() + badgeMargin, (height() - badgeSide) / 2, badgeSide, badgeSide);
        fill(painter, ellipsePath(dot), Color::genericRGB8(226, 40, 50));
    }
}

void VMKSegmentedControl::drawSegmentTextwithTitle(QPainter& painter, const QString& title, const Color& color)
{
    const AttributedString text = createAttributedStringwithNSString(title, color);
    const QSizeF size = text.size();
    const double slot = slotWidth();
    // A title wider than its slot starts at the slot's left edge instead of reaching into the
    // segment before. One of 50 in a slot of 80 is indented by 15.
    const double indent = std::max(0.0, (slot - size.width()) / 2);
    text.draw(painter, {getButtonSegementPosition(title) * slot + indent,
                        (height() - std::trunc(size.height())) / 2 - 1, slot - indent, height() - 2.0});
}

void VMKSegmentedControl::drawSortArrowforTitle(QPainter& painter, const QString& title)
{
    // Only the width and height matter here, so the colour is arbitrary. The measure must match
    // the title's own, as the arrow stands 2 to the right of the centred text.
    const QSizeF size = createAttributedStringwithNSString(title, Color::white()).size();
    const double slot = slotWidth();
    const QRectF area((getButtonSegementPosition(title) + 0.5) * slot + std::trunc(size.width()) / 2 + 2,
                      (height() - std::trunc(size.height())) / 2 - 2, arrowWidth, height() - 2);
    const AttributedString arrow = createArrowStringwithColor(m_textColorWhenSelected);

    const PainterState state(painter);
    if (m_sortArrowState != 0) {
        // About the middle of the glyph itself, so that it stays in place whichever font supplies it.
        const QFontMetricsF metrics(systemFont(titleFontSize));
        // Mirroring about a line c takes y to 2c - y, hence the doubling. The glyph's tight box is
        // measured from the baseline, which lies one ascent below the top of the area.
        flip(painter, 2 * (area.top() + metrics.ascent() + metrics.tightBoundingRect(arrow.string()).center().y()));
    }
    const double arrowAdvance = arrow.size().width();
    arrow.draw(painter, centered({arrowAdvance + 1, area.height()}, area.center()));
}

AttributedString VMKSegmentedControl::createAttributedStringwithNSString(const QString& text, const Color& color) const
{
    return AttributedString(text, {systemFont(titleFontSize), color});
}

AttributedString VMKSegmentedControl::createArrowStringwithColor(const Color& color) const
{
    // The one glyph serves both directions; drawSortArrowforTitle() flips it for the downward one.
    return createAttributedStringwithNSString("▴", color);
}

} // namespace vmk
