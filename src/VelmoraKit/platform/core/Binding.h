#pragma once

#include <VelmoraKit/platform/core/ObservableValue.h>

#include <QPointer>

#include <functional>
#include <memory>

namespace vmk {

/// Two-way access to a value that lives elsewhere: read it, write it, hear of its changes.
///
///     ObservableValue<int> page;
///     Binding<int> a = page;
///     Binding<bool> b(checkBox, &QCheckBox::isChecked, &QCheckBox::setChecked, &QCheckBox::toggled);
///
/// Copies refer to the same value. A binding may outlive its source: it then reads as the last value
/// that it saw, and writing does nothing. Reading, writing and its handlers may destroy the binding.
template <class T>
class Binding {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    /// Arranges for the function to be called at each change, for as long as the receiver lives.
    using Subscriber = std::function<QMetaObject::Connection(QObject* receiver, std::function<void()>)>;

    /// A value of its own, starting as T().
    Binding()
        : Binding(state(T()))
    {
    }

    Binding(Getter get, Setter set, Subscriber subscribe = {})
        : m_access(std::make_shared<Access>(Access{std::move(get), std::move(set), std::move(subscribe)}))
    {
    }

    /// A property of a QObject, named by its getter, its setter and its change signal.
    template <class Source, class Get, class Set, class Signal>
    Binding(Source* object, Get get, Set set, Signal changed)
    {
        const QPointer<Source> source(object);
        const auto last = std::make_shared<T>(object ? T(std::invoke(get, object)) : T());
        *this = Binding([=] { return source ? *last = std::invoke(get, source.data()) : *last; },
                        [=](const T& value) {
                            if (source)
                                std::invoke(set, source.data(), value);
                        },
                        [=](QObject* receiver, std::function<void()> notify) {
                            return source ? QObject::connect(source.data(), changed, receiver, std::move(notify))
                                          : QMetaObject::Connection();
                        });
    }

    Binding(ObservableValue<T>& box)
        : Binding(&box, &ObservableValue<T>::value, &ObservableValue<T>::setValue, &ObservableValueBase::valueChanged)
    {
    }

    /// A value that lives as long as any copy of the binding.
    static Binding state(T initial)
    {
        const auto box = std::make_shared<ObservableValue<T>>(std::move(initial));
        return Binding([box] { return box->value(); }, [box](const T& value) { box->setValue(value); },
                       Binding(*box).m_access->subscribe);
    }

    /// A value that ignores what is written to it.
    static Binding constant(T value)
    {
        return Binding([value] { return value; }, [](const T&) {});
    }

    T get() const { return std::shared_ptr(m_access)->get(); }
    void set(const T& value) const { std::shared_ptr(m_access)->set(value); }

    /// Calls `handler` with the new value at each change, until `receiver` or the source is destroyed.
    QMetaObject::Connection subscribe(QObject* receiver, std::function<void(const T&)> handler) const
    {
        if (!m_access->subscribe)
            return {};
        return m_access->subscribe(receiver, [self = *this, handler = std::move(handler)] { handler(self.get()); });
    }

    /// The same value seen as a U: `read` turns a T into a U, `write` a U back into a T.
    template <class U, class Read, class Write>
    Binding<U> map(Read read, Write write) const
    {
        return Binding<U>([self = *this, read] { return U(read(self.get())); },
                          [self = *this, write](const U& value) { self.set(write(value)); }, m_access->subscribe);
    }

private:
    struct Access {
        Getter get;
        Setter set;
        Subscriber subscribe;
    };
    std::shared_ptr<const Access> m_access;
};

} // namespace vmk
