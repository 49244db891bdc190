/*
 * Runs one HTTP transfer as a state machine driven from the event loop. Progress of the exchange,
 * a finished report and the end all lead to scheduleStep(), and the deferred step() looks at the
 * state and does the next thing: read the head, follow a redirect, report bytes or report the end.
 * Nothing is sent before the session gives a turn, and a redirect goes back through that wait.
 * Since signals leave from step() alone, cancel() merely records the end and lets a later step
 * tell it.
 */
#include <VelmoraKit/downloads/transfer/DataTask_p.h>

#include <VelmoraKit/downloads/transfer/FileNames_p.h>
#include <VelmoraKit/platform/core/Defer.h>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr std::chrono::milliseconds longestSilence = 60s;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Digits alone count, so "12a" gives -1. A number too big for qint64 becomes the largest one,
// since it is huge rather than unknown.
qint64 announcedLength(const HttpExchange& exchange)
{
    const QByteArray digits = exchange.rawHeader("Content-Length").trimmed();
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
    // The request's own timeout moves to this timer, which starts when the request is sent, not
    // while it waits for a turn. The request's is then switched off, so that one clock decides.
    m_silence.setInterval(head.transferTimeout() > 0 ? head.transferTimeout() * 1ms : longestSilence);
    connect(&m_silence, &QTimer::timeout, this, [this] { fail(QNetworkReply::TimeoutError, "The server is silent"); });
    head.setTransferTimeout(0);

    // The file as the server holds it, so that the announced length is the file's.
    if (!head.hasRawHeader("Accept-Encoding"))
        head.setRawHeader("Accept-Encoding", "identity");
}

DataTask::~DataTask()
{
    dropExchange();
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

bool DataTask::writeBodyTo(int descriptor)
{
    return m_exchange && m_response && m_exchange->writeBodyTo(descriptor);
}

void DataTask::request()
{
    const QUrl url = m_request.request.url();
    if (url.scheme() != "http" && url.scheme() != "https")
        return fail(QNetworkReply::ProtocolUnknownError, "Only http and https can be downloaded");
    // The turn may come after cancel(), and must not start a transfer then.
    m_session.awaitTurn(url, this, [this](URLSession::Turn turn) {
        if (isRunning())
            send(std::move(turn));
    });
}

void DataTask::send(URLSession::Turn turn)
{
    m_turn = std::move(turn);
    m_exchange = std::make_unique<HttpExchange>(m_session.transport(), m_request);
    connect(m_exchange.get(), &HttpExchange::progressed, this, &DataTask::scheduleStep);
    m_silence.start();
}

void DataTask::scheduleStep()
{
    // However many signals come before the step, one is queued. Deferring it also lets step()
    // destroy the exchange, which it could not do from inside the exchange's own signal.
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
        // This stays set, so that no later step reports the end again. The listener gets a copy of
        // the error, because it may destroy the task and m_error with it.
        m_isReporting = true;
        Q_EMIT completed(std::optional(m_error));
        return;
    }
    if (!m_exchange)
        return;

    m_silence.start();
    if (m_response)
        readBody();
    else if (const std::optional<int> status = m_exchange->status())
        readHead(*status);
    else if (const auto failure = m_exchange->progress().failure)
        fail(failure->code, failure->description);
}

void DataTask::readHead(int status)
{
    if (const QByteArray location = m_exchange->rawHeader("Location"); isRedirect(status) && !location.isEmpty())
        return followRedirect(status, m_request.request.url().resolved(QUrl(QString::fromUtf8(location))));

    m_response = {status, announcedLength(*m_exchange),
                  suggestedFilename(m_exchange->rawHeader("Content-Disposition"), m_request.request.url())};
    // The task ends before the listener hears of the response, so isRunning() is already false for
    // it. The reason must be read first, as end() destroys the exchange.
    if (!m_response->isSuccess()) {
        const QString reason = m_exchange->reasonPhrase();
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
    // A 303 turns any method but HEAD into GET, and 301 and 302 do so to POST alone; 307 and 308
    // send the same method and body again.
    if (status == 303 ? m_request.method != "HEAD" : status < 303 && m_request.method == "POST") {
        m_request.method = "GET";
        m_request.body.clear();
        for (const char* name : {"Content-Type", "Content-Length"})
            head.setRawHeader(name, {});
    }
    head.setUrl(target);
    // The old turn goes before the next is asked for, so the task never waits for one while it
    // holds another.
    dropExchange();
    request();
}

// A body that fails is not reported to its end.
void DataTask::readBody()
{
    const HttpExchange::Progress progress = m_exchange->progress();
    if (progress.writeFailed) {
        return report([this, self = QPointer(this)] {
            Q_EMIT writeFailed();
            if (self)
                fail(QNetworkReply::UnknownNetworkError, "The file could not be written");
        });
    }
    if (progress.failure)
        return fail(progress.failure->code, progress.failure->description);
    // New bytes are told before the end: the step that report() schedules finds nothing new and
    // finishes.
    if (progress.bytesWritten != m_bytesWritten) {
        m_bytesWritten = progress.bytesWritten;
        return report([this] { Q_EMIT dataWritten(); });
    }
    if (progress.isFinished)
        end(std::nullopt);
}

void DataTask::report(const std::function<void()>& emitSignal)
{
    // The listener may destroy the task, so no member is touched afterwards until this is checked.
    // Steps that fall in its nested event loop do nothing, which is why one is scheduled at the
    // end.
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

void DataTask::dropExchange()
{
    m_silence.stop();
    m_exchange.reset();
    m_turn.reset();
}

void DataTask::fail(QNetworkReply::NetworkError code, const QString& description)
{
    end(VMKDownloadError{VMKDownloadError::networkDomain, code, description});
}

void DataTask::end(const std::optional<VMKDownloadError>& error)
{
    // The first end wins: cancelling after a failure keeps the failure's error.
    if (std::exchange(m_state, State::Ended) == State::Ended)
        return;
    m_error = error;
    dropExchange();
    scheduleStep();
}

} // namespace vmk
