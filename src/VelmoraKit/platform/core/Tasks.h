#pragma once

#include <VelmoraKit/Export.h>

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>

namespace vmk {

VMK_EXPORT bool isMainThread();

/// Runs `action` in a later turn of the main event loop. It may be called on any thread.
VMK_EXPORT void onMainThread(std::function<void()> action);

/// Runs `work` on a thread that may block: these are not the few of Qt's global pool, which the host needs.
/// The application waits for such work before it ends.
VMK_EXPORT void inBackground(std::function<void()> work);

/// The same for work that has a result.
template <class Work>
auto backgroundResult(Work work)
{
    const auto promise = std::make_shared<QPromise<std::invoke_result_t<Work>>>();
    promise->start();
    inBackground([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
    return promise->future();
}

/// A future whose one result is there already. Unlike Qt's own, it takes a list as one result too.
template <class T>
QFuture<T> finishedFuture(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

} // namespace vmk
