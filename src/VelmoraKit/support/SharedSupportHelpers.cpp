/*
 * Runs the support tool's actions on its host application, from gathering logs and samples to
 * resetting permissions and packing a folder. The coroutines ask the virtual functions for names
 * and identifiers, hand copies of them to background work and carry on in the event loop of the
 * helpers' object. Files that were made reach the user through present(), questions through ask().
 * The helpers may be destroyed while an alert is open, so code that needs them afterwards has to
 * check first.
 */
#include <VelmoraKit/support/SharedSupportHelpers.h>

#include <VelmoraKit/components/Sleep.h>
#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/desktop/Privacy.h>
#include <VelmoraKit/platform/desktop/Processes.h>
#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/windows/Alert.h>
#include <VelmoraKit/support/Flow_p.h>
#include <VelmoraKit/support/HostSystem_p.h>
#include <VelmoraKit/support/SupportFiles_p.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>

#include <filesystem>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr auto timeToQuit = 3s;
constexpr int quitCheckMilliseconds = 100;

using Instances = QList<RunningApplication>;

QFuture<Instances> runningInstances(const QStringList& bundleIDs)
{
    return backgroundResult([bundleIDs] {
        Instances instances;
        for (const QString& identifier : bundleIDs) {
            for (const RunningApplication& instance : RunningApplication::withBundleIdentifier(identifier)) {
                // Many programs take a second SIGTERM as an order to quit without saving.
                if (!instances.contains(instance))
                    instances.append(instance);
            }
        }
        return instances;
    });
}

// True for an empty list as well, so quitApp() succeeds at once, without waiting or an alert, when
// nothing was running.
bool haveTerminated(const Instances& instances)
{
    return std::ranges::all_of(instances, &RunningApplication::isTerminated);
}

QFuture<SupportFiles> runProcessSampleScript(const QString& appName, const QStringList& processNames)
{
    return backgroundResult([=] { return writeProcessSamples(appName, processNames); });
}

// Calls the static overload, which needs no helpers object: the reset can run on even if the
// helpers are destroyed meanwhile.
QFuture<QStringList> resetInBackground(const QString& app, const QStringList& permissions)
{
    return backgroundResult([=] { return SharedSupportHelpers::resetPermissions(app, permissions); });
}

// Why nothing was started, or nothing.
std::optional<QString> launchParentApp()
{
    const std::optional<AppBundle> host = hostBundle();
    if (!host) {
        return "Nothing was started: " + AppBundle::main().enclosing(3).path()
               + " is not an application folder that nobody else can change.";
    }
    const QString program = host->executablePath();
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        return "No program could be started in " + host->path();
    return std::nullopt;
}

// Whether the program ran and reported success.
bool runProgram(const QString& path, const QStringList& arguments, const QString& workingDirectory = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setWorkingDirectory(workingDirectory);
    process.start(path, arguments);
    if (!process.waitForStarted(-1)) {
        logLine("Could not run " + path + ": " + process.errorString());
        return false;
    }
    process.waitForFinished(-1);
    // exitCode() means something only after a normal exit, so a program that crashed counts as
    // failed whatever its code.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool zipWithArguments(const QString& folder, const QStringList& args)
{
    return runProgram("/usr/bin/zip", args, folder);
}

// Keeps the windows alive meanwhile.
template <class T>
T waitFor(const QFuture<T>& future)
{
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    // Connected before setFuture(), so the signal cannot be missed. For a future that has already
    // finished, the watcher reports it through the event loop, after exec() has begun.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
    return future.result();
}

// Tells what failed, and shows what did not. That the desktop found no program to show it may come later, and
// is told in a turn of its own unless the helpers have ended.
void present(QObject* helpers, const SupportFiles& files, const QString& failureMessage)
{
    const QPointer alive(helpers);
    if (!files.failures.isEmpty())
        Alert{failureMessage, files.failures.join('\n')}.runModal();
    // The alert may have outlived the helpers, hence the check. Failures do not rule out a path: a
    // partly successful result is both reported and shown.
    if (!alive || files.path.isEmpty())
        return;
    // Without a context object the continuation may run on another thread, so `alive` is tested
    // only after the move to the main thread, where the helpers live.
    Workspace::shared().showFile(files.path).then([alive, path = files.path](bool shown) {
        if (!shown) {
            onMainThread([alive, path] {
                if (alive)
                    Alert{"No program was found to show the result", "It is at " + path}.runModal();
            });
        }
    });
}

// An alert may see the end of the helpers, so it does not run inside one of their coroutines but in a later turn.
QFuture<int> ask(QObject* helpers, const Alert& alert)
{
    // The alert is captured by value because the caller's one lives in a coroutine frame, which
    // goes when the helpers are destroyed, possibly while the alert is still open.
    return sleepMilliseconds(0, helpers).then([alert] { return alert.runModal().button; });
}

QFuture<void> presentLater(QObject* helpers, const SupportFiles& files, const QString& failureMessage)
{
    return sleepMilliseconds(0, helpers).then([=] { present(helpers, files, failureMessage); });
}

} // namespace

const QString SharedSupportHelpers::disclaimer = QStringLiteral(
    "I consent to sharing diagnostic files with Velmora, provided there is an internet connection and the setting to "
    "send anonymous crash reports is enabled. These files may include personally identifiable information, such as my "
    "machine name and user login name, and will be used for the sole purpose of receiving technical support.");

QString SharedSupportHelpers::copyright()
{
    return AppBundle::main().infoString("NSHumanReadableCopyright").value_or(QString());
}

QFuture<QStringList> SharedSupportHelpers::appNames() const
{
    return finishedFuture(QStringList{appName()});
}

// With no identifiers createProcessSample() finds nothing running, quitApp() succeeds at once and
// resetPermissions() resets nothing and lists no failure, so a derived class has to name the
// host's identifiers here.
QFuture<QStringList> SharedSupportHelpers::bundleIDs() const
{
    return finishedFuture(QStringList());
}

QStringList SharedSupportHelpers::systemPermissions() const
{
    return {"Camera",
            "Microphone",
            "Accessibility",
            "AppleEvents",
            "ScreenCapture",
            "SystemPolicyAllFiles",
            "SystemPolicyDesktopFolder",
            "SystemPolicyDocumentsFolder",
            "SystemPolicyDownloadsFolder"};
}

void SharedSupportHelpers::gatherCrashLogs()
{
    const QList<QByteArray> logs = findCrashLogs(appName());
    if (logs.isEmpty()) {
        Alert{"No crash logs found"}.runModal();
        return;
    }
    // A folder of reports can be large.
    const QPointer self(this);
    // The event loop inside waitFor() can bring the end of the helpers, so `this` is used again
    // only after `self` is tested. The lambda holds its own copy of the list.
    const SupportFiles copies = waitFor(backgroundResult([logs] { return copyCrashLogs(logs); }));
    if (self)
        present(this, copies, "Failed to copy crash logs");
}

void SharedSupportHelpers::createDiagnosticReport(const SharedDiagnosticCollector& collector)
{
    // The empty last entry becomes a blank line between the heading and the collected lines once
    // everything is joined.
    const QStringList heading{appName() + ' ' + systemName("Mac") + " Diagnostic Report",
                              "============================", ""};
    present(this, writeDiagnosticReport((heading + collector.collectDiagnostics()).join('\n')),
            "Failed to write the diagnostic report");
}

QFuture<void> SharedSupportHelpers::createProcessSample()
{
    const QString name = appName();
    const QStringList identifiers = co_await bundleIDs();
    const Instances instances = co_await runningInstances(identifiers);
    if (!instances.isEmpty()) {
        const QStringList processNames = co_await appNames();
        const SupportFiles samples = co_await runProcessSampleScript(name, processNames);
        co_await presentLater(this, samples, "Failed to sample " + name);
        co_return;
    }

    const Alert notRunning{.messageText = name + " is not running",
                           .informativeText =
                               "Please reopen " + name + " and replicate the problem you are experiencing.",
                           .buttons = {"OK", "Open " + name},
                           .cancelButton = 0};
    const int answer = co_await ask(this, notRunning);
    // Answers are positions in `buttons`: 1 is the offer to open the host, while 0, also the
    // cancel button, ends the action.
    if (answer != 1)
        co_return;
    const std::optional<QString> whyNotStarted = launchParentApp();
    if (whyNotStarted) {
        const Alert failure{"Failed to open " + name, *whyNotStarted};
        co_await ask(this, failure);
    }
}

QFuture<void> SharedSupportHelpers::resetSystemPermissions()
{
    const QString name = appName();
    const Alert question{.messageText = "Are you sure you want to reset all " + name + " system permissions?",
                         .buttons = {"Reset", "Cancel"},
                         .cancelButton = 1};
    const int answer = co_await ask(this, question);
    if (answer != 0)
        co_return;
    const bool hasQuit = co_await quitApp();
    // quitApp() has already shown its own alert when it gives false, so nothing more is told here.
    if (!hasQuit)
        co_return;

    const QStringList failures = co_await resetPermissions();
    const Alert outcome{failures.isEmpty() ? name + " system permissions reset"
                                           : "Failed to reset some " + name + " system permissions",
                        failures.join('\n')};
    co_await ask(this, outcome);
}

QFuture<bool> SharedSupportHelpers::quitApp()
{
    const QStringList identifiers = co_await bundleIDs();
    // A snapshot: instances started after this are neither asked to quit nor waited for.
    const Instances instances = co_await runningInstances(identifiers);
    for (const RunningApplication& instance : instances)
        instance.terminate();

    const QDeadlineTimer deadline(timeToQuit, Qt::PreciseTimer);
    // Awaiting between the checks gives the event loop its turn, and destroying the helpers during
    // a wait ends the coroutine there.
    while (!haveTerminated(instances) && !deadline.hasExpired())
        co_await sleepMilliseconds(quitCheckMilliseconds, this);
    // Asked again because the loop also ends at the deadline, and an instance may have quit since
    // the last check.
    if (haveTerminated(instances))
        co_return true;

    const Alert failure{"Failed to terminate " + appName() + " process. Close all " + appName()
                        + " processes and try again."};
    co_await ask(this, failure);
    co_return false;
}

QFuture<QStringList> SharedSupportHelpers::resetPermissions()
{
    const QStringList identifiers = co_await bundleIDs();
    QStringList failures;
    // One identifier at a time, each with the whole list: two identifiers and the nine default
    // services make 18 resets.
    for (const QString& identifier : identifiers)
        failures += co_await resetInBackground(identifier, systemPermissions());
    co_return failures;
}

QStringList SharedSupportHelpers::resetPermissions(const QString& app, const QStringList& permissions)
{
    QStringList failures;
    for (const QString& service : permissions) {
        // An empty answer means success. A failure is noted as `Camera (APP): reason`, and the
        // remaining services are still tried.
        if (const QString why = Privacy::shared().reset(service, app); !why.isEmpty())
            failures.append(service + " (" + app + "): " + why);
    }
    return failures;
}

void SharedSupportHelpers::runShellScript(const QString& path, const QStringList& script)
{
    runProgram(path, script);
}

std::optional<QUrl> SharedSupportHelpers::zipUp(const QUrl& folder)
{
    // cleanPath() drops a trailing slash, which would leave fileName() empty: /tmp/logs/ becomes
    // /tmp/logs, named logs.
    const QFileInfo source(QDir::cleanPath(folder.toLocalFile()));
    const QString name = source.fileName();
    // What a link leads to is not what was gathered.
    if (!source.isDir() || source.isSymLink() || name.isEmpty() || name == "." || name == "..")
        return std::nullopt;

    // A new archive is made in a folder of its own beside the old one, which zip would merge into, and whose name
    // another user may have made a link. Renamed into place, it replaces whatever was there, a link included.
    const QString archive = source.absoluteFilePath() + ".zip";
    // mkdtemp() writes the real name over the X's in place, so `staging` holds it from there on.
    // The folder shares the archive's parent, because rename() does not work across file systems.
    QByteArray staging = QFile::encodeName(source.absolutePath() + "/." + name + ".zip-XXXXXX");
    if (!mkdtemp(staging.data()))
        return std::nullopt;
    // Runs on each return from here on. After success only an empty folder is left, as the archive
    // has been moved out.
    const auto removeStaging = qScopeGuard([&staging] {
        std::error_code ignored;
        std::filesystem::remove_all(staging.toStdString(), ignored);
    });
    // The steps below stop at the first failure, and the permissions are narrowed before the
    // rename, so the new archive does not take its final name while others might still read it.
    const QByteArray made = staging + '/' + QFile::encodeName(name) + ".zip";
    // "./" keeps a name from being an option, -nw from being a pattern, and -y stores links as links.
    if (!zipWithArguments(source.absolutePath(), {"-q", "-r", "-y", "-nw", QFile::decodeName(made), "./" + name})
        || chmod(made, S_IRUSR | S_IWUSR) != 0 || rename(made, QFile::encodeName(archive)) != 0)
        return std::nullopt;
    // The source goes only after its archive is in place. If removing it fails, the archive is
    // still returned and what is left of the folder stays.
    std::error_code ignored;
    std::filesystem::remove_all(source.filesystemAbsoluteFilePath(), ignored);
    return QUrl::fromLocalFile(archive);
}

} // namespace vmk
