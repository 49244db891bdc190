#pragma once

#include <VelmoraKit/downloads/URLRequest.h>
#include <VelmoraKit/downloads/VMKDownloadError.h>
#include <VelmoraKit/downloads/transfer/HttpTransport_p.h>
#include <VelmoraKit/downloads/transfer/URLSession_p.h>

#include <QTimer>

#include <optional>

namespace vmk {

/// One HTTP transfer with its redirects: a response, its blocks and then, once, the end.
///
/// Every signal comes straight from the event loop and never during another, so a listener may destroy the task,
/// which ends it silently, or its session after it.
class DataTask : public QObject {
    Q_OBJECT

public:
    struct Response {
        int status;
        /// -1 when it is unknown.
        qint64 expectedContentLength;
        QString suggestedFilename;

        bool isSuccess() const { return status >= 200 && status < 300; }
    };

    /// It waits for resume().
    DataTask(URLSession& session, const URLRequest& request);
    ~DataTask() override;

    /// Does nothing the second time.
    void resume();
    /// Stops at once, and reports the end later.
    void cancel();
    bool isRunning() const { return m_state == State::Running; }
    const std::optional<Response>& response() const { return m_response; }

    /// The body waits for this, which a listener calls when it hears of the response; its bytes then go straight
    /// into the file from another thread. False when that cannot be done.
    bool writeBodyTo(int descriptor);
    /// How much of the body is in the file.
    qint64 bytesWritten() const { return m_bytesWritten; }

Q_SIGNALS:
    /// One that is no success is followed by the end, without its body.
    void responseReceived();
    /// More of the body is in the file.
    void dataWritten();
    /// Writing the file failed, which ends the task.
    void writeFailed();
    void completed(const std::optional<vmk::VMKDownloadError>& error);

private:
    enum class State { Suspended, Running, Ended };

    void request();
    void send(URLSession::Turn turn);
    void scheduleStep();
    void step();
    void readHead(int status);
    void followRedirect(int status, const QUrl& target);
    void readBody();
    void report(const std::function<void()>& emitSignal);
    void dropExchange();
    void fail(QNetworkReply::NetworkError code, const QString& description);
    void end(const std::optional<VMKDownloadError>& error);

    URLSession& m_session;
    URLRequest m_request;
    State m_state = State::Suspended;
    URLSession::Turn m_turn;
    std::unique_ptr<HttpExchange> m_exchange;
    QTimer m_silence;
    int m_redirects = 0;
    std::optional<Response> m_response;
    std::optional<VMKDownloadError> m_error;
    qint64 m_bytesWritten = 0;
    bool m_stepIsScheduled = false;
    bool m_isReporting = false;
};

} // namespace vmk
