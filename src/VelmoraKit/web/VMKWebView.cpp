#include <VelmoraKit/web/VMKWebView_p.h>

#include <QChildEvent>
#include <QWheelEvent>

namespace vmk {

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
