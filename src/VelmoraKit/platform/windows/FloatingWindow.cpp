#include <VelmoraKit/platform/windows/FloatingWindow_p.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QVariantAnimation>
#include <QWindow>

#include <xcb/xcb.h>

namespace vmk {

namespace {

constexpr QMargins shadowMargins(14, 12, 14, 18);

bool isWayland()
{
    return QGuiApplication::platformName().startsWith("wayland");
}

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

    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const QScopedPointer<xcb_intern_atom_reply_t, QScopedPointerPodDeleter> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr));
    if (!atom)
        return false;
    const QScopedPointer<xcb_get_selection_owner_reply_t, QScopedPointerPodDeleter> selection(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return selection && selection->owner != XCB_NONE;
}

Qt::WindowFlags windowFlagsFor(bool grabsInput)
{
    // Wayland lets a program place no window but a popup, and a tooltip is its popup without a grab.
    const Qt::WindowType type = grabsInput ? Qt::Popup : isWayland() ? Qt::ToolTip : Qt::Tool;
    return type | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
}

} // namespace

FloatingWindow::FloatingWindow(QWidget* anchor, bool grabsInput)
    : QWidget(nullptr, windowFlagsFor(grabsInput))
    , m_anchor(anchor)
    , m_isBlended(desktopBlendsWindows())
{
    setAttribute(Qt::WA_TranslucentBackground, m_isBlended);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The click that closes the window must not reach the anchor and open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_ShowWithoutActivating, !grabsInput);
    setLayoutDirection(anchor->layoutDirection());
    setScreen(anchor->screen());
    create();
    windowHandle()->setTransientParent(anchor->window()->windowHandle());

    for (QWidget* widget = anchor; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        widget->installEventFilter(this);
    connect(anchor, &QObject::destroyed, this, [this] {
        m_anchor = nullptr;
        checkAnchorLater();
    });
}

QRect FloatingWindow::visibleFrame() const
{
    const QScreen* under =
        m_anchor ? QGuiApplication::screenAt(m_anchor->mapToGlobal(m_anchor->rect().center())) : nullptr;
    return (under && !isWayland() ? under : screen())->availableGeometry();
}

void FloatingWindow::borrow(QWidget* widget, QWidget* holder)
{
    m_loans.push_back(std::make_unique<Loan>(widget, holder));
}

bool FloatingWindow::holds(const QWidget* widget) const
{
    return widget && std::ranges::any_of(m_loans, [&](const auto& loan) { return loan->widget() == widget; });
}

void FloatingWindow::place(QWidget* balloon, const QRect& frame, const QPainterPath& outline, const QRect& keepClear)
{
    QRect area = frame;
    if (m_isBlended) {
        area = ((frame + shadowMargins) & visibleFrame()) | frame;
        if (keepClear.bottom() < frame.top())
            area.setTop(std::max(area.top(), keepClear.bottom() + 1));
        else if (keepClear.top() > frame.bottom())
            area.setBottom(std::min(area.bottom(), keepClear.top() - 1));
        else if (keepClear.right() < frame.left())
            area.setLeft(std::max(area.left(), keepClear.right() + 1));
        else if (keepClear.left() > frame.right())
            area.setRight(std::min(area.right(), keepClear.left() - 1));
    }

    // Wayland fixes a popup's place when it is mapped.
    const bool remap = isWayland() && isVisible() && area.topLeft() != pos();
    if (remap)
        windowHandle()->hide();
    setFixedSize(area.size());
    move(area.topLeft());
    balloon->setGeometry(frame.translated(-area.topLeft()));
    m_outline = outline.translated(balloon->pos());
    if (!m_isBlended)
        setMask(QRegion(m_outline.toFillPolygon().toPolygon(), Qt::WindingFill));
    if (remap)
        windowHandle()->setVisible(true);
    update();
}

bool FloatingWindow::outlineContains(const QPoint& screenPosition) const
{
    return m_outline.contains(mapFromGlobal(screenPosition) + QPointF(0.5, 0.5));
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
    return QWidget::event(event);
}

bool FloatingWindow::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        checkAnchorLater();
    else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        defer(this, [this] { Q_EMIT anchorMoved(); });
    return false;
}

void FloatingWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        Q_EMIT dismissed();
    else
        event->ignore();
}

void FloatingWindow::mousePressEvent(QMouseEvent* event)
{
    if (const QPoint position = event->globalPosition().toPoint(); !outlineContains(position))
        Q_EMIT pressedOutside(position);
}

void FloatingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    else if (m_isBlended)
        drawShadow(painter, m_outline, {Color::gray(0, 0.3), 10, {0, -3}});
}

} // namespace vmk
