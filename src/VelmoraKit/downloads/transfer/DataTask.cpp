#include <VelmoraKit/downloads/transfer/DataTask_p.h>

#include <VelmoraKit/downloads/transfer/FileNames_p.h>
#include <VelmoraKit/platform/core/Defer.h>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr std::chrono::milliseconds longestSilence = 60s;
// Without a limit Qt takes in whatever the server sends, however slow the disk.
constexpr qint64 readBufferSize = 1 << 20;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

qint64 announcedLength(const QNetworkReply& reply)
{
    const QByteArray digits = reply.rawHeader("Content-Length").trimmed();
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    bool fits = false;
    const qint64 length = digits.toLongLong(&fits);
    return fits ? length : std::numeric_limits<qint64>::max();
}

} // namespace

DataTask::DataTask(URLSession& session, const URLRequest& request)
    : m_session(session)
    , m_request(request)
{
    QNetworkRequest& head = m_request.request;
    m_silence.setSingleShot(true);
    m_silence.setInterval(head.transferTimeout() > 0 ? head.transferTimeout() * 1ms : longestSilence);
    connect(&m_silence, &QTimer::timeout, this, [this] { fail(QNetworkReply::TimeoutError, "The server is silent"); });
    head.setTransferTimeout(0);

    // The file as the server holds it. Left to itself, Qt asks for a compressed body and unpacks it, so that the
    // announced length is not the file's, and a large file fails its guard against decompression bombs.
    if (!head.hasRawHeader("Accept-Encoding"))
        head.setRawHeader("Accept-Encoding", "identity");
    // Qt would hand the credentials on to wherever it is sent.
    head.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    head.setAttribute(QNetworkRequest::AutoDeleteReplyOnFinishAttribute, false);
    // Qt's HTTP/2 does not heed the read buffer's size.
    if (!head.attribute(QNetworkRequest::Http2AllowedAttribute).isValid())
        head.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

DataTask::~DataTask()
{
    dropReply();
}

void DataTask::resume()
{
    if (m_state != State::Suspended)
        return;
    m_state = State::Running;
    request();
}

void DataTask::cancel()
{
    end(VMKDownloadError{VMKDownloadError::networkDomain, VMKDownloadError::cancelledCode, "Cancelled"});
}

void DataTask::request()
{
    const QUrl url = m_request.request.url();
    if (url.scheme() != "http" && url.scheme() != "https")
        return fail(QNetworkReply::ProtocolUnknownError, "Only http and https can be downloaded");
    m_session.awaitTurn(url, this, [this](URLSession::Turn turn) {
        if (isRunning())
            send(std::move(turn));
    });
}

void DataTask::send(URLSession::Turn turn)
{
    m_turn = std::move(turn);
    QNetworkAccessManager& network = m_session.network();
    const auto& [head, method, body] = m_request;
    m_reply = method == "GET"    ? network.get(head)
              : method == "HEAD" ? network.head(head)
                                 : network.sendCustomRequest(head, method, body);
    m_reply->setReadBufferSize(readBufferSize);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &DataTask::scheduleStep);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &DataTask::scheduleStep);
    connect(m_reply, &QNetworkReply::readyRead, this, &DataTask::scheduleStep);
    connect(m_reply, &QNetworkReply::finished, this, &DataTask::scheduleStep);
    m_silence.start();
}

void DataTask::scheduleStep()
{
    if (!std::exchange(m_stepIsScheduled, true))
        defer(this, [this] { step(); });
}

// Reports at most one thing.
void DataTask::step()
{
    m_stepIsScheduled = false;
    // A listener is running an event loop of its own. The next step follows when it returns.
    if (m_isReporting)
        return;
    if (m_state == State::Ended) {
        m_isReporting = true;
        Q_EMIT completed(std::optional(m_error));
        return;
    }
    if (!m_reply)
        return;

    m_silence.start();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_response)
        readBody();
    else if (status.isValid())
        readHead(status.toInt());
    else if (m_reply->isFinished())
        fail(m_reply->error() ? m_reply->error() : QNetworkReply::ProtocolFailure, m_reply->errorString());
}

void DataTask::readHead(int status)
{
    if (const QByteArray location = m_reply->rawHeader("Location"); isRedirect(status) && !location.isEmpty())
        return followRedirect(status, m_request.request.url().resolved(QUrl(QString::fromUtf8(location))));

    m_response = {status, announcedLength(*m_reply),
                  suggestedFilename(m_reply->rawHeader("Content-Disposition"), m_request.request.url())};
    if (!m_response->isSuccess()) {
        const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        end(VMKDownloadError{VMKDownloadError::httpDomain, status, "HTTP " + QString::number(status) + ' ' + reason});
    }
    report([this] { Q_EMIT responseReceived(); });
}

void DataTask::followRedirect(int status, const QUrl& target)
{
    QNetworkRequest& head = m_request.request;
    if (++m_redirects > head.maximumRedirectsAllowed())
        return fail(QNetworkReply::TooManyRedirectsError, "Too many redirects");
    if (head.url().scheme() == "https" && target.scheme() == "http")
        return fail(QNetworkReply::InsecureRedirectError, "Redirected from https to http");

    if (originOf(target) != originOf(head.url())) {
        for (const char* name : {"Authorization", "Cookie", "Host"})
            head.setRawHeader(name, {});
    }
    if (status == 303 ? m_request.method != "HEAD" : status < 303 && m_request.method == "POST") {
        m_request.method = "GET";
        m_request.body.clear();
        for (const char* name : {"Content-Type", "Content-Length"})
            head.setRawHeader(name, {});
    }
    head.setUrl(target);
    dropReply();
    request();
}

void DataTask::readBody()
{
    if (m_reply->error())
        return fail(m_reply->error(), m_reply->errorString());
    if (const QByteArray block = m_reply->read(std::min(m_reply->bytesAvailable(), readBufferSize)); !block.isEmpty())
        return report([&] { Q_EMIT dataReceived(block); });
    // Reading can find a fault of its own.
    if (m_reply->error())
        fail(m_reply->error(), m_reply->errorString());
    else if (m_reply->isFinished())
        end(std::nullopt);
}

void DataTask::report(const std::function<void()>& emitSignal)
{
    const QPointer self(this);
    // The time that a listener takes is not the server's.
    m_silence.stop();
    m_isReporting = true;
    emitSignal();
    if (!self)
        return;
    m_isReporting = false;
    scheduleStep();
}

void DataTask::dropReply()
{
    m_silence.stop();
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        // Qt warns when a reply is closed between its error and its end.
        if (reply->error() && !reply->isFinished()) {
            connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        } else {
            reply->abort();
            reply->deleteLater();
        }
    }
    m_turn.reset();
}

void DataTask::fail(QNetworkReply::NetworkError code, const QString& description)
{
    end(VMKDownloadError{VMKDownloadError::networkDomain, code, description});
}

void DataTask::end(const std::optional<VMKDownloadError>& error)
{
    if (std::exchange(m_state, State::Ended) == State::Ended)
        return;
    m_error = error;
    dropReply();
    scheduleStep();
}

} // namespace vmk
