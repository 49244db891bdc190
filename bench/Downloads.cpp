#include "Bench.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>

#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vmk;

namespace {

constexpr qint64 KiB = 1 << 10;
constexpr qint64 MiB = 1 << 20;
constexpr qint64 GiB = 1 << 30;
// Makes this program the process whose memory is measured.
constexpr auto childURLVariable = "VMK_BENCH_DOWNLOAD";

// Answers /N with N bytes, from a thread of its own and as fast as they are taken.
class Server {
public:
    Server()
    {
        if (!m_listener.listen(QHostAddress::LocalHost))
            qFatal("Could not listen on loopback");
        m_listener.pauseAccepting();
        fcntl(descriptor(), F_SETFL, 0);
        m_thread = std::jthread([listener = descriptor()] {
            for (int client; (client = accept(listener, nullptr, nullptr)) >= 0; close(client))
                answer(client);
        });
    }
    ~Server() { shutdown(descriptor(), SHUT_RDWR); }

    QUrl url(qint64 size) const { return QString("http://127.0.0.1:%1/%2").arg(m_listener.serverPort()).arg(size); }

private:
    int descriptor() const { return int(m_listener.socketDescriptor()); }

    static void answer(int client)
    {
        static const QByteArray block(MiB, 'x');
        char request[4096] = {};
        if (recv(client, request, sizeof request - 1, 0) <= 0)
            return;
        qint64 left = QByteArray(request).split(' ').value(1).mid(1).toLongLong();
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(left) + "\r\n\r\n";
        qint64 sent = send(client, head.constData(), head.size(), MSG_NOSIGNAL | MSG_MORE);
        for (; left > 0 && sent > 0; left -= sent)
            sent = send(client, block.constData(), std::min(left, MiB), MSG_NOSIGNAL);
    }

    QTcpServer m_listener;
    std::jthread m_thread;
};

void checkSize(const QString& path, const QUrl& url)
{
    if (QFileInfo(path).size() != url.fileName().toLongLong())
        qFatal("%s is incomplete", qPrintable(path));
}

// With the button on the screen and its list open.
double millisecondsForEach(const QUrl& url, int count = 1)
{
    const QTemporaryDir folder;
    VMKDownloadManager manager({});
    VMKDownloadsButton button;
    button.setDownloadManager(&manager);
    button.show();
    VMKDownloadsPopoverController popover(nullptr);
    popover.openDownloadsPopover(&button);
    manager.start();
    QCoreApplication::processEvents();

    const double time = bench::milliseconds([&] {
        for (int i = 0; i < count; ++i)
            manager.startDownload(url, QUrl::fromLocalFile(folder.filePath(QString::number(i))), true, {});
        for (const VMKDownloadPtr& download : manager.downloads()) {
            while (download->isDownloading())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    for (const VMKDownloadPtr& download : manager.downloads())
        checkSize(download->fileURL().toLocalFile(), url);
    return time / count;
}

double millisecondsOfCurl(const QUrl& url)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("0");
    const double time = bench::milliseconds([&] {
        QProcess::execute("curl", {"-q", "-s", "--noproxy", "*", "-o", path, url.toString()});
    });
    checkSize(path, url);
    return time;
}

double peakMegabytes(const QUrl& url)
{
    const QTemporaryDir scratch;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childURLVariable, url.toString());
    environment.insert("TMPDIR", scratch.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"download-memory"});
    child.waitForFinished(-1);
    const double kibibytes = child.readAllStandardOutput().toDouble();
    if (kibibytes <= 0)
        qFatal("The download failed: %s", child.readAllStandardError().constData());
    return kibibytes * KiB / 1e6;
}

[[noreturn]] void downloadAndPrintPeakMemory(const QUrl& url)
{
    millisecondsForEach(url);
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        printf("%s", qPrintable(QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll()).captured(1)));
    fflush(stdout);
    _exit(0);
}

bench::Sides speed()
{
    const auto server = std::make_shared<Server>();
    return {[=] { return millisecondsForEach(server->url(GiB)); },
            [=] { return millisecondsOfCurl(server->url(GiB)); }};
}

bench::Sides memory()
{
    if (qEnvironmentVariableIsSet(childURLVariable))
        downloadAndPrintPeakMemory(qEnvironmentVariable(childURLVariable));
    const auto server = std::make_shared<Server>();
    return {[=] { return peakMegabytes(server->url(GiB)); }, [=] { return peakMegabytes(server->url(MiB)); }};
}

bench::Sides growth()
{
    const auto server = std::make_shared<Server>();
    return {[=] { return millisecondsForEach(server->url(4 * KiB), 2000); },
            [=] { return millisecondsForEach(server->url(4 * KiB), 200); }};
}

const bool added = bench::add({"download", 1.2, speed, 7}) && bench::add({"download-memory", 1.5, memory, 3, "MB"})
                   && bench::add({"download-growth", 1.5, growth, 7});

} // namespace
