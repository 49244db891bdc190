#pragma once

#include <VelmoraKit/Export.h>

#include <QFuture>

namespace vmk {

/// A future that finishes once the time has passed. No thread waits for it; it may be asked for on any.
///
///     sleepMilliseconds(100, this).then([this] { poll(); });
///
/// It finishes, and runs such a continuation, in the event loop of `owner`, which is the application unless
/// given. Cancelling the future or destroying the owner ends it early, as cancelled.
/// A negative time, or one that is not a number, is 0; the longest is some 292 years.
VMK_EXPORT QFuture<void> sleepMilliseconds(qint64 milliseconds, QObject* owner = nullptr);
VMK_EXPORT QFuture<void> sleepSeconds(double seconds, QObject* owner = nullptr);

} // namespace vmk
