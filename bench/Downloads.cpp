#include "Bench.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

using namespace vmk;

namespace {

constexpr qint64 KiB = 1 << 10;
constexpr qint64 MiB = 1 << 20;
constexpr qint64 GiB = 1 << 30;
// Makes this program the process whose memory is measured.
constexpr auto childURLVariable = "VMK_BENCH_DOWNLOAD";
constexpr int manyFiles = 100;

// A stock web server on a free loopback port, with a configuration of its own, serving files of every size that
// the comparisons fetch. Files of /N hold N bytes; /many/I are ten mebibytes each.
class WebServer {
public:
    WebServer()
    {
        const QString root = m_folder.filePath("files");
        QDir().mkpath(root + "/many");
        for (const qint64 size : {4 * KiB, MiB, GiB})
            makeFile(root + '/' + QString::number(size), size);
        for (int i = 0; i < manyFiles; ++i)
            makeFile(root + "/many/" + QString::number(i), 10 * MiB);

        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            qFatal("No loopback port is free");
        m_port = probe.serverPort();
        probe.close();

        QFile configuration(m_folder.filePath("nginx.conf"));
        if (!configuration.open(QIODevice::WriteOnly))
            qFatal("Could not write the web server's configuration");
        configuration.write(QString(R"(daemon off;
master_process off;
pid %1/nginx.pid;
error_log %1/error.log;
events { worker_connections 1024; }
http {
    access_log off;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 100000;
    client_body_temp_path %1/body;
    proxy_temp_path %1/proxy;
    fastcgi_temp_path %1/fastcgi;
    uwsgi_temp_path %1/uwsgi;
    scgi_temp_path %1/scgi;
    default_type application/octet-stream;
    server {
        listen 127.0.0.1:%2;
        root %1/files;
    }
}
)")
                                .arg(m_folder.path())
                                .arg(m_port)
                                .toUtf8());
        configuration.close();

        const QString program = QStandardPaths::findExecutable("nginx", {"/usr/sbin", "/usr/local/sbin"});
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        // It ends with this program, however that ends.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(program.isEmpty() ? "nginx" : program,
                        {"-p", m_folder.path(), "-c", configuration.fileName(), "-e", m_folder.filePath("error.log")});
        if (!m_process.waitForStarted())
            qFatal("Could not start nginx");
        QElapsedTimer waited;
        waited.start();
        while (!answers()) {
            if (m_process.state() != QProcess::Running || waited.hasExpired(10'000))
                qFatal("nginx does not answer on port %d", m_port);
            QThread::msleep(10);
        }
    }

    ~WebServer()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    QUrl url(const QString& path) const { return QString("http://127.0.0.1:%1/%2").arg(m_port).arg(path); }
    QUrl url(qint64 size) const { return url(QString::number(size)); }
    QList<QUrl> many() const
    {
        QList<QUrl> urls;
        for (int i = 0; i < manyFiles; ++i)
            urls.append(url("many/" + QString::number(i)));
        return urls;
    }

private:
    // Without blocks on the disk: the server reads zeros from the page cache.
    static void makeFile(const QString& path, qint64 size)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            qFatal("Could not make %s", qPrintable(path));
    }

    bool answers() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        return socket.waitForConnected(100);
    }

    QTemporaryDir m_folder;
    quint16 m_port = 0;
    QProcess m_process;
};

qint64 sizeOf(const QUrl& url)
{
    return url.path().startsWith("/many/") ? 10 * MiB : url.fileName().toLongLong();
}

void checkSize(const QString& path, const QUrl& url)
{
    if (QFileInfo(path).size() != sizeOf(url))
        qFatal("%s is incomplete", qPrintable(path));
}

// A host's window with the button on the screen and its list open.
struct Host {
    VMKDownloadManager manager{{}};
    VMKDownloadsButton button;
    VMKDownloadsPopoverController popover{nullptr};

    Host()
    {
        button.setDownloadManager(&manager);
        button.show();
        popover.openDownloadsPopover(&button);
        manager.start();
        QCoreApplication::processEvents();
    }

    /// In milliseconds, from the start to the last end, which checking and deleting the files are no part of.
    double download(const QList<QUrl>& urls)
    {
        const QTemporaryDir folder;
        const double time = bench::milliseconds([&] {
            for (int i = 0; i < urls.size(); ++i)
                manager.startDownload(urls[i], QUrl::fromLocalFile(folder.filePath(QString::number(i))), true, {});
            for (const VMKDownloadPtr& download : manager.downloads()) {
                while (download->isDownloading())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        });
        for (int i = 0; i < urls.size(); ++i)
            checkSize(manager.downloads()[i]->fileURL().toLocalFile(), urls[i]);
        manager.setDownloads({});
        return time;
    }
};

double millisecondsForAll(const QList<QUrl>& urls)
{
    Host host;
    return host.download(urls);
}

// Six at a time, as the manager fetches from one server.
double millisecondsOfCurl(const QList<QUrl>& urls)
{
    const QTemporaryDir folder;
    QStringList arguments{"-q", "-s", "-f", "--no-progress-meter", "--noproxy", "*", "--parallel", "--parallel-max",
                          "6"};
    for (int i = 0; i < urls.size(); ++i)
        arguments << "-o" << folder.filePath(QString::number(i)) << urls[i].toString();
    const double time = bench::milliseconds([&] {
        if (QProcess::execute("curl", arguments) != 0)
            qFatal("curl failed");
    });
    for (int i = 0; i < urls.size(); ++i)
        checkSize(folder.filePath(QString::number(i)), urls[i]);
    return time;
}

qint64 statusKibibytes(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        qFatal("No /proc/self/status");
    return QRegularExpression(field + QString(R"(:\s*(\d+))")).match(status.readAll()).captured(1).toLongLong();
}

// What the download adds to the peak, beyond what the host had before it.
double peakMegabytes(const QUrl& url)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childURLVariable, url.toString());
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
    Host host;
    const qint64 before = statusKibibytes("VmRSS");
    // Forgets the host's own start-up, so that the peak is that of the download.
    if (QFile reset("/proc/self/clear_refs"); !reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        qFatal("Could not reset the peak");
    host.download({url});
    printf("%lld", std::max<qint64>(1, statusKibibytes("VmHWM") - before));
    fflush(stdout);
    _exit(0);
}

// Every core busy while it lives.
class Load {
public:
    Load()
    {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {}
            });
        }
    }
    ~Load() { m_stop = true; }

private:
    std::atomic<bool> m_stop = false;
    std::vector<std::jthread> m_threads;
};

constexpr std::chrono::milliseconds tick(5);

// The worst lateness of a 5 ms timer of the main thread while `work` runs the event loop.
double worstLateness(const std::function<void()>& work)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(tick);
    QElapsedTimer clock;
    qint64 worst = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        worst = std::max(worst, clock.nsecsElapsed() - qint64(std::chrono::nanoseconds(tick).count()));
        clock.start();
    });
    const Load load;
    clock.start();
    timer.start();
    work();
    return double(worst) / 1e6;
}

bench::Sides speed()
{
    const auto server = std::make_shared<WebServer>();
    return {[=] { return millisecondsForAll({server->url(GiB)}); },
            [=] { return millisecondsOfCurl({server->url(GiB)}); }};
}

bench::Sides speedOfMany()
{
    const auto server = std::make_shared<WebServer>();
    return {[=] { return millisecondsForAll(server->many()); }, [=] { return millisecondsOfCurl(server->many()); }};
}

bench::Sides memory()
{
    if (qEnvironmentVariableIsSet(childURLVariable))
        downloadAndPrintPeakMemory(qEnvironmentVariable(childURLVariable));
    const auto server = std::make_shared<WebServer>();
    return {[=] { return peakMegabytes(server->url(GiB)); }, [=] { return peakMegabytes(server->url(MiB)); }};
}

bench::Sides lateness()
{
    const auto server = std::make_shared<WebServer>();
    const auto host = std::make_shared<Host>();
    // The idle side waits as long as the download took.
    const auto lasted = std::make_shared<qint64>(1000);
    return {[=] { return worstLateness([=] { *lasted = qint64(host->download({server->url(GiB)})); }); },
            [=] {
                return worstLateness([=] {
                    QEventLoop loop;
                    QTimer::singleShot(*lasted, &loop, &QEventLoop::quit);
                    loop.exec();
                });
            }};
}

bench::Sides growth()
{
    const auto server = std::make_shared<WebServer>();
    const auto many = [=](int count) { return QList<QUrl>(count, server->url(4 * KiB)); };
    return {[=] { return millisecondsForAll(many(2000)) / 2000; }, [=] { return millisecondsForAll(many(200)) / 200; }};
}

const bool added = bench::add({"download", 1.2, speed, 7}) && bench::add({"download-many", 1.2, speedOfMany, 7})
                   && bench::add({"download-memory", 1.1, memory, 3, "MB"})
                   && bench::add({"download-timer", 2, lateness, 5}) && bench::add({"download-growth", 1.5, growth, 7});

} // namespace
