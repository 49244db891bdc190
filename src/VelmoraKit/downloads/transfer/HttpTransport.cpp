#include <VelmoraKit/downloads/transfer/HttpTransport_p.h>

#include <QNetworkProxy>
#include <QSocketNotifier>
#include <QSslConfiguration>

#include <curl/curl.h>

#include <mutex>

namespace vmk {

namespace {

// What Qt's own HTTP stack says it is.
constexpr char defaultUserAgent[] = "Mozilla/5.0";
// As much as one call hands over, which keeps the calls few on a fast connection.
constexpr long receiveBufferSize = 256 * 1024;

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

// With the library's own types, which ours only resemble.
struct HttpTransport::Callbacks {
    static int watchSocket(CURL*, curl_socket_t socket, int what, void* transport, void*)
    {
        static_cast<HttpTransport*>(transport)->watch(socket, what);
        return 0;
    }

    static int startTimer(CURLM*, long milliseconds, void* transport)
    {
        QTimer& timer = static_cast<HttpTransport*>(transport)->m_timer;
        if (milliseconds < 0)
            timer.stop();
        else
            timer.start(int(std::min<long>(milliseconds, std::numeric_limits<int>::max())));
        return 0;
    }

    static size_t receiveHeader(char* data, size_t size, size_t count, void* exchange)
    {
        static_cast<HttpExchange*>(exchange)->receiveHeader(QByteArray(data, qsizetype(size * count)));
        return size * count;
    }

    static size_t receiveBody(char* data, size_t size, size_t count, void* exchange)
    {
        return static_cast<HttpExchange*>(exchange)->receiveBody(data, qsizetype(size * count)) ? size * count
                                                                                                : CURL_WRITEFUNC_PAUSE;
    }

    static int reportProgress(void* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        static_cast<HttpExchange*>(exchange)->reportUpload(uploaded);
        return 0;
    }
};

HttpTransport::HttpTransport()
    : m_multi((initialiseOnce(), curl_multi_init()))
    , m_share(curl_share_init())
{
    // This thread alone uses them, so the share needs no locks.
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, Callbacks::watchSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, Callbacks::startTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

HttpTransport::~HttpTransport()
{
    curl_multi_cleanup(m_multi);
    curl_share_cleanup(m_share);
}

void HttpTransport::add(HttpExchange& exchange)
{
    curl_multi_add_handle(m_multi, exchange.m_easy);
}

void HttpTransport::remove(HttpExchange& exchange)
{
    curl_multi_remove_handle(m_multi, exchange.m_easy);
}

// A notifier may be the one whose signal is being handled, so it is disabled at once and deleted later.
void HttpTransport::watch(int socket, int what)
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

void HttpTransport::act(int socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        HttpExchange* exchange = nullptr;
        if (message->msg == CURLMSG_DONE
            && curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange) == CURLE_OK)
            exchange->finish(message->data.result);
    }
}

HttpExchange::HttpExchange(HttpTransport& transport, const URLRequest& request, qint64 bufferSize)
    : m_transport(transport)
    , m_easy(curl_easy_init())
    , m_requestBody(request.body)
    , m_bufferSize(bufferSize)
{
    using Callbacks = HttpTransport::Callbacks;
    const QNetworkRequest& head = request.request;
    curl_easy_setopt(m_easy, CURLOPT_URL, head.url().toEncoded().constData());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // Ended during a slow name lookup, it leaves the lookup's thread to finish alone instead of waiting for it.
    curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(m_easy, CURLOPT_SHARE, transport.m_share);
    curl_easy_setopt(m_easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(m_easy, CURLOPT_BUFFERSIZE, receiveBufferSize);
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION,
                     head.attribute(QNetworkRequest::Http2AllowedAttribute).toBool() ? CURL_HTTP_VERSION_2TLS
                                                                                     : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, Callbacks::receiveHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, Callbacks::receiveBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, Callbacks::reportProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);

    const QByteArray& method = request.method;
    if (method == "HEAD") {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    } else if (method == "GET" && m_requestBody.isEmpty()) {
        curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (method != "POST")
            curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, method.constData());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_requestBody.size()));
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, m_requestBody.constData());
    }

    for (const QByteArray& name : head.rawHeaderList())
        m_headerList = curl_slist_append(m_headerList, name + ": " + head.rawHeader(name));
    // Nothing of the library's own beyond what a request needs: no form type, and no waiting for a go-ahead.
    for (const char* unwanted : {"Content-Type", "Expect"}) {
        if (!hasHeader(head, unwanted))
            m_headerList = curl_slist_append(m_headerList, unwanted + QByteArray(":"));
    }
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headerList);
    if (!hasHeader(head, "User-Agent"))
        curl_easy_setopt(m_easy, CURLOPT_USERAGENT, defaultUserAgent);
    useProxy(m_easy, head.url());
    if (head.url().scheme() == "https")
        useTls(m_easy, head.sslConfiguration());

    transport.add(*this);
}

HttpExchange::~HttpExchange()
{
    m_transport.remove(*this);
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headerList);
}

std::optional<int> HttpExchange::status() const
{
    return m_headIsWhole ? std::optional(m_status) : std::nullopt;
}

QByteArray HttpExchange::rawHeader(const QByteArray& name) const
{
    QByteArrayList values;
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values.join(", ");
}

QByteArray HttpExchange::read(qint64 maximum)
{
    QByteArray block;
    if (maximum >= m_body.size()) {
        block = std::exchange(m_body, {});
    } else {
        block = m_body.first(maximum);
        m_body.remove(0, maximum);
    }
    // The library hands over what it held back at once, and perhaps pauses again.
    if (m_isPaused && m_body.size() < m_bufferSize) {
        m_isPaused = false;
        curl_easy_pause(m_easy, CURLPAUSE_CONT);
    }
    return block;
}

// Each answer's head comes line by line: an interim answer's, then the final one's, and the trailers of a chunked
// body after that.
void HttpExchange::receiveHeader(const QByteArray& data)
{
    const QByteArray line = data.trimmed();
    if (line.startsWith("HTTP/")) {
        m_headers.clear();
        m_headIsWhole = false;
        const QByteArrayList parts = line.split(' ');
        m_status = parts.value(1).toInt();
        m_reason = QString::fromLatin1(parts.mid(2).join(' '));
    } else if (line.isEmpty()) {
        m_headIsWhole = m_headIsWhole || m_status >= 200;
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0 && !m_headIsWhole) {
        m_headers.append({line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()});
    }
    Q_EMIT progressed();
}

bool HttpExchange::receiveBody(const char* data, qsizetype size)
{
    if (m_body.size() >= m_bufferSize) {
        m_isPaused = true;
        return false;
    }
    m_body.append(data, size);
    Q_EMIT progressed();
    return true;
}

void HttpExchange::reportUpload(qint64 uploaded)
{
    if (std::exchange(m_uploaded, uploaded) != uploaded)
        Q_EMIT progressed();
}

void HttpExchange::finish(int result)
{
    m_isFinished = true;
    if (result != CURLE_OK) {
        const QString description = m_errorText[0] ? QString::fromLocal8Bit(m_errorText)
                                                   : QString::fromLatin1(curl_easy_strerror(CURLcode(result)));
        m_failure = Failure{networkError(CURLcode(result)), description};
    } else if (!m_headIsWhole) {
        m_failure = Failure{QNetworkReply::ProtocolFailure, "The server's answer ended within its head"};
    }
    Q_EMIT progressed();
}

} // namespace vmk
