#include <VelmoraKit/platform/desktop/Workspace.h>

#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/desktop/Service.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace vmk {

namespace {

// Inside a sandbox the desktop's portal shows files, which Qt asks.
bool isSandboxed()
{
    return QFile::exists("/.flatpak-info") || qEnvironmentVariableIsSet("SNAP");
}

class DesktopWorkspace : public Workspace {
public:
    bool openURL(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    // Qt only starts the desktop's opener, which may still find no program. Its exit status tells; where it runs
    // the program itself, that comes when the program ends.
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
        QObject::connect(process, &QProcess::finished, [finish](int code, QProcess::ExitStatus status) {
            finish(status == QProcess::NormalExit && code == 0);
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
