/*
 * Follows a widget's show and resize events through event filters that are its children and so end
 * with it.
 */
#include <VelmoraKit/components/ViewModifiers.h>

#include <QEvent>

namespace vmk {

namespace {

class EventObserver : public QObject {
public:
    EventObserver(QWidget* view, std::function<void(const QEvent&)> handler)
        : QObject(view)
        , m_handler(std::move(handler))
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        m_handler(*event);
        // False lets the event go on to the widget; the handler only watches.
        return false;
    }

private:
    const std::function<void(const QEvent&)> m_handler;
};

} // namespace

void onAppear(QWidget* view, std::function<void()> handler)
{
    new EventObserver(view, [handler](const QEvent& event) {
        // A window that comes back from being minimised is shown spontaneously; it never went away.
        if (event.type() == QEvent::Show && !event.spontaneous())
            handler();
    });
    // A widget already showing gets no Show event for it, so the handler is called by hand.
    if (view->isVisible())
        handler();
}

void vmkUpdateSize(QWidget* view, Binding<QSizeF> size)
{
    // The size is read when the deferred call runs, so after several resizes in one turn the first
    // call writes the final size and the others find it unchanged.
    const auto report = [view, size] {
        defer(view, [view, size] {
            if (size.get() != QSizeF(view->size()))
                size.set(view->size());
        });
    };
    onAppear(view, report);
    new EventObserver(view, [report](const QEvent& event) {
        if (event.type() == QEvent::Resize)
            report();
    });
}

} // namespace vmk
