#include "SampleServer.h"
#include "Desktop.h"

#include <QTcpSocket>

using namespace vmk::test;

namespace {

// The gallery's server sends a sample at its pace until the socket closes, which it may do some time before the
// socket says that it has disconnected: from then on it writes nothing more.
TEST(GallerySampleServer, StopsSendingOnceTheSocketHasClosed)
{
    gallery::SampleServer server(nullptr);
    const QUrl url = server.offer("Interview.mp4", {.size = 30'000'000, .bytesPerSecond = 1'000'000});
    QTcpSocket client;
    // A client that reads slowly, so that what the server writes waits.
    client.setReadBufferSize(64 * 1024);
    client.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
    ASSERT_TRUE(eventually([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    client.write("GET /Interview.mp4 HTTP/1.1\r\n\r\n");
    qint64 received = 0;
    ASSERT_TRUE(eventually([&] {
        received += client.readAll().size();
        return received > 100'000;
    }));

    auto* sending = server.findChild<QTcpSocket*>();
    ASSERT_NE(sending, nullptr);
    // With what it has written still to go out, so that it says that it disconnected only later.
    sending->write(QByteArray(50'000'000, 0));
    sending->close();
    // Some turns of the pace, each of which would write to the closed socket, which Qt warns of.
    QTest::qWait(300);
}

} // namespace
