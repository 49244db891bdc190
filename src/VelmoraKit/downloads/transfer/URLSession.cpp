/*
 * Queues requests by origin and lets at most six per origin hold a connection. A waiter's handler
 * receives a Turn, whose deleter runs when the last copy goes and, by way of the event loop, frees
 * the connection and dispatches again.
 */
#include <VelmoraKit/downloads/transfer/URLSession_p.h>

#include <VelmoraKit/platform/core/Defer.h>

namespace vmk {

namespace {

// As many as a browser opens.
constexpr int connectionsPerOrigin = 6;

} // namespace

QString originOf(const QUrl& url)
{
    const int port = url.port(url.scheme() == "https" ? 443 : 80);
    return url.scheme() + "://" + url.host() + ':' + QString::number(port);
}

void URLSession::awaitTurn(const QUrl& url, QObject* receiver, std::function<void(Turn)> handler)
{
    const QString origin = originOf(url);
    m_servers[origin].waiters.push_back({receiver, std::move(handler)});
    dispatch(origin);
}

void URLSession::dispatch(const QString& origin)
{
    // The next one goes later, so that cancelling many in a row starts none of them.
    const auto release = [this, origin](void*) {
        defer(this, [this, origin] {
            --m_servers[origin].connections;
            dispatch(origin);
        });
    };
    while (m_servers[origin].connections < connectionsPerOrigin && !m_servers[origin].waiters.empty()) {
        Server& server = m_servers[origin];
        const Waiter next = std::move(server.waiters.front());
        server.waiters.pop_front();
        if (next.receiver) {
            // Counted before the handler runs, since that may call awaitTurn and so come back
            // here.
            ++server.connections;
            next.handler(Turn(this, release));
        }
    }
    // Without connections the loop has emptied the queue, so no waiter is lost.
    if (m_servers[origin].connections == 0)
        m_servers.remove(origin);
}

} // namespace vmk
