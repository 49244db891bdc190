/*
 * Sends a portal method and turns its later answer into a single signal. The constructor
 * subscribes to the expected request object, sends the call, and moves the subscription target if
 * the reply names another path. The response, an error reply and the loss of the service all meet
 * in `finish`, which lets only the first through. The object does not delete itself; its owner or
 * parent does.
 */
#include <VelmoraKit/platform/desktop/PortalRequest_p.h>

#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QUuid>

namespace vmk::bus {

PortalRequest::PortalRequest(const Endpoint& portal, const QString& method, QVariantList arguments, QObject* parent)
    : QObject(parent)
    , m_request{portal.service, {}, "org.freedesktop.portal.Request"}
{
    // The request's path follows from our name and token, so we can listen before the answer can come.
    const QDBusConnection connection = QDBusConnection::sessionBus();
    // Id128 gives hexadecimal digits without dashes or braces, which an object path can hold.
    const QString token = "vmk" + QUuid::createUuid().toString(QUuid::Id128);
    if (connection.isConnected()) {
        // The name ":1.42" becomes "1_42" in the path.
        listenAt(portal.path + "/request/" + connection.baseService().mid(1).replace('.', '_') + '/' + token);
        const auto* watcher =
            new QDBusServiceWatcher(portal.service, connection, QDBusServiceWatcher::WatchForUnregistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            m_failure = "the portal went away before it answered";
            finish(Outcome::Failed);
        });
    }

    arguments.append(QVariantMap{{"handle_token", token}});
    callAsync(portal.method(method, arguments), this, [this](const QDBusMessage& reply) {
        if (succeeded(reply)) {
            listenAt(reply.arguments().value(0).value<QDBusObjectPath>().path());
            return;
        }
        // The reason is stored before `finish`, so that receivers of the signal can read it.
        m_failure = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        if (m_failure.isEmpty())
            m_failure = "the desktop portal did not answer";
        finish(Outcome::Failed);
    });
}

PortalRequest::~PortalRequest()
{
    // Without a bus the path stayed empty, and there is no request to close.
    if (!m_isFinished && !m_request.path.isEmpty())
        QDBusConnection::sessionBus().send(m_request.method("Close"));
}

void PortalRequest::listenAt(const QString& path)
{
    // An empty path leaves the old one in place; the same path again must not be connected twice.
    // Otherwise the new path is stored, and "Close" will go to it.
    if (path.isEmpty() || std::exchange(m_request.path, path) == path)
        return;
    m_request.connect("Response", this, SLOT(respond(uint, QVariantMap)));
}

void PortalRequest::respond(uint code, const QVariantMap& results)
{
    finish(code == 0 ? Outcome::Granted : code == 1 ? Outcome::Refused : Outcome::Failed, results);
}

void PortalRequest::finish(Outcome outcome, const QVariantMap& results)
{
    if (!std::exchange(m_isFinished, true))
        Q_EMIT finished(outcome, results);
}

} // namespace vmk::bus
