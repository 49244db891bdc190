/*
 * Shows notifications through the desktop's notification service on the session bus and remembers
 * the delivered ones by the number that the service gave them. add() subscribes to the service's
 * signals, sends the notification and records it when the reply brings its number. Clicks and
 * closings are then matched by that number, while callers remove notifications by their own
 * identifier.
 */
#include <VelmoraKit/platform/desktop/UserNotificationCenter.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/Bus_p.h>
#include <VelmoraKit/platform/desktop/Service.h>

#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

using namespace std::chrono_literals;

namespace vmk {

namespace {

bus::Endpoint service()
{
    return {"org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications"};
}

// A service may ignore the expiry, or keep what has expired in a list, so we remove our notifications ourselves.
// The expiry is for a process that ends before it can.
int expiryMilliseconds(std::chrono::seconds removeAfter)
{
    constexpr int never = 0;
    constexpr std::chrono::milliseconds grace = 10s;
    // Five seconds become 15000 ms, so our own removal normally comes first. Zero or less asks for
    // a notification that does not expire.
    return removeAfter > 0s ? int((removeAfter + grace).count()) : never;
}

// Not one that crashed, hangs, or could not be started: the bus names those errors otherwise.
bool hasNoService(const QDBusMessage& reply)
{
    // These errors make requestAuthorization() answer Denied; the others make it answer Failed.
    const QDBusError::ErrorType error = QDBusError(reply).type();
    return error == QDBusError::ServiceUnknown || error == QDBusError::Disconnected
           || error == QDBusError::AccessDenied;
}

class DesktopNotificationCenter : public UserNotificationCenter {
    Q_OBJECT

public:
    void requestAuthorization(AuthorizationHandler handler) override
    {
        bus::callAsync(service().method("GetCapabilities"), this, [this, handler](const QDBusMessage& reply) {
            if (bus::succeeded(reply)) {
                m_bodyIsMarkup = reply.arguments().value(0).toStringList().contains("body-markup");
                return handler(Authorization::Granted, {});
            }
            handler(hasNoService(reply) ? Authorization::Denied : Authorization::Failed, reply.errorMessage());
        });
    }

    void add(const UserNotification& notification) override
    {
        // Comes before the call is sent, so that the signals about this notification find their
        // slots connected.
        listen();
        //: The action of a click on a notification, which few desktops show by name
        QStringList actions{defaultActionIdentifier, VMKit::tr("Open")};
        // The service expects a flat list in which identifiers and labels alternate, so each
        // action adds two entries, after the pair of the default action.
        for (const UserNotificationAction& action : notificationCategories().value(notification.categoryIdentifier))
            actions << action.identifier << action.title;
        QVariantMap hints;
        if (!QGuiApplication::desktopFileName().isEmpty())
            hints.insert("desktop-entry", QGuiApplication::desktopFileName());

        constexpr uint replacesNone = 0;
        const QDBusMessage call = service().method(
            "Notify", {QGuiApplication::applicationDisplayName(), replacesNone, QGuiApplication::windowIcon().name(),
                       notification.title, m_bodyIsMarkup ? notification.body.toHtmlEscaped() : notification.body,
                       actions, hints, expiryMilliseconds(notification.removeAfter)});
        // The number is known only from the reply. A notification that the service refused is
        // therefore never listed as delivered, and the time until removal runs from the reply, not
        // from the call.
        bus::callAsync(call, this, [this, notification](const QDBusMessage& reply) {
            if (!bus::succeeded(reply))
                return;
            m_delivered.insert(reply.arguments().value(0).toUInt(), notification);
            if (notification.removeAfter > 0s) {
                QTimer::singleShot(notification.removeAfter, Qt::PreciseTimer, this,
                                   [this, name = notification.identifier] { removeDeliveredNotifications({name}); });
            }
        });
    }

    QList<UserNotification> deliveredNotifications() const override { return m_delivered.values(); }

    void removeDeliveredNotifications(const QStringList& identifiers) override
    {
        // keys() returns a copy, which allows removing entries inside the loop. The search goes on
        // after a match, as several notifications may have the same identifier.
        for (const uint id : m_delivered.keys()) {
            if (identifiers.contains(m_delivered[id].identifier)) {
                // The entry goes at once, without waiting for the service; its NotificationClosed
                // signal then finds nothing left to remove.
                m_delivered.remove(id);
                QDBusConnection::sessionBus().send(service().method("CloseNotification", {id}));
            }
        }
    }

private Q_SLOTS:
    // The service tells every program of every notification.
    void actionInvoked(uint id, const QString& action)
    {
        // The entry must still be there, since it supplies the notification for the response: an
        // action that arrives after the closing is dropped.
        if (m_delivered.contains(id))
            Q_EMIT didReceiveResponse(m_delivered.value(id), action);
    }

    void notificationClosed(uint id) { m_delivered.remove(id); }

private:
    void listen()
    {
        // The first add() sets this up, and later ones return here, so there is a single watcher.
        if (std::exchange(m_isListening, true))
            return;
        service().connect("ActionInvoked", this, SLOT(actionInvoked(uint, QString)));
        service().connect("NotificationClosed", this, SLOT(notificationClosed(uint)));
        // The next service gives the same numbers to other programs' notifications.
        auto* watcher = new QDBusServiceWatcher(service().service, QDBusConnection::sessionBus(),
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this](const QString&, const QString& old) {
            // Without an old owner the service has just appeared, and no numbers of an earlier one
            // can be in the map.
            if (!old.isEmpty())
                m_delivered.clear();
        });
    }

    // By the service's numbers.
    QMap<uint, UserNotification> m_delivered;
    // Assumed until requestAuthorization() has read the capabilities. A body sent before that is
    // escaped, so that its text is not taken for tags.
    bool m_bodyIsMarkup = true;
    bool m_isListening = false;
};

} // namespace

UserNotificationCenter& UserNotificationCenter::shared()
{
    return sharedService<UserNotificationCenter, DesktopNotificationCenter>();
}

} // namespace vmk

#include "UserNotificationCenter.moc"
