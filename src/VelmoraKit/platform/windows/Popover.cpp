/*
 * Runs the life of a popover: showRelativeToRect() announces the opening, openWindow() builds a
 * FloatingWindow that borrows the content, place() fits both to the anchor, and close() retires
 * the window. Window signals and filtered content events lead back to place() or close().
 * Delegates, listeners and the content's own handlers can run in the middle of these steps and may
 * close or destroy the popover, so a QPointer to itself is checked after such calls. m_isOpening
 * and m_isClosing turn away re-entrant calls.
 */
#include <VelmoraKit/platform/windows/Popover.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/windows/FloatingWindow_p.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>
#include <VelmoraKit/platform/windows/WidgetGeometry_p.h>

#include <QEvent>

namespace vmk {

namespace {

constexpr int fadeMilliseconds = 120;

// Holds the popovers that have a window: openWindow() appends and retireWindow() removes. The list
// is never freed, so a popover destroyed while the program exits can still take itself out.
QList<Popover*>& shownPopovers()
{
    static auto* list = new QList<Popover*>;
    return *list;
}

template <class Predicate>
Popover* findShown(Predicate matches)
{
    const auto found = std::ranges::find_if(shownPopovers(), matches);
    return found == shownPopovers().end() ? nullptr : *found;
}

// Centred on the anchor, then slid along its side to stay on the screen.
QRect frameBeside(const QRect& anchor, const QSize& size, RectEdge edge, const QRect& visible)
{
    QRect frame({}, size);
    frame.moveCenter(anchor.center());
    frame = movedBeside(frame, anchor, edge);
    // The outer max wins when the balloon is larger than the screen, so its start stays visible.
    // In a visible x range of 0 to 999, a balloon 200 wide gets a left of at most 800.
    if (isSideways(edge))
        frame.moveTop(std::max(visible.top(), std::min(frame.top(), visible.bottom() + 1 - size.height())));
    else
        frame.moveLeft(std::max(visible.left(), std::min(frame.left(), visible.right() + 1 - size.width())));
    return frame;
}

} // namespace

Popover::Popover(QObject* parent)
    : QObject(parent)
{
}

Popover::~Popover()
{
    // Keeps handlers that run while the content goes back from showing or closing a popover that
    // is half destroyed.
    m_isClosing = true;
    retireWindow(0);
}

void Popover::setContentViewController(QWidget* content)
{
    if (content == m_content)
        return;
    // Closing runs listeners, which may destroy this popover or the new content; in the latter
    // case the guard turns null and the popover is left without content.
    const QPointer self(this);
    const QPointer guarded(content);
    close();
    if (!self)
        return;
    if (m_content) {
        m_content->removeEventFilter(this);
        disconnect(m_content, &QObject::destroyed, this, nullptr);
    }
    m_content = guarded;
    if (!m_content)
        return;
    m_content->installEventFilter(this);
    connect(m_content, &QObject::destroyed, this, [this] {
        m_content = nullptr;
        closeIfContentLeft();
    });
}

QSize Popover::contentSize() const
{
    // An unset size is -1 by -1, which becomes 0 by 0 when there is no content to ask.
    if (m_contentSize.isValid() || !m_content)
        return m_contentSize.expandedTo({0, 0});
    const QSize hint = m_content->sizeHint();
    return hint.isValid() ? hint : m_content->size();
}

void Popover::setContentSize(const QSize& size)
{
    m_contentSize = size;
    place();
}

void Popover::setAppearance(std::optional<Appearance> appearance)
{
    m_appearance = appearance;
    applyLook();
}

void Popover::setBackgroundColor(const std::optional<Color>& color)
{
    m_backgroundColor = color;
    applyLook();
}

QWidget* Popover::window() const
{
    return m_window;
}

void Popover::showRelativeToRect(const QRect& rect, QWidget* view, RectEdge preferredEdge)
{
    // Content that contains the view is refused, since borrowing it would move the anchor into its
    // own balloon.
    if (m_isOpening || m_isClosing || !m_content || !view || !view->isVisible() || m_content->isAncestorOf(view))
        return;
    m_positioningRect = rect;
    m_edge = preferredEdge;
    if (m_window && m_window->anchor() == view)
        return place();

    const QPointer self(this);
    const QPointer anchor(view);
    const bool onlyMoves = isShown();
    m_isOpening = true;
    // Moving to another view needs a new window but sends no will or did signals, as the popover
    // counts as shown throughout.
    if (onlyMoves) {
        retireWindow(0);
    } else {
        // Content shows in one place at a time.
        if (Popover* other = findShown([&](Popover* shown) { return shown->m_content == m_content; }))
            other->close();
        if (self)
            announce(&PopoverDelegate::popoverWillShow, &Popover::willShow);
    }
    if (!self)
        return;

    // A listener may have called it off, or taken away what it needs.
    if (!std::exchange(m_isOpening, false) || !anchor || !anchor->isVisible() || !m_content) {
        if (announce(&PopoverDelegate::popoverWillClose, &Popover::willClose))
            announce(&PopoverDelegate::popoverDidClose, &Popover::didClose);
        return;
    }
    openWindow(anchor);
    if (self && m_window && !onlyMoves)
        announce(&PopoverDelegate::popoverDidShow, &Popover::didShow);
}

void Popover::openWindow(QWidget* view)
{
    // The popover whose window contains the view, if there is one. close() uses this link to close
    // inner popovers first, and pressedOutside() to pass a click outward.
    m_outer = findShown([&](Popover* shown) { return shown->m_window == view->window(); });
    m_window = new FloatingWindow(view, m_behavior != PopoverBehavior::ApplicationDefined);
    m_balloon = new PopoverBalloon(m_window);
    m_balloon->viewport()->installEventFilter(this);
    shownPopovers().append(this);
    connect(m_window, &FloatingWindow::anchorMoved, this, &Popover::place);
    connect(m_window, &FloatingWindow::blendingChanged, this, &Popover::place);
    connect(m_window, &FloatingWindow::anchorLost, this, &Popover::close);
    connect(m_window, &FloatingWindow::dismissed, this, &Popover::close);
    connect(m_window, &FloatingWindow::escapePressed, this, &Popover::close);
    if (m_window->grabsInput())
        connect(m_window, &FloatingWindow::pressedOutside, this, &Popover::pressedOutside);
    applyLook();

    // The content's own event handlers run from here on.
    const QPointer self(this);
    // With no valid placed size, eventFilter() ignores resizes of the content until place() has
    // run, so they are not mistaken for a size that it chose.
    m_placedSize = {};
    m_window->borrow(m_content, m_balloon->viewport());
    if (self)
        place();
    if (!self || !m_window)
        return;
    // Starts before show(), so that the window does not flash up at full opacity first.
    if (m_animates && m_window->canFade())
        m_window->fade(0, 1, fadeMilliseconds);
    m_window->show();
    m_window->takeKeyboard(m_behavior != PopoverBehavior::ApplicationDefined);
}

void Popover::close()
{
    // Also calls off an opening whose willShow is still being announced, when there is no window
    // yet.
    m_isOpening = false;
    if (!m_window || m_isClosing)
        return;
    m_isClosing = true;
    const QPointer self(this);
    // Searches afresh after each close, because listeners may change the list. Those already
    // closing are skipped, as close() returns at once for them and the loop would not end.
    while (Popover* inner = findShown([&](Popover* shown) { return shown->m_outer == this && !shown->m_isClosing; })) {
        inner->close();
        if (!self)
            return;
    }
    if (!announce(&PopoverDelegate::popoverWillClose, &Popover::willClose))
        return;
    retireWindow(m_animates ? fadeMilliseconds : 0);
    if (!self)
        return;
    // Cleared before didClose, so that a listener may show the popover again from there.
    m_isClosing = false;
    announce(&PopoverDelegate::popoverDidClose, &Popover::didClose);
}

void Popover::performClose()
{
    const QPointer self(this);
    if (m_window && (!m_delegate || m_delegate->popoverShouldClose(this)) && self)
        close();
}

void Popover::retireWindow(int fadeMilliseconds)
{
    shownPopovers().removeOne(this);
    m_balloon = nullptr;
    // m_window is null before the content goes home, so eventFilter() ignores the parent change
    // that this causes. The balloon is a child of the window and goes with it.
    if (FloatingWindow* window = std::exchange(m_window, nullptr))
        window->retire(fadeMilliseconds);
}

void Popover::closeIfContentLeft()
{
    // Deferred because the content may be amid its destructor or a change of parent. By the next
    // look it may be back in the window, as it is after openWindow() borrows it.
    defer(this, [this] {
        if (m_window && !m_window->holds(m_content))
            close();
    });
}

void Popover::pressedOutside(const QPoint& screenPosition, Qt::MouseButton button)
{
    // Whatever is needed after performClose() is taken beforehand, since closing clears m_window
    // and may destroy this popover, the outer one or the window that holds the anchor.
    const QPointer self(this);
    const QPointer outer = m_outer;
    const QWidget* anchor = m_window->anchor();
    const QPointer holder = anchor ? qobject_cast<FloatingWindow*>(anchor->window()) : nullptr;
    // A click on the anchor only closes the popover, and must not open it again.
    const bool onAnchor = anchor && screenRect(anchor, anchor->rect()).contains(screenPosition);
    performClose();
    // Only the innermost window hears of a click, which may lie outside the others too.
    if (self && isShown())
        return;
    // A press within the window that holds the anchor is handed on to it. One outside that window
    // goes to the outer popover, which may close in turn and repeat this one level further out.
    if (holder && holder->outlineContains(screenPosition)) {
        if (!onAnchor)
            holder->replayPress(screenPosition, button);
    } else if (outer && outer->m_window && outer->m_behavior != PopoverBehavior::ApplicationDefined
               && !outer->m_window->outlineContains(screenPosition)) {
        outer->pressedOutside(screenPosition, button);
    }
}

bool Popover::announce(void (PopoverDelegate::*call)(Popover*), void (Popover::*signal)())
{
    // The delegate hears first, and the signal is left out if it destroyed the popover.
    const QPointer self(this);
    if (PopoverDelegate* delegate = m_delegate)
        (delegate->*call)(this);
    if (self)
        Q_EMIT(this->*signal)();
    return self;
}

void Popover::applyLook()
{
    if (!m_window)
        return;
    const Appearance look = m_appearance.value_or(effectiveAppearance(m_window->anchor()));
    // When the anchor merely looks like the application, the window gets no appearance of its own
    // instead of a fixed copy.
    const bool followsApplication = !m_appearance && look == applicationAppearance();
    m_balloon->setBackgroundColor(m_backgroundColor);
    vmk::setAppearance(m_window, followsApplication ? std::nullopt : std::optional(look));
}

void Popover::place()
{
    if (!m_window || !m_window->anchor() || !m_window->holds(m_content))
        return;
    const QWidget* view = m_window->anchor();
    const QRect anchor = screenRect(view, m_positioningRect.isEmpty() ? view->rect() : m_positioningRect);
    // The maximum is applied last and so prevails. A content size of 50 by 20 with a minimum of 80
    // by 10 becomes 80 by 20.
    m_placedSize = contentSize().expandedTo(m_content->minimumSize()).boundedTo(m_content->maximumSize());

    // Starting from the present edge keeps a growing popover from jumping about.
    const auto [edge, frame] = placeBeside(m_edge, view, anchor, [&](RectEdge edge, const QRect& visible) {
        return frameBeside(anchor, PopoverBalloon::sizeForContent(m_placedSize, edge), edge, visible);
    });
    m_edge = edge;
    // The arrow aims at the anchor's centre even when the balloon has slid along the side: a
    // centre at x 120 and a frame from x 80 put it at 40.
    const QPointF target = QRectF(anchor).center() - frame.topLeft();
    m_window->place(m_balloon, frame, anchor);
    m_balloon->setArrow(edge, isSideways(edge) ? target.y() : target.x());
    // The two overlap only where the frame had to be pushed onto the screen, and then there is no
    // side to point from.
    m_balloon->setArrowShown(!frame.intersects(anchor));
    m_window->setOutline(m_balloon, m_balloon->outline());
    m_content->setGeometry({{}, m_placedSize});
}

bool Popover::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_window || !m_content)
        return false;
    const bool isContent = watched == m_content;
    if (isContent && event->type() == QEvent::ParentChange) {
        closeIfContentLeft();
    } else if (isContent && event->type() == QEvent::Resize) {
        // setGeometry() in place() yields exactly m_placedSize, so a different size comes from
        // elsewhere. It becomes the content size if one was set or there is no hint; otherwise the
        // hint goes on deciding.
        if (m_placedSize.isValid() && m_content->size() != m_placedSize) {
            if (m_contentSize.isValid() || !m_content->sizeHint().isValid())
                m_contentSize = m_content->size();
            defer(this, [this] { place(); });
        }
    } else if (event->type() == QEvent::LayoutRequest && !m_contentSize.isValid()) {
        // Content whose hint changes may post this to its parent, which is why the viewport is
        // filtered too. A size that was set makes the hint irrelevant.
        defer(this, [this] { place(); });
    }
    return false;
}

} // namespace vmk
