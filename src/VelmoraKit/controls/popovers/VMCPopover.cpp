/*
 * Shows borrowed content in a balloon beside an anchor, in a floating window that is given up when
 * the popover closes. A showing computes a placement, then either moves the open window or retires
 * it and opens another. Closing runs from close(), through a fade if there is one, to didClose().
 * A non-null m_window means shown, and m_isClosing marks the time between the start and the end of
 * a closing. The delegate may delete the popover or show it again at either step, so the methods
 * test a QPointer and this state before they go on.
 */
#include <VelmoraKit/controls/popovers/VMCPopover.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/graphics/Geometry.h>
#include <VelmoraKit/platform/windows/FloatingWindow_p.h>
#include <VelmoraKit/platform/windows/WidgetGeometry_p.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace vmk {

namespace {

// Gives a share of the slack in whole pixels, rounded down: 0.5 of 25 is 12, and 0.5 of -25 is
// -13. The bounds keep the conversion to int defined for huge fractions, and fmin() turns a NaN
// into the upper one.
int offsetAlong(double fraction, int slack)
{
    constexpr double farthest = 1 << 20;
    return int(std::fmax(-farthest, std::fmin(std::floor(fraction * slack), farthest)));
}

} // namespace

VMCPopover::VMCPopover(QWidget* content, QObject* parent)
    : VMCPopover(content, nullptr, parent)
{
}

VMCPopover::VMCPopover(QWidget* content, std::unique_ptr<VMCPopoverBackgroundView> backgroundView, QObject* parent)
    : QObject(parent)
    , m_content(content)
{
    // The setter replaces null with a plain view, so m_backgroundView is never null afterwards.
    // With no window yet, its closing step does nothing.
    setBackgroundView(std::move(backgroundView));
}

VMCPopover::~VMCPopover()
{
    retireWindow();
}

QWidget* VMCPopover::popoverWindow() const
{
    return m_window;
}

void VMCPopover::setBackgroundView(std::unique_ptr<VMCPopoverBackgroundView> view)
{
    // The old view is only queued for deletion, so it still exists while the window that shows it
    // is closed.
    m_backgroundView.reset(view ? view.release() : new VMCPopoverBackgroundView);
    closeAtOnce();
}

void VMCPopover::setBackgroundColor(const Color& color)
{
    setPointerColor(color);
    setFillColor(color);
}

void VMCPopover::showRelativeToRect(const QRect& rect, QWidget* view, RectEdge preferredEdge)
{
    // The test of m_clickedAnchor serves a button that opens the popover: the click that closed it
    // may also run the button's handler, which must not open it again.
    if (!view || view == m_clickedAnchor || (m_content && m_content->isAncestorOf(view)))
        return;
    const QPointer self(this);
    const QPointer anchor(view);
    // A fade-out is cut short, so that it cannot take the new showing with it.
    if (m_isClosing)
        didClose();
    if (!self || !anchor || !anchor->isVisible())
        return;

    m_positioningRect = rect;
    m_preferredEdge = preferredEdge;
    // An open window is moved only if anchor and edge are unchanged and it holds the present
    // content. place() borrows nothing, so new content needs a new window.
    const Placement placement = placementAt(view);
    if (m_window && m_window->anchor() == view && placement.edge == m_backgroundView->popoverEdge()
        && (!m_content || m_window->holds(m_content)))
        return place(placement);
    retireWindow();
    if (self && anchor)
        openWindow(view, placement);
}

Placement VMCPopover::placementAt(const QWidget* view)
{
    const QRect anchor = screenRect(view, m_positioningRect.isNull() ? view->rect() : m_positioningRect);
    m_backgroundView->setPopoverOrigin(anchor);
    const QSize content = (m_contentSize.isNull() ? naturalSize(m_content) : m_contentSize).expandedTo({0, 0});

    return placeBeside(m_preferredEdge, view, anchor, [&](RectEdge edge, const QRect&) {
        const QSizeF size = m_backgroundView->sizeForBackgroundViewWithContentSize(content, edge);
        QRect frame(0, 0, qCeil(size.width()), qCeil(size.height()));
        // With an anchor 100 wide, content 60 wide and an x of 0.5, the frame starts 20 to the
        // right of the anchor's left side.
        frame.moveLeft(anchor.left() + offsetAlong(m_anchorPoint.x(), anchor.width() - content.width()));
        // The anchor point has y upward but the screen has it downward, hence the subtraction from
        // the bottom.
        frame.moveBottom(anchor.bottom() - offsetAlong(m_anchorPoint.y(), anchor.height() - content.height()));
        return movedBeside(frame, anchor, edge);
    });
}

void VMCPopover::openWindow(QWidget* view, const Placement& placement)
{
    m_window = new FloatingWindow(view, false);
    connect(m_window, &FloatingWindow::anchorLost, this, &VMCPopover::closeAtOnce);
    connect(m_window, &FloatingWindow::dismissed, this, &VMCPopover::closeAtOnce);
    const auto placeAgain = [this] {
        if (m_window->anchor())
            place(placementAt(m_window->anchor()));
    };
    connect(m_window, &FloatingWindow::anchorMoved, this, placeAgain);
    connect(m_window, &FloatingWindow::blendingChanged, this, placeAgain);
    connect(m_window, &FloatingWindow::escapePressed, this, &VMCPopover::close);
    if (m_behavior != PopoverBehavior::ApplicationDefined)
        qApp->installEventFilter(this);

    // The steps below may end this showing or delete the popover. The local pointer tells whether
    // the window is still the current one.
    const QPointer self(this);
    FloatingWindow* const window = m_window;
    window->borrow(m_backgroundView.get(), window);
    if (m_content) {
        // The loss of the content is handled like that of the anchor. It is queued, so that
        // closing starts only after the content's destructor has finished.
        connect(m_content, &QObject::destroyed, window, &FloatingWindow::anchorLost, Qt::QueuedConnection);
        window->borrow(m_content, m_backgroundView.get());
    }
    if (self && m_content)
        m_content->lower();
    if (self)
        place(placement);
    if (!self || m_window != window)
        return;
    if (m_animates)
        window->fade(0, 1, fadeMilliseconds());
    window->show();
    window->takeKeyboard(m_behavior != PopoverBehavior::ApplicationDefined);
}

void VMCPopover::place(const Placement& placement)
{
    if (!m_window)
        return;
    VMCPopoverBackgroundView* balloon = m_backgroundView.get();
    const QRectF bounds({}, placement.frame.size());
    balloon->setPopoverEdge(placement.edge);
    // The arrow depends on where the balloon lies on the screen, so its outline is known only afterwards.
    m_window->place(balloon, placement.frame, balloon->popoverOrigin().toRect());
    // Set before the outline is asked for, since the arrow is left out of the path when the
    // balloon overlaps its anchor.
    balloon->m_pointsAtOrigin = !placement.frame.intersects(balloon->popoverOrigin().toRect());
    balloon->update();
    // The path has y upward and the window has it downward: in a balloon 100 high, a y of 10
    // becomes 90.
    m_window->setOutline(
        balloon,
        QTransform(1, 0, 0, -1, 0, bounds.height()).map(balloon->newPopoverPathForEdge(placement.edge, bounds)));
    if (m_window->holds(m_content)) {
        const QRectF frame = balloon->contentViewFrameForBackgroundFrame(bounds, placement.edge);
        m_content->setGeometry(flipped(frame, bounds.height()).toRect());
    }
}

void VMCPopover::close()
{
    if (!m_window || m_isClosing)
        return;
    // Set before the delegate is told, so that a close() from within that call returns at once.
    m_isClosing = true;
    const QPointer self(this);
    if (m_delegate)
        m_delegate->popoverWillClose(nullptr);
    // If the delegate showed the popover again, that call has already finished this closing, and
    // the new window must stay.
    if (!self || !m_isClosing)
        return;
    // Fading from the present opacity avoids a jump when the popover is closed while it still
    // fades in.
    if (m_animates)
        m_window->fade(m_window->windowOpacity(), 0, fadeMilliseconds(), [self, window = m_window] {
            if (self && self->m_window == window)
                self->didClose();
        });
    else
        didClose();
}

void VMCPopover::closeAtOnce()
{
    // After close(), m_isClosing is still set only if a fade is running. The closing is then
    // finished here, and the end of the fade finds that m_window has changed and does nothing.
    const QPointer self(this);
    close();
    if (self && m_isClosing)
        didClose();
}

void VMCPopover::didClose()
{
    const QPointer self(this);
    // Were this still set, a showing from popoverDidClose() would run didClose() a second time.
    m_isClosing = false;
    // The window goes first, so that the delegate may show the popover again.
    retireWindow();
    if (self && m_delegate)
        m_delegate->popoverDidClose(nullptr);
}

void VMCPopover::retireWindow()
{
    // During the click that closed the popover the filter stays, because eventFilter() has to see
    // the release that clears m_clickedAnchor.
    if (!m_clickedAnchor && qApp)
        qApp->removeEventFilter(this);
    if (FloatingWindow* window = std::exchange(m_window, nullptr))
        window->retire();
}

// Seconds become milliseconds: 0.3 gives 300. Zero, a negative number and NaN give 0, and an hour
// is the limit.
int VMCPopover::fadeMilliseconds() const
{
    constexpr float longest = 3600;
    return m_animationDuration > 0 ? qRound(std::min(m_animationDuration, longest) * 1000) : 0;
}

bool VMCPopover::eventFilter(QObject* watched, QEvent* event)
{
    const bool isRelease = event->type() == QEvent::MouseButtonRelease;
    const bool isPress = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!(isPress || isRelease) || !watched->isWidgetType())
        return false;

    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointer self(this);
    const QPointer target(watched);
    // A transient popover reacts to the press, the others to the release.
    const bool counts = m_behavior == PopoverBehavior::Transient ? isPress : isRelease;
    if (counts && (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton))
        mouseEvent(mouse->globalPosition().toPoint());
    // The mark outlasts the handling of this release, in which the view may try to show the
    // popover. The filter then goes, unless a new showing needs it.
    if (self && isRelease && m_clickedAnchor) {
        defer(this, [this] {
            m_clickedAnchor = nullptr;
            if (!m_window)
                qApp->removeEventFilter(this);
        });
    }
    // The event goes on, unless the delegate destroyed its target.
    return !target;
}

void VMCPopover::mouseEvent(const QPoint& screenPosition)
{
    if (!m_window || m_isClosing || !m_window->anchor() || m_behavior == PopoverBehavior::ApplicationDefined)
        return;
    QWidget* anchor = m_window->anchor();
    // A menu of the content may reach beyond the balloon.
    const QWidget* popup = QApplication::activePopupWidget();
    if ((popup && popup != m_window) || screenRect(backgroundView(), backgroundView()->rect()).contains(screenPosition))
        return;

    const QWidget* parent = anchor->window();
    while (parent->parentWidget())
        parent = parent->parentWidget()->window();
    // Only a transient popover closes on a click outside the frame of the anchor's outermost
    // window.
    if (m_behavior != PopoverBehavior::Transient && !parent->frameGeometry().contains(screenPosition))
        return;
    // Must come before close(), since retireWindow() reads it to decide whether the filter stays.
    if (m_backgroundView->popoverOrigin().toRect().contains(screenPosition))
        m_clickedAnchor = anchor;
    close();
}

} // namespace vmk
