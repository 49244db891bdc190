#include <VelmoraKit/web/VMKWebView_p.h>

#include <QChildEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QQuickWindow>
#include <QWheelEvent>

namespace vmk {

VMKWebView::VMKWebView(QWidget* parent)
    : QWebEngineView(parent)
{
    // Where the desktop offers OpenGL and Qt Quick does not draw in software, the page draws with OpenGL, through
    // a child that the engine makes only once the page first shows. Qt makes a window that gains its first such
    // child after it was shown anew: a Wayland compositor then places it anew or leaves it black, and Qt 6.4 can
    // crash as it takes the old one down. With an OpenGL child from the start, a window that holds the view when
    // it first shows draws with OpenGL from then on.
    const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (shared && shared->isValid() && QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        (new QOpenGLWidget(this))->hide();
}

// Input goes to a child widget, which the engine replaces when it moves the page to another process.
void VMKWebView::childEvent(QChildEvent* event)
{
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

// The engine tells nobody of a wheel that it did not need, so we leave the page one that it cannot use.
bool VMKWebView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel
        || (isMouseWheelScrollingEnabled && pageCanScroll(static_cast<QWheelEvent*>(event)->angleDelta())))
        return QWebEngineView::eventFilter(watched, event);
    // Filtered but not accepted, the event goes on to the parents.
    event->ignore();
    return true;
}

bool VMKWebView::pageCanScroll(QPoint angleDelta) const
{
    // A gesture's beginning and end move nothing.
    if (angleDelta.isNull())
        return true;
    // In the page's own pixels, which a zoom makes larger.
    constexpr double slack = 0.5;
    const QPointF position = page()->scrollPosition();
    const QSizeF extent = page()->contentsSize() - QSizeF(size()) / page()->zoomFactor();
    const auto canGo = [&](int delta, double at, double end) {
        return delta > 0 ? at > slack : delta < 0 && at < end - slack;
    };
    return canGo(angleDelta.y(), position.y(), extent.height()) || canGo(angleDelta.x(), position.x(), extent.width());
}

} // namespace vmk
