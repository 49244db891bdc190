#include <VelmoraKit/platform/desktop/Workspace.h>

#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/desktop/Service.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace vmk {

namespace {

// Inside a sandbox the desktop's portal shows files, which Qt asks.
bool isSandboxed()
{
    return QFile::exists("/.flatpak-info") || qEnvironmentVariableIsSet("SNAP");
}

/// The status with which xdg-open says that it found no way to open a file.
constexpr int noMethodStatus = 3;
constexpr int viewerCheckMilliseconds = 20;

QByteArray procFile(qint64 pid, const QString& name)
{
    QFile file(QString("/proc/%1/").arg(pid) + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the desktop is not one that it knows, xdg-open tries viewer after viewer, runs each itself and waits for
// it, and passes on how the last one ended, or says that it had no method. So a viewer that showed the file may
// still leave a failure. A viewer is a process below it that was given the file, other than its own helpers and the
// shells that they run.
bool hasStartedAViewer(qint64 opener, const QByteArray& path)
{
    static const QByteArrayList helpers{"xdg-open", "xdg-mime", "file", "gio",  "mimetype", "run-mailcap",
                                        "mimeopen", "sh",       "dash", "bash", "perl"};
    QList<qint64> below{opener};
    for (qsizetype next = 0; next < below.size(); ++next) {
        const qint64 pid = below[next];
        for (const QByteArray& child : procFile(pid, QString("task/%1/children").arg(pid)).split(' ')) {
            if (child.toLongLong() > 0)
                below.append(child.toLongLong());
        }
        if (pid == opener || helpers.contains(procFile(pid, "comm").trimmed()))
            continue;
        if (procFile(pid, "cmdline").split('\0').contains(path))
            return true;
    }
    return false;
}

class DesktopWorkspace : public Workspace {
public:
    bool openURL(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    // Qt only starts the desktop's opener, which may still find no program. Its exit status tells; where it runs
    // the program itself, that comes when the program ends, and the program's own failure is not the opener's.
    QFuture<bool> showFile(const QString& path) override
    {
        // Without an application object there is no event loop to hear the opener end.
        const QString opener = QStandardPaths::findExecutable("xdg-open");
        if (opener.isEmpty() || isSandboxed() || !QCoreApplication::instance())
            return Workspace::showFile(path);

        const auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        auto* process = new QProcess;
        process->setProgram(opener);
        process->setArguments({path});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        const auto finish = [process, promise](bool shown) {
            promise->addResult(shown);
            promise->finish();
            process->deleteLater();
        };
        // Only its word that it had no method, with no viewer seen, means that no program showed the file.
        auto* viewerCheck = new QTimer(process);
        const auto viewerStarted = std::make_shared<bool>(false);
        QObject::connect(viewerCheck, &QTimer::timeout, process,
                         [process, viewerCheck, viewerStarted, file = QFile::encodeName(path)] {
                             if (process->processId() > 0 && hasStartedAViewer(process->processId(), file)) {
                                 *viewerStarted = true;
                                 viewerCheck->stop();
                             }
                         });
        QObject::connect(process, &QProcess::started, viewerCheck,
                         [viewerCheck] { viewerCheck->start(viewerCheckMilliseconds); });
        QObject::connect(process, &QProcess::finished, [finish, viewerStarted](int code, QProcess::ExitStatus status) {
            finish(status != QProcess::NormalExit || code != noMethodStatus || *viewerStarted);
        });
        QObject::connect(process, &QProcess::errorOccurred, [finish](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finish(false);
        });
        process->start();
        return promise->future();
    }

    void beep() override
    {
        // The beep needs a widget application, which a console host lacks.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

} // namespace

QFuture<bool> Workspace::showFile(const QString& path)
{
    return finishedFuture(openURL(QUrl::fromLocalFile(path)));
}

Workspace& Workspace::shared()
{
    return sharedService<Workspace, DesktopWorkspace>();
}

} // namespace vmk
