#pragma once

#include <VelmoraKit/downloads/URLRequest.h>

#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <unordered_map>

class QSocketNotifier;
struct curl_slist;
using CURL = void;
using CURLM = void;
using CURLSH = void;

namespace vmk {

class HttpExchange;

/// The wire under the downloads of one manager: libcurl's multi interface, driven by this thread's event loop.
///
/// It sees the framing of every body, so that one cut short is never taken for whole. Its connections are kept
/// for the next request to the same server, and the cookies that servers set are kept for its requests.
class HttpTransport : public QObject {
public:
    HttpTransport();
    ~HttpTransport() override;

private:
    friend class HttpExchange;
    struct Callbacks;

    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    void add(HttpExchange& exchange);
    void remove(HttpExchange& exchange);

    void watch(int socket, int what);
    void act(int socket, int events);

    CURLM* const m_multi;
    CURLSH* const m_share;
    QTimer m_timer;
    std::unordered_map<int, Watch> m_watches;
};

/// One request and its answer, without redirects, as the answer comes: a head, then its body.
///
/// `progressed` may come during a call into libcurl, so a listener only takes note, and reads later.
class HttpExchange : public QObject {
    Q_OBJECT

public:
    struct Failure {
        QNetworkReply::NetworkError code;
        QString description;
    };

    /// Holds back more of the body once `bufferSize` bytes wait to be read.
    HttpExchange(HttpTransport& transport, const URLRequest& request, qint64 bufferSize);
    ~HttpExchange() override;

    /// Of the final answer, once its head has come whole.
    std::optional<int> status() const;
    QString reasonPhrase() const { return m_reason; }
    /// Of the final answer; the values of a repeated header joined by ", ".
    QByteArray rawHeader(const QByteArray& name) const;

    qint64 bytesAvailable() const { return m_body.size(); }
    QByteArray read(qint64 maximum);

    /// Whether the whole answer has come or the exchange failed; there may still be bytes to read.
    bool isFinished() const { return m_isFinished; }
    const std::optional<Failure>& failure() const { return m_failure; }

Q_SIGNALS:
    /// Something came: a part of the head or of the body, the end, or the server took more of the request's body.
    void progressed();

private:
    friend class HttpTransport;
    friend struct HttpTransport::Callbacks;

    void receiveHeader(const QByteArray& data);
    /// False when it holds the bytes back for now.
    bool receiveBody(const char* data, qsizetype size);
    void reportUpload(qint64 uploaded);
    void finish(int result);

    HttpTransport& m_transport;
    CURL* const m_easy;
    curl_slist* m_headerList = nullptr;
    QByteArray m_requestBody;
    const qint64 m_bufferSize;
    char m_errorText[256] = {};

    int m_status = 0;
    QString m_reason;
    bool m_headIsWhole = false;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    bool m_isPaused = false;
    qint64 m_uploaded = 0;
    bool m_isFinished = false;
    std::optional<Failure> m_failure;
};

} // namespace vmk
