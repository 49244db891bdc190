#pragma once

#include <QTcpServer>
#include <QUrl>

namespace gallery {

/// Serves made-up files on loopback, so that the downloads page needs no network.
class SampleServer : public QTcpServer {
public:
    struct Sample {
        qint64 size;
        qint64 bytesPerSecond;
        /// What is sent at once, for a download that is to look well under way.
        qint64 headStart = 0;
        bool breaksOffHalfway = false;
        bool announcesLength = true;
    };

    explicit SampleServer(QObject* parent);

    QUrl offer(const QString& name, const Sample& sample);

private:
    void answer(QTcpSocket* socket);

    QHash<QString, Sample> m_samples;
};

} // namespace gallery
