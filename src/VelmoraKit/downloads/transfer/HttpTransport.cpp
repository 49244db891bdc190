#include <VelmoraKit/downloads/transfer/HttpTransport_p.h>

#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>
#include <VelmoraKit/platform/core/Defer.h>

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QTimer>

#include <curl/curl.h>

#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

namespace vmk {

namespace {

// What Qt's own HTTP stack says it is.
constexpr char defaultUserAgent[] = "Mozilla/5.0";
// As much as one call hands over, and so one write of the file takes: on a fast connection half of this costs a
// sixth of the speed in calls into the system, and twice this is memory that a small download never touches.
constexpr long receiveBufferSize = 512L * 1024;
// The owner hears of the body this often at most: a word for every block would cost the wire a fifth of its speed.
constexpr std::chrono::milliseconds reportInterval(10);

// Once in the process, and never undone: other code in it may use the library too.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The codes by which the transfers have always told their failures.
QNetworkReply::NetworkError networkError(CURLcode result)
{
    switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL: return QNetworkReply::ProtocolUnknownError;
    case CURLE_COULDNT_RESOLVE_PROXY: return QNetworkReply::ProxyNotFoundError;
    case CURLE_COULDNT_RESOLVE_HOST: return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_CONNECT: return QNetworkReply::ConnectionRefusedError;
    case CURLE_OPERATION_TIMEDOUT: return QNetworkReply::TimeoutError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return QNetworkReply::SslHandshakeFailedError;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return QNetworkReply::RemoteHostClosedError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING: return QNetworkReply::ProtocolFailure;
    default: return QNetworkReply::UnknownNetworkError;
    }
}

// As Qt's own stack would reach the URL.
void useProxy(CURL* easy, const QUrl& url)
{
    const QNetworkProxy proxy = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url)).value(0);
    const char* scheme = proxy.type() == QNetworkProxy::Socks5Proxy ? "socks5h"
                         : proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy
                             ? "http"
                             : nullptr;
    // An empty one also keeps the library from taking one from the environment.
    const QByteArray address =
        scheme ? scheme + QByteArray("://") + QUrl::toAce(proxy.hostName()) + ':' + QByteArray::number(proxy.port())
               : QByteArray();
    curl_easy_setopt(easy, CURLOPT_PROXY, address.constData());
    if (scheme && !proxy.user().isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.user().toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.password().toUtf8().constData());
    }
}

// Whom the request trusts: the system's authorities unless it names its own, and nobody's certificate checked when
// it says so.
void useTls(CURL* easy, const QSslConfiguration& tls)
{
    if (tls.peerVerifyMode() == QSslSocket::VerifyNone) {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    // An empty list stands for the system's authorities, which Qt loads when it needs them.
    const QList<QSslCertificate> authorities = tls.caCertificates();
    if (authorities.isEmpty())
        return;
    QByteArray pem;
    for (const QSslCertificate& authority : authorities)
        pem += authority.toPem();
    curl_blob blob{pem.data(), size_t(pem.size()), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    // These alone: the folder of the system's authorities would be read as well.
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
}

bool hasHeader(const QNetworkRequest& head, const QByteArray& name)
{
    return head.hasRawHeader(name) && !head.rawHeader(name).isEmpty();
}

} // namespace

// What both threads know of one exchange. The wire alone uses the easy handle while it holds it; the rest is
// guarded by the lock, but for the owner, which only the owner's thread touches.
struct HttpExchange::Shared : std::enable_shared_from_this<Shared> {
    explicit Shared(HttpTransport& transport)
        : transport(transport)
    {
    }
    ~Shared()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        if (sink >= 0)
            close(sink);
    }

    // Tells the owner, unless an earlier word is still on its way.
    void notify()
    {
        if (!isNotifying.exchange(true)) {
            defer(&transport, [self = shared_from_this()] {
                self->isNotifying = false;
                if (self->owner)
                    Q_EMIT self->owner->progressed();
            });
        }
    }

    HttpTransport& transport;
    CURL* const easy = curl_easy_init();
    curl_slist* headerList = nullptr;
    QByteArray requestBody;
    char errorText[CURL_ERROR_SIZE] = {};
    // The wire's alone.
    bool isPaused = false;
    bool hasUnreportedBytes = false;
    std::chrono::steady_clock::time_point reportedAt;

    HttpExchange* owner = nullptr;
    std::atomic<bool> isNotifying = false;

    mutable std::mutex lock;
    int status = 0;
    QString reason;
    bool headIsWhole = false;
    QList<std::pair<QByteArray, QByteArray>> headers;
    int sink = -1;
    qint64 written = 0;
    bool writeFailed = false;
    qint64 uploaded = 0;
    bool isFinished = false;
    std::optional<Failure> failure;
};

// The multi handle and what it watches, on the transport's thread.
class HttpTransport::Wire : public QObject {
public:
    struct Callbacks;

    Wire();
    ~Wire() override;

    void add(std::shared_ptr<HttpExchange::Shared> exchange);
    void remove(HttpExchange::Shared& exchange);
    void resume(HttpExchange::Shared& exchange);
    /// Tells the owner of the bytes written, now or a little later.
    void reportWritten(HttpExchange::Shared& exchange);

private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    void watch(int socket, int what);
    void act(int socket, int events);

    CURLM* const m_multi;
    QTimer* const m_timer;
    QTimer* const m_report;
    std::unordered_map<int, Watch> m_watches;
    std::unordered_map<CURL*, std::shared_ptr<HttpExchange::Shared>> m_exchanges;
};

// With the library's own types, which ours only resemble.
struct HttpTransport::Wire::Callbacks {
    using Shared = HttpExchange::Shared;

    static int watchSocket(CURL*, curl_socket_t socket, int what, void* wire, void*)
    {
        static_cast<Wire*>(wire)->watch(socket, what);
        return 0;
    }

    static int startTimer(CURLM*, long milliseconds, void* wire)
    {
        QTimer& timer = *static_cast<Wire*>(wire)->m_timer;
        if (milliseconds < 0)
            timer.stop();
        else
            timer.start(int(std::min<long>(milliseconds, std::numeric_limits<int>::max())));
        return 0;
    }

    // Each answer's head comes line by line: an interim answer's, then the final one's, and the trailers of a
    // chunked body after that.
    static size_t receiveHeader(char* data, size_t size, size_t count, void* exchange)
    {
        Shared& shared = *static_cast<Shared*>(exchange);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        {
            const std::scoped_lock locked(shared.lock);
            if (line.startsWith("HTTP/")) {
                shared.headers.clear();
                shared.headIsWhole = false;
                const QByteArrayList parts = line.split(' ');
                shared.status = parts.value(1).toInt();
                shared.reason = QString::fromLatin1(parts.mid(2).join(' '));
            } else if (line.isEmpty()) {
                shared.headIsWhole = shared.headIsWhole || shared.status >= 200;
            } else if (const qsizetype colon = line.indexOf(':'); colon > 0 && !shared.headIsWhole) {
                shared.headers.append({line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()});
            }
        }
        shared.notify();
        return size * count;
    }

    // Straight into the file, or held back until there is one.
    static size_t receiveBody(char* data, size_t size, size_t count, void* exchange)
    {
        Shared& shared = *static_cast<Shared*>(exchange);
        int sink = -1;
        {
            const std::scoped_lock locked(shared.lock);
            sink = shared.sink;
        }
        if (sink < 0) {
            shared.isPaused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        const bool isWritten = writeWhole(sink, data, size * count);
        {
            const std::scoped_lock locked(shared.lock);
            shared.written += isWritten ? qint64(size * count) : 0;
            shared.writeFailed = !isWritten;
        }
        shared.transport.m_wire->reportWritten(shared);
        return isWritten ? size * count : 0;
    }

    static int reportProgress(void* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        Shared& shared = *static_cast<Shared*>(exchange);
        bool isNew = false;
        {
            const std::scoped_lock locked(shared.lock);
            isNew = std::exchange(shared.uploaded, uploaded) != uploaded;
        }
        if (isNew)
            shared.notify();
        return 0;
    }
};

HttpTransport::Wire::Wire()
    : m_multi(curl_multi_init())
    , m_timer(new QTimer(this))
    , m_report(new QTimer(this))
{
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, Callbacks::watchSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, Callbacks::startTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    m_report->setSingleShot(true);
    m_report->setInterval(reportInterval);
    connect(m_report, &QTimer::timeout, this, [this] {
        for (const auto& [easy, exchange] : m_exchanges) {
            if (std::exchange(exchange->hasUnreportedBytes, false)) {
                exchange->reportedAt = std::chrono::steady_clock::now();
                exchange->notify();
            }
        }
    });
}

HttpTransport::Wire::~Wire()
{
    for (const auto& [easy, exchange] : m_exchanges)
        curl_multi_remove_handle(m_multi, easy);
    m_exchanges.clear();
    curl_multi_cleanup(m_multi);
}

void HttpTransport::Wire::add(std::shared_ptr<HttpExchange::Shared> exchange)
{
    CURL* easy = exchange->easy;
    m_exchanges.emplace(easy, std::move(exchange));
    curl_multi_add_handle(m_multi, easy);
}

void HttpTransport::Wire::remove(HttpExchange::Shared& exchange)
{
    if (const auto found = m_exchanges.find(exchange.easy); found != m_exchanges.end()) {
        curl_multi_remove_handle(m_multi, exchange.easy);
        m_exchanges.erase(found);
    }
}

// The library hands over what it held back at once, into the file.
void HttpTransport::Wire::resume(HttpExchange::Shared& exchange)
{
    if (m_exchanges.contains(exchange.easy) && std::exchange(exchange.isPaused, false))
        curl_easy_pause(exchange.easy, CURLPAUSE_CONT);
}

void HttpTransport::Wire::reportWritten(HttpExchange::Shared& exchange)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - exchange.reportedAt >= reportInterval) {
        exchange.reportedAt = now;
        exchange.hasUnreportedBytes = false;
        exchange.notify();
    } else if (!std::exchange(exchange.hasUnreportedBytes, true) && !m_report->isActive()) {
        m_report->start();
    }
}

// A notifier may be the one whose signal is being handled, so it is disabled at once and deleted later.
void HttpTransport::Wire::watch(int socket, int what)
{
    Watch& watch = m_watches[socket];
    const auto keep = [&](QSocketNotifier*& notifier, QSocketNotifier::Type type, bool wanted, int event) {
        if (wanted && !notifier) {
            notifier = new QSocketNotifier(socket, type, this);
            connect(notifier, &QSocketNotifier::activated, this, [this, socket, event] { act(socket, event); });
        } else if (!wanted && notifier) {
            notifier->setEnabled(false);
            std::exchange(notifier, nullptr)->deleteLater();
        }
    };
    keep(watch.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT, CURL_CSELECT_IN);
    keep(watch.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT, CURL_CSELECT_OUT);
    if (what == CURL_POLL_REMOVE)
        m_watches.erase(socket);
}

void HttpTransport::Wire::act(int socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        HttpExchange::Shared* exchange = nullptr;
        if (message->msg != CURLMSG_DONE
            || curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange) != CURLE_OK)
            continue;
        const CURLcode result = message->data.result;
        {
            const std::scoped_lock locked(exchange->lock);
            exchange->isFinished = true;
            if (result != CURLE_OK) {
                const QString description = exchange->errorText[0] ? QString::fromLocal8Bit(exchange->errorText)
                                                                   : QString::fromLatin1(curl_easy_strerror(result));
                exchange->failure = HttpExchange::Failure{networkError(result), description};
            } else if (!exchange->headIsWhole) {
                exchange->failure =
                    HttpExchange::Failure{QNetworkReply::ProtocolFailure, "The server's answer ended within its head"};
            }
        }
        exchange->notify();
    }
}

HttpTransport::HttpTransport()
    : m_share((initialiseOnce(), curl_share_init()))
    , m_wire(new Wire)
{
    // The exchanges of the wire's thread share it, and the last hold of an exchange may end on this one.
    const auto lock = [](CURL*, curl_lock_data, curl_lock_access, void* transport) {
        static_cast<HttpTransport*>(transport)->m_shareLock.lock();
    };
    const auto unlock = [](CURL*, curl_lock_data, void* transport) {
        static_cast<HttpTransport*>(transport)->m_shareLock.unlock();
    };
    curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, +lock);
    curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, +unlock);
    curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);

    m_thread.setObjectName("HTTP transfers");
    m_wire->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_wire, &QObject::deleteLater);
    m_thread.start();
}

HttpTransport::~HttpTransport()
{
    m_thread.quit();
    m_thread.wait();
    // What is still on its way here holds exchanges, which must end before the share does.
    QCoreApplication::removePostedEvents(this);
    curl_share_cleanup(m_share);
}

HttpExchange::HttpExchange(HttpTransport& transport, const URLRequest& request)
    : m_transport(transport)
    , m_shared(std::make_shared<Shared>(transport))
{
    using Callbacks = HttpTransport::Wire::Callbacks;
    Shared& shared = *m_shared;
    CURL* const easy = shared.easy;
    shared.owner = this;
    shared.requestBody = request.body;

    const QNetworkRequest& head = request.request;
    curl_easy_setopt(easy, CURLOPT_URL, head.url().toEncoded().constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &shared);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ended during a slow name lookup, it leaves the lookup's thread to finish alone instead of waiting for it.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, shared.errorText);
    curl_easy_setopt(easy, CURLOPT_SHARE, transport.m_share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, receiveBufferSize);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                     head.attribute(QNetworkRequest::Http2AllowedAttribute).toBool() ? CURL_HTTP_VERSION_2TLS
                                                                                     : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, Callbacks::receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &shared);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Callbacks::receiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &shared);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Callbacks::reportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &shared);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    const QByteArray& method = request.method;
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "GET" && shared.requestBody.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.constData());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(shared.requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, shared.requestBody.constData());
    }

    for (const QByteArray& name : head.rawHeaderList())
        shared.headerList = curl_slist_append(shared.headerList, name + ": " + head.rawHeader(name));
    // Nothing of the library's own beyond what a request needs: no form type, and no waiting for a go-ahead.
    for (const char* unwanted : {"Content-Type", "Expect"}) {
        if (!hasHeader(head, unwanted))
            shared.headerList = curl_slist_append(shared.headerList, unwanted + QByteArray(":"));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, shared.headerList);
    if (!hasHeader(head, "User-Agent"))
        curl_easy_setopt(easy, CURLOPT_USERAGENT, defaultUserAgent);
    useProxy(easy, head.url());
    if (head.url().scheme() == "https")
        useTls(easy, head.sslConfiguration());

    defer(transport.m_wire, [wire = transport.m_wire, shared = m_shared] { wire->add(shared); });
}

HttpExchange::~HttpExchange()
{
    m_shared->owner = nullptr;
    defer(m_transport.m_wire, [wire = m_transport.m_wire, shared = m_shared] { wire->remove(*shared); });
}

std::optional<int> HttpExchange::status() const
{
    const std::scoped_lock locked(m_shared->lock);
    return m_shared->headIsWhole ? std::optional(m_shared->status) : std::nullopt;
}

QString HttpExchange::reasonPhrase() const
{
    const std::scoped_lock locked(m_shared->lock);
    return m_shared->reason;
}

QByteArray HttpExchange::rawHeader(const QByteArray& name) const
{
    const std::scoped_lock locked(m_shared->lock);
    QByteArrayList values;
    for (const auto& [key, value] : m_shared->headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values.join(", ");
}

bool HttpExchange::writeBodyTo(int descriptor)
{
    {
        const std::scoped_lock locked(m_shared->lock);
        if (m_shared->sink >= 0 || (m_shared->sink = fcntl(descriptor, F_DUPFD_CLOEXEC, 0)) < 0)
            return false;
    }
    defer(m_transport.m_wire, [wire = m_transport.m_wire, shared = m_shared] { wire->resume(*shared); });
    return true;
}

HttpExchange::Progress HttpExchange::progress() const
{
    const std::scoped_lock locked(m_shared->lock);
    return {m_shared->written, m_shared->writeFailed, m_shared->isFinished, m_shared->failure};
}

} // namespace vmk
