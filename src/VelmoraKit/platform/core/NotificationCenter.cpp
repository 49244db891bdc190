/*
 * Maps each notification name to a QObject with one signal, so that subscribing is a connect and
 * posting is an emit. Subscribing, removing and posting all go through channel(), which alone
 * touches the mutex and the map.
 */
#include <VelmoraKit/platform/core/NotificationCenter.h>

#include <QPointer>

namespace vmk {

// One signal for each name, so that Qt looks after order, re-entry and the receivers' lifetimes.
class NotificationChannel : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void posted(const vmk::Notification& notification);
};

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: other shared objects may still post while the process ends.
    static auto* center = new NotificationCenter;
    return *center;
}

QMetaObject::Connection NotificationCenter::addObserver(QObject* receiver, const QString& name, Handler handler)
{
    // Direct, since an automatic connection would queue the call for a receiver that lives in
    // another thread.
    return QObject::connect(channel(name), &NotificationChannel::posted, receiver, std::move(handler),
                            Qt::DirectConnection);
}

QMetaObject::Connection NotificationCenter::addObserver(QObject* receiver, const QString& name, QObject* object,
                                                        Handler handler)
{
    if (!object)
        return addObserver(receiver, name, std::move(handler));
    // A QPointer rather than a bare address, so a new object at the address of a destroyed sender
    // does not match.
    return addObserver(receiver, name, [sender = QPointer(object), handler](const Notification& notification) {
        if (sender && notification.object == sender)
            handler(notification);
    });
}

void NotificationCenter::removeObserver(QObject* receiver, const QString& name)
{
    // To QObject::disconnect() a null receiver stands for every receiver.
    if (receiver)
        channel(name)->disconnect(receiver);
}

void NotificationCenter::post(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    Q_EMIT channel(name)->posted({name, object, userInfo});
}

NotificationChannel* NotificationCenter::channel(const QString& name)
{
    // Held for the lookup only, so a handler may call back in without a deadlock. The channel
    // stays where it is when the map grows.
    const QMutexLocker lock(&m_mutex);
    auto& channel = m_channels[name];
    if (!channel)
        channel = std::make_unique<NotificationChannel>();
    return channel.get();
}

} // namespace vmk

#include "NotificationCenter.moc"
