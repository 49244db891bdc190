#pragma once

#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>

#include <coroutine>

namespace vmk {

/// Lets a member function of a QObject that returns a QFuture be a coroutine that awaits other futures.
///
/// It goes on in the object's event loop. When the object is destroyed or an awaited future is cancelled,
/// the coroutine ends where it waits, and its own future is cancelled.
template <class T>
class FlowPromiseBase {
public:
    // GCC 12 hands the object over as an rvalue. A promise is made in place and never copied or moved, so this
    // hides no constructor that is used.
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
    explicit FlowPromiseBase(auto&& owner)
        : m_owner(&owner)
    {
        m_promise.start();
    }

    QFuture<T> get_return_object() { return m_promise.future(); }
    std::suspend_never initial_suspend() { return {}; }
    std::suspend_never final_suspend() noexcept
    {
        m_promise.finish();
        return {};
    }
    void unhandled_exception() { m_promise.setException(std::current_exception()); }

    template <class Result>
    struct Awaiter {
        QFuture<Result> future;
        QPointer<QObject> owner;

        bool await_ready() const { return false; }

        void await_suspend(std::coroutine_handle<> coroutine)
        {
            if (!owner)
                return coroutine.destroy();
            auto* watcher = new QFutureWatcher<Result>(owner);
            const auto abandoning =
                QObject::connect(watcher, &QObject::destroyed, [coroutine] { coroutine.destroy(); });
            QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, abandoning, coroutine] {
                watcher->deleteLater();
                if (!hasResult(watcher->future()))
                    return;
                QObject::disconnect(abandoning);
                coroutine.resume();
            });
            watcher->setFuture(future);
        }

        Result await_resume() const
        {
            if constexpr (!std::is_void_v<Result>)
                return future.result();
        }

        static bool hasResult(const QFuture<Result>& finished)
        {
            return !finished.isCanceled() && (std::is_void_v<Result> || finished.resultCount() > 0);
        }
    };

    template <class Result>
    Awaiter<Result> await_transform(QFuture<Result> future)
    {
        return {future, m_owner};
    }

protected:
    QPromise<T> m_promise;

private:
    QPointer<QObject> m_owner;
};

template <class T>
struct FlowPromise : FlowPromiseBase<T> {
    using FlowPromiseBase<T>::FlowPromiseBase;
    void return_value(T value) { this->m_promise.addResult(std::move(value)); }
};

template <>
struct FlowPromise<void> : FlowPromiseBase<void> {
    using FlowPromiseBase::FlowPromiseBase;
    void return_void() {}
};

} // namespace vmk

template <class T, std::derived_from<QObject> Owner>
struct std::coroutine_traits<QFuture<T>, Owner&> {
    using promise_type = vmk::FlowPromise<T>;
};
