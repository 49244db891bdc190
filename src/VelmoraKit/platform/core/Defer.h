#pragma once

#include <QObject>

namespace vmk {

/// Runs `action` in a later turn of the event loop of `receiver`'s thread, unless `receiver` is gone by then.
template <class Action>
void defer(QObject* receiver, Action action)
{
    QMetaObject::invokeMethod(receiver, std::move(action), Qt::QueuedConnection);
}

} // namespace vmk
