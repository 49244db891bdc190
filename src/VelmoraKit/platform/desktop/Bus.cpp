/*
 * Builds D-Bus messages from an address of service, path and interface, and sends them over the
 * session bus, either blocking or with a handler. Building a message sends nothing; it goes out
 * once passed to one of the two call functions. Failures come back as error messages, so callers
 * test the reply before reading its arguments.
 */
#include <VelmoraKit/platform/desktop/Bus_p.h>

#include <VelmoraKit/platform/core/Defer.h>

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace vmk::bus {

constexpr char propertiesInterface[] = "org.freedesktop.DBus.Properties";

QDBusMessage Endpoint::method(const QString& name, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, name);
    message.setArguments(arguments);
    return message;
}

QDBusMessage Endpoint::property(const QString& name) const
{
    // The call goes to the same object, but on the properties interface, with the endpoint's own
    // interface as first argument. The value comes back wrapped in a variant, which `unwrapped`
    // takes off.
    return Endpoint{service, path, propertiesInterface}.method("Get", {interface, name});
}

QDBusMessage Endpoint::setProperty(const QString& name, const QVariant& value) const
{
    // "Set" takes a variant as its third argument; without the QDBusVariant a bool would be sent
    // as a plain bool and not match.
    return Endpoint{service, path, propertiesInterface}.method(
        "Set", {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

bool Endpoint::connect(const QString& signal, QObject* receiver, const char* slot) const
{
    // QtDBus finds a slot's argument types by name, and has not always registered this one by then.
    qRegisterMetaType<QDBusVariant>();
    return QDBusConnection::sessionBus().connect(service, path, interface, signal, receiver, slot);
}

Endpoint portal(const QString& name)
{
    return {"org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal." + name};
}

Endpoint daemon()
{
    return {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"};
}

QDBusMessage call(const QDBusMessage& message, std::chrono::milliseconds timeout)
{
    // Blocks without running the event loop, so the calling thread stands still until the answer
    // or the time-out.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, int(timeout.count()));
}

void callAsync(const QDBusMessage& message, QObject* receiver, std::function<void(const QDBusMessage&)> handler)
{
    const QDBusConnection connection = QDBusConnection::sessionBus();
    // Without a bus Qt makes a pending call that never finishes.
    if (!connection.isConnected())
        return defer(receiver,
                     [handler] { handler(QDBusMessage::createError(QDBusError::Disconnected, "No session bus")); });

    // As a child of the receiver the watcher dies with it, and the handler is then not called.
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(message), receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver, [watcher, handler] {
        // The watcher is still emitting here, so it may only be deleted later; its reply stays
        // readable until then.
        watcher->deleteLater();
        handler(watcher->reply());
    });
}

QVariant unwrapped(QVariant value)
{
    // A variant holding a variant holding true takes two passes; a value that is not wrapped, or
    // an invalid one, comes back unchanged.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace vmk::bus
