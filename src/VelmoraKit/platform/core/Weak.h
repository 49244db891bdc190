#pragma once

#include <VelmoraKit/Export.h>

#include <QObject>

#include <functional>
#include <memory>

namespace vmk {

/// The base of every delegate and observer protocol: it lets a Weak<T> notice the object's end.
class VMK_EXPORT WeakTarget {
public:
    WeakTarget() = default;
    /// A copy is another object: references to the original do not follow it.
    WeakTarget(const WeakTarget&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it keeps its own lifetime, so there is nothing to copy.
    WeakTarget& operator=(const WeakTarget&) { return *this; }
    virtual ~WeakTarget() = default;

    /// Calls `handler` at this object's end, when references to it are already null, if `receiver` still lives.
    QMetaObject::Connection whenDestroyed(QObject* receiver, std::function<void()> handler)
    {
        if (!m_lifetime)
            m_lifetime = std::make_unique<QObject>();
        return QObject::connect(m_lifetime.get(), &QObject::destroyed, receiver, std::move(handler));
    }

private:
    template <class>
    friend class Weak;
    std::unique_ptr<QObject> m_lifetime;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// A pointer that turns null when its WeakTarget is destroyed; QPointer for what is not a QObject.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target)
        : m_target(target)
    {
        if (target)
            m_alive = static_cast<const WeakTarget*>(target)->m_alive;
    }

    T* get() const { return m_alive.expired() ? nullptr : m_target; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<bool> m_alive;
};

} // namespace vmk
