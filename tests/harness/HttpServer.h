#pragma once

#include <QHash>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <memory>

namespace vmk::test {

struct HttpRequest {
    QByteArray method;
    /// With its query.
    QByteArray path;
    /// By their names in lower case.
    QHash<QByteArray, QByteArray> headers;
};

/// An HTTP server on loopback, run by the test's own event loop. It reads one request, without a body,
/// from each connection.
class HttpServer {
public:
    /// Writes whatever it likes, now or later, or nothing. The socket lives until it is disconnected.
    using Handler = std::function<void(const HttpRequest&, QTcpSocket&)>;

    enum class Scheme { Http, Https };

    explicit HttpServer(Scheme scheme = Scheme::Http);

    /// Of an HTTPS server. It is self-signed, so only a client that is given it trusts the server.
    QSslCertificate certificate() const { return m_certificate; }

    /// These give the URL of the path. Any other path is not found.
    QUrl route(const QByteArray& path, Handler handler);
    QUrl serve(const QByteArray& path, const QByteArray& body, const QByteArray& contentType = "text/html");

    QUrl url(const QByteArray& path) const;
    const QList<HttpRequest>& requests() const { return m_requests; }
    int requestCount(const QByteArray& path) const;

    /// A whole response, which is not to be cached; then the connection is closed. A header is "Name: value".
    static void respond(QTcpSocket& socket, int status, const QByteArray& body, const QByteArrayList& headers = {});
    /// Only the head of such a response. It announces no length unless a header does.
    static void beginResponse(QTcpSocket& socket, int status, const QByteArrayList& headers = {});
    /// Ends the connection as a crashed peer does.
    static void reset(QTcpSocket& socket);

private:
    std::unique_ptr<QTcpServer> makeSecureServer();
    void read(QTcpSocket& socket);

    QHash<QByteArray, Handler> m_routes;
    QList<HttpRequest> m_requests;
    QSslCertificate m_certificate;
    std::unique_ptr<QTcpServer> m_server;
};

} // namespace vmk::test
