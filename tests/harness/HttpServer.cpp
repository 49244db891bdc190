#include "HttpServer.h"

#include <gtest/gtest.h>

namespace vmk::test {

HttpServer::HttpServer()
{
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost)) << qPrintable(m_server.errorString());
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, &m_server, [this, socket] { read(*socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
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
    return QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + path);
}

int HttpServer::requestCount(const QByteArray& path) const
{
    return int(std::ranges::count(m_requests, path, &HttpRequest::path));
}

void HttpServer::respond(QTcpSocket& socket, int status, const QByteArray& body, const QByteArrayList& headers)
{
    const QByteArrayList head{"HTTP/1.1 " + QByteArray::number(status) + " Status", "Connection: close",
                              "Cache-Control: no-store", "Content-Length: " + QByteArray::number(body.size())};
    socket.write((head + headers).join("\r\n") + "\r\n\r\n" + body);
    socket.disconnectFromHost();
}

void HttpServer::read(QTcpSocket& socket)
{
    if (!socket.peek(socket.bytesAvailable()).contains("\r\n\r\n"))
        return;
    const QByteArrayList start = socket.readLine().split(' ');
    HttpRequest request{start.value(0), start.value(1)};
    for (QByteArray line; !(line = socket.readLine().trimmed()).isEmpty();) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    if (const Handler handler = m_routes.value(request.path))
        handler(request, socket);
    else
        respond(socket, 404, {});
}

} // namespace vmk::test
