#pragma once

#include <VelmoraKit/Export.h>

#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace vmk {

struct UserNotificationAction {
    QString identifier;
    QString title;

    bool operator==(const UserNotificationAction&) const = default;
};

struct UserNotification {
    /// The sender's own, unique among those that are shown.
    QString identifier;
    /// Both are plain text.
    QString title;
    QString body;
    /// Chooses the actions. One that is not registered has none.
    QString categoryIdentifier;
    /// Never leaves the process.
    QVariantMap userInfo;
    /// Counted from its delivery. With 0 it stays until it is dismissed or removed.
    std::chrono::seconds removeAfter{0};
};

/// The desktop's notifications, through org.freedesktop.Notifications. No call waits for the service.
/// Main thread only.
class VMK_EXPORT UserNotificationCenter : public QObject {
    Q_OBJECT

public:
    /// The actions of each category, by its identifier.
    using Categories = QMap<QString, QList<UserNotificationAction>>;
    /// Denied where the desktop has no notification service; failed where its service broke down or did not answer.
    enum class Authorization { Granted, Denied, Failed };
    /// The error is the service's or the bus's, when there is one.
    using AuthorizationHandler = std::function<void(Authorization answer, const QString& error)>;

    /// The action of a click on a notification's body. Every notification has it.
    static inline const QString defaultActionIdentifier = QStringLiteral("default");

    static UserNotificationCenter& shared();

    Categories notificationCategories() const { return m_categories; }
    void setNotificationCategories(const Categories& categories) { m_categories = categories; }

    /// Answers later. It is granted when the desktop's notification service answers.
    virtual void requestAuthorization(AuthorizationHandler handler) = 0;
    /// Shows it, once authorisation was granted. One that the service refuses is dropped.
    virtual void add(const UserNotification& notification) = 0;
    /// Those of this process that the desktop still has.
    virtual QList<UserNotification> deliveredNotifications() const = 0;
    /// Unknown identifiers are ignored.
    virtual void removeDeliveredNotifications(const QStringList& identifiers) = 0;

Q_SIGNALS:
    /// The user chose an action of a notification of this process, or clicked its body.
    void didReceiveResponse(const vmk::UserNotification& notification, const QString& actionIdentifier);

private:
    Categories m_categories;
};

} // namespace vmk
