#pragma once

#include <QObject>

#include <optional>

namespace vmk {

/// Runs `action` in a later turn of the event loop of `receiver`'s thread, unless `receiver` is gone by then.
/// Once run, the action and what it holds end on that thread, whichever thread queued it.
template <class Action>
void defer(QObject* receiver, Action action)
{
    // Qt lets go of a queued functor on the thread that queued it whenever the receiver's thread has run it first,
    // so the action leaves the functor when it runs and ends here.
    QMetaObject::invokeMethod(
        receiver,
        [kept = std::optional<Action>(std::move(action))]() mutable {
            Action run = std::move(*kept);
            kept.reset();
            run();
        },
        Qt::QueuedConnection);
}

} // namespace vmk
