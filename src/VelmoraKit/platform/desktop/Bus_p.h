#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include <chrono>
#include <functional>

/// Calls on the session bus that never wait for D-Bus's default time-out. A call that fails, for
/// want of a bus or a service too, is answered with an error message.
namespace vmk::bus {

/// One interface of one object of one service.
struct Endpoint {
    QString service;
    QString path;
    QString interface;

    QDBusMessage method(const QString& name, const QVariantList& arguments = {}) const;
    /// The call that reads one of the interface's properties.
    QDBusMessage property(const QString& name) const;
    QDBusMessage setProperty(const QString& name, const QVariant& value) const;
    /// `slot` is given as SLOT(...), which is all that QtDBus takes.
    bool connect(const QString& signal, QObject* receiver, const char* slot) const;
};

/// The desktop portal's interface "org.freedesktop.portal." + `name`.
Endpoint portal(const QString& name);

/// The bus itself, which knows the names on it.
Endpoint daemon();

/// Long enough for the bus to start a service.
constexpr std::chrono::milliseconds shortWait{2000};

/// Waits for the answer.
QDBusMessage call(const QDBusMessage& message, std::chrono::milliseconds timeout = shortWait);

/// Hands the answer to `handler` later, unless `receiver` is gone by then.
void callAsync(const QDBusMessage& message, QObject* receiver, std::function<void(const QDBusMessage&)> handler);

inline bool succeeded(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

/// The value inside any number of D-Bus variants.
QVariant unwrapped(QVariant value);

} // namespace vmk::bus
