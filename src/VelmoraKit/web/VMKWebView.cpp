#include <VelmoraKit/web/VMKWebView_p.h>

#include <QChildEvent>

namespace vmk {

// Input goes to a child widget, which the engine replaces when it moves the page to another process.
void VMKWebView::childEvent(QChildEvent* event)
{
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

bool VMKWebView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || isMouseWheelScrollingEnabled)
        return QWebEngineView::eventFilter(watched, event);
    // Filtered but not accepted, the event goes on to the parents.
    event->ignore();
    return true;
}

} // namespace vmk
