#include "Bench.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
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

    /// In milliseconds, from the start to the last end, which checking and deleting the files are no part of. Each
    /// download has a name of its own, or else all of them ask for one.
    double download(const QList<QUrl>& urls, bool toOneName = false)
    {
        const QTemporaryDir folder;
        const double time = bench::milliseconds([&] {
            for (int i = 0; i < urls.size(); ++i) {
                const QString name = toOneName ? "file" : QString::number(i);
                manager.startDownload(urls[i], QUrl::fromLocalFile(folder.filePath(name)), true, {});
            }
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

// The worst lateness of a 5 ms timer of the main thread, in milliseconds, while `work` runs the event loop.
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
    clock.start();
    timer.start();
    work();
    return double(worst) / 1e6;
}

// What a fresh host of its own measures, with the event loop that hosts have: the allocator of a process that has done
// other work, and another event loop, hide what a host meets.
struct Child {
    QList<QUrl> urls;
    /// With a timer and every core busy; without URLs, it waits this long.
    std::optional<qint64> loadedFor;

    struct Result {
        double milliseconds;
        /// What the download added to the host's own.
        double peakMegabytes;
        double latenessMilliseconds;
    };

    Result run() const
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList words;
        for (const QUrl& url : urls)
            words.append(url.toString());
        environment.insert(childVariable, QString::number(loadedFor.value_or(-1)) + ' ' + words.join(' '));
        // The event loop that a host has.
        environment.insert("QT_NO_GLIB", "");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"download"});
        child.waitForFinished(-1);
        const QList<QByteArray> numbers = child.readAllStandardOutput().split(' ');
        if (child.exitCode() != 0 || numbers.size() != 3)
            qFatal("The child host failed");
        return {numbers[0].toDouble(), numbers[1].toDouble() * KiB / 1e6, numbers[2].toDouble()};
    }

    static constexpr auto childVariable = "VMK_BENCH_DOWNLOAD";

    [[noreturn]] static void serveIfAsked()
    {
        const QStringList words = qEnvironmentVariable(childVariable).split(' ', Qt::SkipEmptyParts);
        const qint64 loadedFor = words.value(0).toLongLong();
        QList<QUrl> urls;
        for (const QString& word : words.sliced(1))
            urls.append(word);

        Host host;
        const qint64 before = bench::statusKibibytes("VmRSS");
        // Forgets the host's own start-up, so that the peak is that of the download.
        bench::forgetPeakMemory();
        double milliseconds = 0;
        const auto work = [&] {
            if (urls.isEmpty()) {
                QEventLoop loop;
                QTimer::singleShot(loadedFor, &loop, &QEventLoop::quit);
                loop.exec();
            } else {
                milliseconds = host.download(urls);
            }
        };
        double lateness = 0;
        if (loadedFor >= 0) {
            const Load load;
            lateness = worstLateness(work);
        } else {
            work();
        }
        printf("%g %lld %g", milliseconds, std::max<qint64>(1, bench::statusKibibytes("VmHWM") - before), lateness);
        fflush(stdout);
        _exit(0);
    }
};

bench::Sides speed()
{
    if (qEnvironmentVariableIsSet(Child::childVariable))
        Child::serveIfAsked();
    const auto server = std::make_shared<WebServer>();
    return {[=] { return Child{{server->url(GiB)}}.run().milliseconds; },
            [=] { return millisecondsOfCurl({server->url(GiB)}); }};
}

bench::Sides speedOfMany()
{
    const auto server = std::make_shared<WebServer>();
    return {[=] { return Child{server->many()}.run().milliseconds; },
            [=] { return millisecondsOfCurl(server->many()); }};
}

bench::Sides memory()
{
    const auto server = std::make_shared<WebServer>();
    return {[=] { return Child{{server->url(GiB)}}.run().peakMegabytes; },
            [=] { return Child{{server->url(MiB)}}.run().peakMegabytes; }};
}

bench::Sides lateness()
{
    const auto server = std::make_shared<WebServer>();
    // The idle side waits as long as the download took.
    const auto lasted = std::make_shared<qint64>(1000);
    return {[=] {
                const Child::Result result = Child{{server->url(GiB)}, 0}.run();
                *lasted = qint64(result.milliseconds);
                return result.latenessMilliseconds;
            },
            [=] {
                return Child{{}, *lasted}.run().latenessMilliseconds;
            }};
}

bench::Sides growth()
{
    const auto server = std::make_shared<WebServer>();
    const auto many = [=](int count) { return QList<QUrl>(count, server->url(4 * KiB)); };
    return {[=] { return Host().download(many(2000)) / 2000; }, [=] { return Host().download(many(200)) / 200; }};
}

// Each of them takes a free name beside those of the others, as "file (2)": finding it costs no more for the last.
bench::Sides oneName()
{
    const auto server = std::make_shared<WebServer>();
    const auto many = [=](int count) { return Host().download(QList<QUrl>(count, server->url(4 * KiB)), true); };
    return {[=] { return many(3000); }, [=] { return many(300); }};
}

const bool added = bench::add({"download", 1.2, speed, 7}) && bench::add({"download-many", 1.2, speedOfMany, 7})
                   && bench::add({"download-memory", 1.1, memory, 3, "MB"})
                   && bench::add({"download-timer", 2, lateness, 5}) && bench::add({"download-growth", 1.5, growth, 7})
                   && bench::add({"download-one-name", 15, oneName, 7});

} // namespace
