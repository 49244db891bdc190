/*
 * Hands work between threads: inBackground() queues it on a pool of its own, and onMainThread()
 * defers an action on the application object.
 */
#include <VelmoraKit/platform/core/Tasks.h>

#include <VelmoraKit/platform/core/Defer.h>

#include <QCoreApplication>
#include <QThreadPool>

namespace vmk {

namespace {

constexpr int mostBackgroundThreads = 64;

QThreadPool& backgroundPool()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(mostBackgroundThreads);
        // Runs when the application object is destroyed, which thus waits for work still queued or
        // running.
        qAddPostRoutine([] { backgroundPool().waitForDone(); });
        return made;
    }();
    return *pool;
}

} // namespace

bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

void onMainThread(std::function<void()> action)
{
    // Without an application object the action is dropped.
    if (QCoreApplication* application = QCoreApplication::instance())
        defer(application, std::move(action));
}

void inBackground(std::function<void()> work)
{
    backgroundPool().start(std::move(work));
}

} // namespace vmk
