/*
 * Answers HTTP requests on the loopback address with zero bytes at a set pace. Offering a sample
 * stores it under its name and gives its URL, so this must come before the request. The first data
 * on a connection picks the sample, and a timer owned by the socket then sends the body piece by
 * piece.
 */
#include "SampleServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace gallery {

namespace {

constexpr int blocksPerSecond = 20;

} // namespace

SampleServer::SampleServer(QObject* parent)
    : QTcpServer(parent)
{
    // No port is given, so the system picks a free one, which the URLs then carry.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* socket = nextPendingConnection();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(
            socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); }, Qt::SingleShotConnection);
    });
}

QUrl SampleServer::offer(const QString& name, const Sample& sample)
{
    m_samples.insert(name, sample);
    return QString("http://127.0.0.1:%1/%2").arg(serverPort()).arg(name);
}

void SampleServer::answer(QTcpSocket* socket)
{
    // "GET /a.zip HTTP/1.1" splits at its spaces, item 1 is "/a.zip" and the file name "a.zip".
    const QString name = QUrl::fromEncoded(socket->readAll().split(' ').value(1)).fileName();
    if (!m_samples.contains(name))
        return socket->disconnectFromHost();
    const Sample sample = m_samples[name];

    socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n");
    if (sample.announcesLength)
        socket->write("Content-Length: " + QByteArray::number(sample.size) + "\r\n");
    socket->write("\r\n" + QByteArray(sample.headStart, 0));

    auto* pace = new QTimer(socket);
    const qint64 end = sample.breaksOffHalfway ? sample.size / 2 : sample.size;
    // At 1,000,000 bytes per second each of the 20 ticks sends 50,000. The last sends just the
    // remainder, so the count meets the end exactly.
    connect(pace, &QTimer::timeout, socket, [=, sent = sample.headStart]() mutable {
        // The client may have gone, which closes the socket some time before it says that it disconnected.
        const qint64 written =
            socket->isWritable()
                ? socket->write(QByteArray(std::min(sample.bytesPerSecond / blocksPerSecond, end - sent), 0))
                : -1;
        if (written < 0) {
            pace->stop();
            return socket->abort();
        }
        sent += written;
        if (sent == end) {
            pace->stop();
            socket->disconnectFromHost();
        }
    });
    pace->start(1000 / blocksPerSecond);
}

} // namespace gallery
