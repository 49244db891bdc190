#pragma once

#include <VelmoraKit/downloads/transfer/HttpTransport_p.h>

#include <QHash>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

namespace vmk {

/// Scheme, host and port.
QString originOf(const QUrl& url);

/// The connections of one download manager, and the queue for them.
///
/// It queues requests itself, to tell a request that waits its turn from one whose server is silent.
class URLSession : public QObject {
public:
    /// The use of one connection, until it is let go.
    using Turn = std::shared_ptr<void>;

    HttpTransport& transport() { return m_transport; }

    /// Calls `handler`, perhaps at once, when a connection to the URL's origin is free, if `receiver` still lives.
    void awaitTurn(const QUrl& url, QObject* receiver, std::function<void(Turn)> handler);

private:
    struct Waiter {
        QPointer<QObject> receiver;
        std::function<void(Turn)> handler;
    };
    struct Server {
        int connections = 0;
        std::deque<Waiter> waiters;
    };

    void dispatch(const QString& origin);

    HttpTransport m_transport;
    QHash<QString, Server> m_servers;
};

} // namespace vmk
