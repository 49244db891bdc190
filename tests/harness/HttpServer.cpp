/*
 * A small HTTP/1.1 server for tests, plain or with TLS, on a loopback port. Each request is
 * parsed, logged and passed to the handler stored for its exact target, which writes the answer to
 * the socket itself. All of it runs on signals in the creating thread, so nothing is answered
 * unless that thread's event loop runs.
 */
#include "HttpServer.h"

#include "Testing.h"

#include <QSslKey>
#include <QSslServer>

#include <sys/socket.h>

namespace vmk::test {

// No port is given, so the system picks a free one and several servers can run side by side.
HttpServer::HttpServer(Scheme scheme)
    : m_server(scheme == Scheme::Https ? makeSecureServer() : std::make_unique<QTcpServer>())
{
    EXPECT_TRUE(m_server->listen(QHostAddress::LocalHost)) << qPrintable(m_server->errorString());
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, m_server.get(), [this, socket] { read(*socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

// Runs while m_server is being initialised, so m_certificate must be declared before it. openssl
// prints key and certificate into the same output, and each parser picks out its own block.
std::unique_ptr<QTcpServer> HttpServer::makeSecureServer()
{
    const QByteArray pem = run("openssl", QString("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                                                  "-keyout - -subj /CN=loopback -addext subjectAltName=IP:127.0.0.1")
                                              .split(' '));
    m_certificate = QSslCertificate(pem);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate);
    configuration.setPrivateKey(QSslKey(pem, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

QUrl HttpServer::route(const QByteArray& path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
    return url(path);
}

QUrl HttpServer::serve(const QByteArray& path, const QByteArray& body, const QByteArray& contentType)
{
    return route(path, [=](const HttpRequest&, QTcpSocket& socket) {
        respond(socket, 200, body, {"Content-Type: " + contentType});
    });
}

QUrl HttpServer::url(const QByteArray& path) const
{
    const QByteArray scheme = m_certificate.isNull() ? "http" : "https";
    return QUrl::fromEncoded(scheme + "://127.0.0.1:" + QByteArray::number(m_server->serverPort()) + path);
}

int HttpServer::requestCount(const QByteArray& path) const
{
    return int(std::ranges::count(m_requests, path, &HttpRequest::path));
}

void HttpServer::respond(QTcpSocket& socket, int status, const QByteArray& body, const QByteArrayList& headers)
{
    beginResponse(socket, status, headers + QByteArrayList{"Content-Length: " + QByteArray::number(body.size())});
    socket.write(body);
    socket.disconnectFromHost();
}

void HttpServer::beginResponse(QTcpSocket& socket, int status, const QByteArrayList& headers)
{
    const QByteArrayList head{"HTTP/1.1 " + QByteArray::number(status) + " Status", "Connection: close",
                              "Cache-Control: no-store"};
    socket.write((head + headers).join("\r\n") + "\r\n\r\n");
}

void HttpServer::reset(QTcpSocket& socket)
{
    // Hands the bytes written so far to the system first. A linger time of zero then makes closing
    // send a reset instead of an orderly end.
    socket.flush();
    const linger atOnce{1, 0};
    setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    socket.abort();
}

void HttpServer::read(QTcpSocket& socket)
{
    // Peeking consumes nothing, so an incomplete head stays buffered until more data arrives.
    if (!socket.peek(socket.bytesAvailable()).contains("\r\n\r\n"))
        return;
    const QByteArrayList start = socket.readLine().split(' ');
    HttpRequest request{start.value(0), start.value(1)};
    for (QByteArray line; !(line = socket.readLine().trimmed()).isEmpty();) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    // Logged before dispatch, so requests without a route are counted too.
    m_requests.append(request);

    if (const Handler handler = m_routes.value(request.path))
        handler(request, socket);
    else
        respond(socket, 404, {});
}

} // namespace vmk::test
