#pragma once

#include <VelmoraKit/downloads/URLRequest.h>

#include <QNetworkReply>
#include <QObject>
#include <QThread>

#include <memory>
#include <mutex>
#include <optional>

using CURLSH = void;

namespace vmk {

class HttpExchange;

/// The wire under the downloads of one manager: libcurl's multi interface, driven by an event loop on a thread of
/// its own.
///
/// It sees the framing of every body, so that one cut short is never taken for whole. Bodies go from the socket
/// straight into their files on that thread, so that a busy main thread slows no download and a fast download
/// keeps the main thread free. Its connections are kept for the next request to the same server, and the cookies
/// that servers set are kept for its requests.
class HttpTransport : public QObject {
public:
    HttpTransport();
    /// Every exchange has ended before.
    ~HttpTransport() override;

private:
    friend class HttpExchange;
    class Wire;

    CURLSH* const m_share;
    // The library may take it again while it holds it.
    std::recursive_mutex m_shareLock;
    QThread m_thread;
    Wire* const m_wire;
};

/// One request and its answer, without redirects, as the answer comes: a head, then its body, which waits until it
/// is given a file.
///
/// Made, read and destroyed on the thread that made its transport.
class HttpExchange : public QObject {
    Q_OBJECT

public:
    struct Failure {
        QNetworkReply::NetworkError code;
        QString description;
    };
    /// What the exchange shares with the thread of the wire.
    struct Shared;

    HttpExchange(HttpTransport& transport, const URLRequest& request);
    /// Ends the exchange. Its file is written no more once the wire has heard of it, a moment later.
    ~HttpExchange() override;

    /// Of the final answer, once its head has come whole.
    std::optional<int> status() const;
    QString reasonPhrase() const;
    /// Of the final answer; the values of a repeated header joined by ", ".
    QByteArray rawHeader(const QByteArray& name) const;

    /// Appends the body, from here on, to the file open as `descriptor`; the exchange keeps a descriptor of its own.
    /// Once only; false when that cannot be had.
    bool writeBodyTo(int descriptor);

    /// Taken at one moment, since the other thread moves on between two reads.
    struct Progress {
        /// The bytes of the body that are in the file.
        qint64 bytesWritten = 0;
        /// Writing the file failed, which ends the exchange.
        bool writeFailed = false;
        /// The whole answer has come or the exchange failed.
        bool isFinished = false;
        std::optional<Failure> failure;
    };
    Progress progress() const;

Q_SIGNALS:
    /// Something came: a part of the head or of the body, the end, or the server took more of the request's body.
    /// A run of them may come as one.
    void progressed();

private:
    HttpTransport& m_transport;
    const std::shared_ptr<Shared> m_shared;
};

} // namespace vmk
