/*
 * Implements a sleep as a self-deleting object that lives in its owner's thread and holds the
 * promise behind the returned future. A timer wakes it, and it waits again until the steady clock
 * says that the whole length has passed. Holding the promise means that the sleep is still
 * pending: end() gives it up and finishes it, while the destructor cancels one that is left.
 */
#include <VelmoraKit/components/Sleep.h>

#include <QBasicTimer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>

using namespace std::chrono;

namespace vmk {

namespace {

// Cut to whole milliseconds, so a length clamped to it still fits when converted back to
// nanoseconds.
constexpr auto longestSleep = duration_cast<milliseconds>(nanoseconds::max());
// A timer's interval is an int, so a long sleep is taken in stretches.
constexpr milliseconds longestStretch = 24h;

class Sleep : public QObject {
public:
    static QFuture<void> start(nanoseconds length, QObject* owner)
    {
        if (!owner && !(owner = QCoreApplication::instance()))
            return {};
        auto* sleep = new Sleep(length);
        // Taken before the move, since afterwards the owner's thread may end and delete the sleep
        // at any moment.
        QFuture<void> future = sleep->m_promise->future();
        sleep->moveToThread(owner->thread());
        // Runs at once in the owner's own thread and is queued from another, as the parent and the
        // timer must be set in the thread where the object lives.
        QMetaObject::invokeMethod(sleep, [sleep, owner = QPointer(owner)] { sleep->attach(owner); });
        return future;
    }

    ~Sleep() override
    {
        if (m_promise) {
            m_promise->future().cancel();
            m_promise->finish();
        }
    }

protected:
    void timerEvent(QTimerEvent*) override
    {
        // A sleep of 30 hours wakes after 24 and waits for the other 6.
        if (remaining() > 0ns)
            return wait();
        end();
    }

private:
    explicit Sleep(nanoseconds length)
        : m_length(length)
    {
        m_promise->start();
    }

    void attach(QObject* owner)
    {
        if (!owner)
            return deleteLater();
        setParent(owner);
        auto* watcher = new QFutureWatcher<void>(this);
        connect(watcher, &QFutureWatcher<void>::canceled, this, &Sleep::end, Qt::QueuedConnection);
        watcher->setFuture(m_promise->future());
        wait();
    }

    nanoseconds remaining() const { return m_length - (steady_clock::now() - m_start); }

    void wait()
    {
        // Rounding up makes 0.3 ms left a wait of 1 ms, not a run of timers of 0.
        const milliseconds stretch = std::clamp(ceil<milliseconds>(remaining()), 0ms, longestStretch);
        m_timer.start(int(stretch.count()), Qt::PreciseTimer, this);
    }

    void end()
    {
        m_timer.stop();
        deleteLater();
        // A continuation may destroy the owner, and this object with it.
        if (const auto promise = std::move(m_promise))
            promise->finish();
    }

    const nanoseconds m_length;
    const steady_clock::time_point m_start = steady_clock::now();
    std::unique_ptr<QPromise<void>> m_promise = std::make_unique<QPromise<void>>();
    QBasicTimer m_timer;
};

} // namespace

QFuture<void> sleepMilliseconds(qint64 count, QObject* owner)
{
    return Sleep::start(std::clamp(milliseconds(count), 0ms, longestSleep), owner);
}

QFuture<void> sleepSeconds(double count, QObject* owner)
{
    const duration<double> length(count > 0 ? count : 0);
    // Compared as floating point first, because converting a value too large for the integer type
    // is undefined.
    return Sleep::start(length < longestSleep ? duration_cast<nanoseconds>(length) : longestSleep, owner);
}

} // namespace vmk
