#include <VelmoraKit/platform/windows/FloatingWindow_p.h>
#include <VelmoraKit/platform/windows/WidgetGeometry_p.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/desktop/Session_p.h>
#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

#include <xcb/xcb.h>

namespace vmk {

namespace {

constexpr QMargins shadowMargins(14, 12, 14, 18);
constexpr int compositorCheckMilliseconds = 250;
// How long the windows beneath one that has stepped aside take to draw themselves again.
constexpr int redrawMilliseconds = 150;

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// On X11 that takes a compositor, which makes itself known by owning a selection.
bool desktopBlendsWindows()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return true;

    char* host = nullptr;
    int display = 0;
    int screen = 0;
    xcb_parse_display(nullptr, &host, &display, &screen);
    std::free(host);

    static const xcb_atom_t atom = [&] {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        const QScopedPointer<xcb_intern_atom_reply_t, QScopedPointerPodDeleter> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_NONE);
    }();
    if (atom == XCB_NONE)
        return false;
    const QScopedPointer<xcb_get_selection_owner_reply_t, QScopedPointerPodDeleter> selection(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
    return selection && selection->owner != XCB_NONE;
}

Qt::WindowFlags windowFlagsFor(bool grabsInput)
{
    // Wayland lets a program place no window but a popup, and a tooltip is its popup without a grab.
    const Qt::WindowType type = grabsInput ? Qt::Popup : isWayland() ? Qt::ToolTip : Qt::Tool;
    return type | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
}

// Wayland lets a popup that grabs open only on a window that is no popup, or on the popup that grabbed last:
// never on one that does not grab, which a balloon of ours that grabs nothing is.
QWindow* parentForGrab(QWindow* window)
{
    while (window && window->type() == Qt::ToolTip && window->transientParent())
        window = window->transientParent();
    return window;
}

// The windows that have taken the keyboard under Wayland, where a popup that does not grab never gets it: the
// last of them gets the keys that come to its anchor's window.
QList<QPointer<QWidget>>& keyboardHolders()
{
    static auto* list = new QList<QPointer<QWidget>>;
    list->removeAll(nullptr);
    return *list;
}

// Under Wayland the window of a popup never becomes active, and a control shows that it has the keys only in the
// active window: while such a window holds the keyboard, the application takes it for the active one.
void takeForActive(QWidget* window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

// The one that the desktop has made active, which the keys come to.
QWidget* desktopsActiveWindow()
{
    const QWindow* focused = QGuiApplication::focusWindow();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found =
        std::ranges::find(windows, focused, [](const QWidget* window) { return window->windowHandle(); });
    return found == windows.end() ? nullptr : *found;
}

// The texts that the interface and those inside it show, in order.
void collectTexts(QAccessibleInterface* accessible, QStringList& texts, int depth = 0)
{
    constexpr int deepest = 32;
    if (!accessible || depth > deepest || accessible->state().invisible)
        return;
    if (accessible->role() == QAccessible::StaticText && !accessible->text(QAccessible::Name).isEmpty())
        texts.append(accessible->text(QAccessible::Name));
    for (int index = 0; index < accessible->childCount(); ++index)
        collectTexts(accessible->child(index), texts, depth + 1);
}

// A balloon is a window to assistive technology, which Qt would make a nameless part of no window. One that has
// nothing to focus takes the focus itself, and a reader then says only its name: what it says is its description.
class BalloonAccessible : public QAccessibleWidget {
public:
    explicit BalloonAccessible(FloatingWindow* balloon)
        : QAccessibleWidget(balloon, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Description || firstFocusable(widget()))
            return QAccessibleWidget::text(kind);
        QStringList texts;
        for (int index = 0; index < childCount(); ++index)
            collectTexts(child(index), texts);
        return texts.join(' ');
    }
};

QAccessibleInterface* balloonAccessible(const QString&, QObject* object)
{
    auto* balloon = qobject_cast<FloatingWindow*>(object);
    return balloon ? new BalloonAccessible(balloon) : nullptr;
}

// What a reader calls the anchor: its own name, else what it shows.
QString accessibleNameOf(QWidget* anchor)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(anchor);
    return accessible ? accessible->text(QAccessible::Name) : anchor->accessibleName();
}

} // namespace

QRect visibleFrameAround(const QWidget* view)
{
    // Wayland tells no program where its windows are on the screen, only how large the screen is, and a popup may
    // reach past its window as long as it stays on the screen. So a balloon may lie anywhere that, with the window
    // that it belongs to, takes no more than the screen's size; a window that fills the screen keeps it inside.
    if (isWayland()) {
        const QWindow* window = view->window()->windowHandle();
        while (window && (window->type() == Qt::Popup || window->type() == Qt::ToolTip) && window->transientParent())
            window = window->transientParent();
        const QSize screen = view->screen()->availableGeometry().size();
        if (!window)
            return QRect(QPoint(), screen);
        const QRect frame = window->frameGeometry();
        const QSize slack = (screen - frame.size()).expandedTo({0, 0});
        return frame.adjusted(-slack.width(), -slack.height(), slack.width(), slack.height());
    }
    const QScreen* under = QGuiApplication::screenAt(view->mapToGlobal(view->rect().center()));
    return (under ? under : view->screen())->availableGeometry();
}

Placement placeBeside(RectEdge preferred, const QWidget* view, const QRect& anchor,
                      const std::function<QRect(RectEdge, const QRect&)>& frameForEdge)
{
    const QRect visible = visibleFrameAround(view);
    const auto within = [&](const QRect& area) {
        return choosePlacement(preferred, area, [&](RectEdge edge) { return frameForEdge(edge, area); });
    };
    if (!isWayland())
        return within(visible);
    // The compositor places the window where it likes, and may show nothing of a popup that leaves the screen: a
    // balloon reaches past its window only where it has no room beside its anchor inside.
    QRect window = visible;
    for (const QWindow* handle = view->window()->windowHandle(); handle; handle = handle->transientParent())
        window = handle->frameGeometry();
    const Placement inside = within(window);
    if (window.contains(inside.frame) && !inside.frame.intersects(anchor))
        return inside;
    // Past the window, the balloon is to fit on the screen where the compositor put the window, which it does not
    // tell: the room that a window in the middle of the screen has around it, where compositors mostly put a new
    // window, comes first, then any that the screen's size leaves.
    const QSize slack = (view->screen()->availableGeometry().size() - window.size()).expandedTo({0, 0});
    const QRect middle = window.adjusted(-slack.width() / 2, -slack.height() / 2, slack.width() - slack.width() / 2,
                                         slack.height() - slack.height() / 2);
    const Placement centred = within(middle);
    return middle.contains(centred.frame) && !centred.frame.intersects(anchor) ? centred : within(visible);
}

QRect visibleFrameForContent(const QWidget* content)
{
    const auto* balloon = qobject_cast<const FloatingWindow*>(content->window());
    return visibleFrameAround(balloon && balloon->anchor() ? balloon->anchor() : content);
}

FloatingWindow::FloatingWindow(QWidget* anchor, bool grabsInput)
    : QWidget(nullptr, windowFlagsFor(grabsInput || anchor->window()->windowType() == Qt::Popup))
    , m_anchor(anchor)
    , m_hasAlpha(desktopBlendsWindows())
    , m_isBlended(m_hasAlpha)
{
    setAttribute(Qt::WA_TranslucentBackground, m_hasAlpha);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The click that closes the window must not reach the anchor and open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_ShowWithoutActivating, !this->grabsInput());
    setLayoutDirection(anchor->layoutDirection());
    setScreen(anchor->screen());
    static const bool describedAsWindow = (QAccessible::installFactory(balloonAccessible), true);
    Q_UNUSED(describedAsWindow)
    setAccessibleName(accessibleNameOf(anchor));

    qApp->installEventFilter(this);
    // An X server tells of a compositor that comes or goes only through an extension, so the window asks. Without
    // one, it is cut to its outline; with one, a window that was made with alpha casts its shadow again.
    if (m_hasAlpha && x11Connection()) {
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, &FloatingWindow::followCompositor);
        watch->start(compositorCheckMilliseconds);
    }
    connect(anchor, &QObject::destroyed, this, [this] {
        m_anchor = nullptr;
        checkAnchorLater();
    });
}

void FloatingWindow::setVisible(bool visible)
{
    // The native window is made only now, in its place: a window manager may answer earlier moves out of turn.
    if (visible && m_anchor) {
        create();
        QWindow* parent = m_anchor->window()->windowHandle();
        windowHandle()->setTransientParent(grabsInput() && isWayland() ? parentForGrab(parent) : parent);
    }
    if (!visible)
        m_isSteppingAside = false;
    QWidget::setVisible(visible);
}

void FloatingWindow::borrow(QWidget* widget, QWidget* holder)
{
    m_loans.push_back(std::make_unique<Loan>(widget, holder));
}

bool FloatingWindow::holds(const QWidget* widget) const
{
    return widget && std::ranges::any_of(m_loans, [&](const auto& loan) { return loan->widget() == widget; });
}

void FloatingWindow::place(QWidget* balloon, const QRect& frame, const QRect& keepClear)
{
    QRect area = frame;
    if (m_isBlended && m_anchor) {
        area = ((frame + shadowMargins) & visibleFrameAround(m_anchor)) | frame;
        if (keepClear.bottom() < frame.top())
            area.setTop(std::max(area.top(), keepClear.bottom() + 1));
        else if (keepClear.top() > frame.bottom())
            area.setBottom(std::min(area.bottom(), keepClear.top() - 1));
        else if (keepClear.right() < frame.left())
            area.setLeft(std::max(area.left(), keepClear.right() + 1));
        else if (keepClear.left() > frame.right())
            area.setRight(std::min(area.right(), keepClear.left() - 1));
    }

    takeUnderneath(area);
    // Wayland fixes a popup's place when it is mapped.
    const bool remap = isWayland() && isVisible() && area.topLeft() != pos();
    if (remap)
        windowHandle()->hide();
    m_placedAt = area.topLeft();
    setGeometry(area);
    balloon->setGeometry(frame.translated(-area.topLeft()));
    if (remap)
        windowHandle()->setVisible(true);
}

void FloatingWindow::setOutline(const QWidget* balloon, const QPainterPath& outline)
{
    m_outline = outline.translated(balloon->pos());
    if (m_isBlended) {
        clearMask();
    } else {
        // Every pixel that the smooth outline touches shows, with a margin for the rounding with which Qt scales
        // a mask rectangle by rectangle: what the outline leaves of them is the picture of what lies beneath.
        QRegion touched(m_outline.toFillPolygon().toPolygon(), Qt::WindingFill);
        for (int step = 0; step < 2; ++step)
            touched += touched.translated(1, 0) + touched.translated(-1, 0) + touched.translated(0, 1)
                       + touched.translated(0, -1);
        setMask(touched);
    }
    update();
}

void FloatingWindow::takeUnderneath(const QRect& frame)
{
    if (m_isBlended || !x11Connection()) {
        m_underneath = {};
        return;
    }
    const QRect onScreen = frame.translated(-screen()->geometry().topLeft());
    QPixmap picture = screen()->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height());
    // Where the window shows now, the screen shows the window itself: there the picture taken before stands.
    if (isVisible() && !m_underneath.isNull()) {
        QPainter painter(&picture);
        painter.setClipRegion((mask().isEmpty() ? QRegion(rect()) : mask()).translated(pos() - frame.topLeft()));
        painter.drawPixmap(m_underneathAt - frame.topLeft(), m_underneath);
    }
    m_underneath = picture;
    m_underneathAt = frame.topLeft();
}

void FloatingWindow::followCompositor()
{
    const bool blended = desktopBlendsWindows();
    if (blended == m_isBlended)
        return;
    m_isBlended = blended;
    m_underneath = {};
    if (!blended)
        setWindowOpacity(1);
    // Without a compositor, the screen under the window shows the window's own pixels until it is no longer there:
    // it steps aside until the windows beneath have drawn themselves again, and then takes the picture of them.
    if (!blended && isVisible() && !m_isSteppingAside) {
        m_isSteppingAside = true;
        const bool wasActive = isActiveWindow();
        windowHandle()->hide();
        QTimer::singleShot(redrawMilliseconds, this, [this, wasActive] {
            if (!std::exchange(m_isSteppingAside, false))
                return;
            Q_EMIT blendingChanged();
            windowHandle()->setVisible(true);
            if (wasActive)
                activateWindow();
        });
        return;
    }
    Q_EMIT blendingChanged();
}

bool FloatingWindow::outlineContains(const QPoint& screenPosition) const
{
    return m_outline.contains(mapFromGlobal(screenPosition) + QPointF(0.5, 0.5));
}

void FloatingWindow::takeKeyboard(bool closesAtEscape)
{
    QWidget* first = focusWidget() ? nullptr : firstFocusable(this);
    if (!closesAtEscape && !first && !focusWidget())
        return;
    if (m_anchor && m_anchor->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        setAttribute(Qt::WA_KeyboardFocusChange);
    // Where nothing inside takes the focus, the window does, so that a reader hears it open.
    if (QWidget* focused = first ? first : focusWidget() ? nullptr : this)
        focused->setFocus(Qt::PopupFocusReason);
    if (grabsInput())
        return;
    if (isWayland())
        holdKeyboard();
    else
        activateWindow();
}

void FloatingWindow::holdKeyboard()
{
    keyboardHolders().removeAll(this);
    keyboardHolders().append(this);
    takeForActive(this);
}

void FloatingWindow::giveUpKeyboard()
{
    const bool wasActive = QApplication::activeWindow() == this;
    keyboardHolders().removeAll(this);
    if (isWayland() && wasActive)
        takeForActive(keyboardHolders().isEmpty() ? desktopsActiveWindow() : keyboardHolders().last().data());
}

void FloatingWindow::replayPress(const QPoint& screenPosition, Qt::MouseButton button)
{
    const QPoint position = mapFromGlobal(screenPosition);
    // A press that Qt did not deliver itself gives no focus, so it is given here as Qt would.
    for (QWidget* widget = childAt(position); widget && widget != this; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    QMouseEvent press(QEvent::MouseButtonPress, position, screenPosition, button,
                      QGuiApplication::mouseButtons() | button, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(windowHandle(), &press);
}

bool FloatingWindow::canFade() const
{
    return m_isBlended && x11Connection();
}

void FloatingWindow::fade(double from, double to, int milliseconds, std::function<void()> finished)
{
    delete m_fade;
    auto* animation = new QVariantAnimation(this);
    m_fade = animation;
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(std::max(milliseconds, 0));
    if (canFade()) {
        setWindowOpacity(from);
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& opacity) { setWindowOpacity(opacity.toDouble()); });
    }
    if (finished)
        connect(animation, &QVariantAnimation::finished, animation, std::move(finished), Qt::QueuedConnection);
    animation->start();
}

void FloatingWindow::retire(int fadeMilliseconds)
{
    blockSignals(true);
    qApp->removeEventFilter(this);
    giveUpKeyboard();
    if (isActiveWindow() && m_anchor && m_anchor->isVisible())
        m_anchor->window()->activateWindow();
    if (fadeMilliseconds > 0 && canFade() && isVisible() && m_anchor)
        leaveFadingPicture(fadeMilliseconds);
    for (QMenu* menu : findChildren<QMenu*>())
        menu->hide();
    hide();
    while (!m_loans.empty()) {
        const std::unique_ptr<Loan> last = std::move(m_loans.back());
        m_loans.pop_back();
    }
    // One of its own events may be what closes it.
    deleteLater();
}

void FloatingWindow::leaveFadingPicture(int milliseconds)
{
    auto* ghost = new FloatingWindow(m_anchor, false);
    ghost->setWindowFlags(Qt::ToolTip | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    ghost->m_picture = grab();
    ghost->setGeometry(geometry());
    ghost->fade(windowOpacity(), 0, milliseconds, [ghost] { ghost->deleteLater(); });
    ghost->show();
}

void FloatingWindow::checkAnchorLater()
{
    defer(this, [this] {
        if (!m_anchor || !m_anchor->isVisible() || m_anchor->window()->isMinimized())
            Q_EMIT anchorLost();
    });
}

bool FloatingWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close)
        Q_EMIT dismissed();
    // A window manager places a window that it manages where it likes when it maps it, which for one that does not
    // grab may be the screen's corner, away from its anchor: it goes back where it belongs.
    if (event->type() == QEvent::Move && !grabsInput() && !isWayland() && isVisible() && pos() != m_placedAt
        && m_picture.isNull())
        defer(this, [this] {
            if (isVisible() && pos() != m_placedAt)
                move(m_placedAt);
        });
    return QWidget::event(event);
}

bool FloatingWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto carriesAnchor = [&] {
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->isAncestorOf(m_anchor);
    };
    switch (event->type()) {
    case QEvent::Show: adoptPopUp(watched); return false;
    case QEvent::Hide:
        if (carriesAnchor())
            checkAnchorLater();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (carriesAnchor())
            defer(this, [this] { Q_EMIT anchorMoved(); });
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWindowType()) {
            followClickWithKeyboard(static_cast<QWindow*>(watched));
            // A second button changes nothing of where the first went down.
            if (const auto* mouse = static_cast<QMouseEvent*>(event); mouse->buttons() == mouse->button())
                m_hasPressInside = false;
        } else if (isInside(watched)) {
            m_hasPressInside = true;
        }
        return watched->isWindowType() && takeSecondButton(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (isPressedElsewhere(watched, event))
            return true;
        return watched->isWindowType() && takeSecondButton(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return isPressedElsewhere(watched, event);
    case QEvent::KeyRelease: return passOnKey(watched, event);
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (passOnKey(watched, event))
            return true;
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            followKeyboard(static_cast<QWidget*>(watched));
        // A pop-up that Qt opens inside this window, a combo box's list for one, may close at an Escape and
        // then let the same key go on to what is under it.
        if (const auto* key = static_cast<QKeyEvent*>(event); key->matches(QKeySequence::Cancel)) {
            if (watched->isWindowType() && event->type() == QEvent::KeyPress && key->timestamp() != 0)
                m_lastEscapeFromTheDesktop = key->timestamp();
            const QWidget* receiver = watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() : nullptr;
            if (receiver && receiver != this && receiver->windowType() == Qt::Popup)
                m_escapeOfAnotherPopUp = timeOf(*key);
        }
        return false;
    default: return false;
    }
}

// Qt shows focus once the user moves it with the keyboard, and a window that takes the focus when it opens is no
// such move: a key pressed inside says that the user works with the keyboard, as does the one that opened it.
void FloatingWindow::followKeyboard(const QWidget* receiver)
{
    if (receiver->window() != this || testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Everything that shows the focus, as a control may draw it on a child of its own, as a view does on its viewport.
    if (QWidget* focused = focusWidget()) {
        focused->update();
        for (QWidget* child : focused->findChildren<QWidget*>())
            child->update();
    }
}

// Under Wayland the keys go to the anchor's window, which has the keyboard, also while this window has taken it.
bool FloatingWindow::passOnKey(QObject* watched, QEvent* event)
{
    if (keyboardHolders().isEmpty() || keyboardHolders().last() != this || !watched->isWindowType()
        || watched == windowHandle() || watched != QGuiApplication::focusWindow() || QApplication::activePopupWidget())
        return false;
    QCoreApplication::sendEvent(windowHandle(), event);
    return true;
}

// Under Wayland a click inside gives this window the keyboard again, and one in a window that is no popup takes
// it away, as a desktop does with windows that can have it.
void FloatingWindow::followClickWithKeyboard(const QWindow* clicked)
{
    if (!isWayland() || grabsInput())
        return;
    if (clicked == windowHandle())
        holdKeyboard();
    else if (clicked->type() != Qt::Popup && clicked->type() != Qt::ToolTip)
        giveUpKeyboard();
}

// A menu or a combo box's list that opens from this window's content would open on it.
void FloatingWindow::adoptPopUp(QObject* watched)
{
    if (!isWayland() || grabsInput() || !watched->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(watched);
    QWindow* handle = widget->isWindow() && widget->windowType() == Qt::Popup ? widget->windowHandle() : nullptr;
    if (handle && handle->transientParent() == windowHandle())
        handle->setTransientParent(parentForGrab(windowHandle()));
}

bool FloatingWindow::isInside(const QObject* watched) const
{
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == this;
}

// A control here acts only on a release that follows its own press. The press that opened the window, or one in
// another window, goes on where the pointer lies, which may be inside by now: its drag and its release reach
// nothing here. A quick click delivers the press and the release together, so the release of the opening press
// comes once the window shows, through whichever window Qt routes it: so they are held back from the widgets here,
// whereas a window here may pass a release on to a pop-up of Qt's that had the press.
bool FloatingWindow::isPressedElsewhere(const QObject* watched, const QEvent* event) const
{
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (m_hasPressInside || (event->type() == QEvent::MouseMove && !mouse->buttons()))
        return false;
    return isInside(watched);
}

// In a popup, Qt forgets the widget that is being dragged when another button goes down, and that widget would
// never get its release. So such a button is kept from Qt.
bool FloatingWindow::takeSecondButton(const QMouseEvent& event)
{
    const bool isSecond = event.button() != Qt::LeftButton && event.buttons().testFlag(Qt::LeftButton);
    if (!isSecond || QApplication::activePopupWidget() != this)
        return false;
    if (const QPoint position = event.globalPosition().toPoint(); event.isBeginEvent() && !outlineContains(position))
        Q_EMIT pressedOutside(position, event.button());
    return true;
}

// While assistive technology listens for keys, Qt holds each key press back until the listener lets it go, then
// delivers a copy without the time of the press: the copy is that of the last press that the desktop sent.
quint64 FloatingWindow::timeOf(const QKeyEvent& key) const
{
    return key.timestamp() != 0 ? key.timestamp() : m_lastEscapeFromTheDesktop;
}

void FloatingWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel) && timeOf(*event) != m_escapeOfAnotherPopUp)
        Q_EMIT escapePressed();
    else
        event->ignore();
}

void FloatingWindow::mousePressEvent(QMouseEvent* event)
{
    if (const QPoint position = event->globalPosition().toPoint(); !outlineContains(position))
        Q_EMIT pressedOutside(position, event->button());
}

// Qt gives the one move with which a drag leaves a popup to the popup, so a quick flick would be lost.
// Sent again, it reaches the widget that is being dragged.
void FloatingWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF position = mapFromGlobal(event->globalPosition());
    const bool isAnothers = event->buttons() && event->position().toPoint() != position.toPoint();
    if (!isAnothers || !grabsInput() || !isVisible() || std::exchange(m_isResending, true))
        return event->ignore();

    QMouseEvent again(event->type(), position, event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(windowHandle(), &again);
    m_isResending = false;
}

void FloatingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    else if (m_isBlended)
        drawShadow(painter, m_outline, {Color::gray(0, 0.3), 10, {0, -3}});
    else if (!m_underneath.isNull())
        painter.drawPixmap(m_underneathAt - pos(), m_underneath);
}

} // namespace vmk
