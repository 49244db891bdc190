#pragma once

#include <VelmoraKit/Export.h>

#include <QMutex>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

namespace vmk {

struct Notification {
    QString name;
    /// The sender, if the notification has one.
    QObject* object = nullptr;
    QVariantMap userInfo;
};

class NotificationChannel;

/// Delivers named notifications at once, on the posting thread, in the order of subscription.
/// A handler may subscribe, unsubscribe, post, and destroy any observer.
class VMK_EXPORT NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();

    static NotificationCenter& defaultCenter();

    /// Subscribes until `receiver` is destroyed or removed, or the result is passed to QObject::disconnect().
    QMetaObject::Connection addObserver(QObject* receiver, const QString& name, Handler handler);
    /// The same, for the notifications of one sender only.
    QMetaObject::Connection addObserver(QObject* receiver, const QString& name, QObject* object, Handler handler);
    void removeObserver(QObject* receiver, const QString& name);

    void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});

private:
    NotificationChannel* channel(const QString& name);

    QMutex m_mutex;
    std::map<QString, std::unique_ptr<NotificationChannel>> m_channels;
};

} // namespace vmk
