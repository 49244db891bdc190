#include <VelmoraKit/support/SupportFiles_p.h>

#include <VelmoraKit/platform/desktop/ProcessSample_p.h>

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>

#include <filesystem>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vmk {

namespace {

constexpr char coreDumpFolder[] = "/var/lib/systemd/coredump";
/// The kernel keeps no more of a program's name.
constexpr int longestCommandName = 15;

fs::path toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString failureLine(const QString& subject, const std::error_code& error)
{
    return subject + ": " + QString::fromStdString(error.message());
}

// Anyone may have put something under our name in the shared folder. We then take a name that nobody can guess.
QString privateTemporaryFolder()
{
    // Qt gives no path for a TMPDIR that does not exist.
    const QString shared = QDir::tempPath();
    if (shared.isEmpty())
        return {};
    QString path = shared + "/velmorakit-" + QString::number(geteuid());
    const QByteArray encoded = QFile::encodeName(path);
    mkdir(encoded, S_IRWXU);
    struct stat found;
    if (lstat(encoded, &found) == 0 && S_ISDIR(found.st_mode) && found.st_uid == geteuid()
        && (found.st_mode & ACCESSPERMS) == S_IRWXU)
        return path;

    QTemporaryDir substitute(path + "-XXXXXX");
    substitute.setAutoRemove(false);
    return substitute.isValid() ? substitute.path() : QString();
}

// The suffix keeps it from being "..", and without slashes it stays in its folder.
QString fileName(QString name, const QString& suffix)
{
    return name.replace('/', '_').replace(QChar::Null, '_') + suffix;
}

SupportFiles emptyFolder(const QString& name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    const QString parent = privateTemporaryFolder();
    if (parent.isEmpty())
        return {.failures = {"No folder could be made in " + qEnvironmentVariable("TMPDIR", QDir::tempPath())}};
    const QString path = parent + '/' + name;
    std::error_code error;
    fs::remove_all(toPath(path), error);
    if (!error)
        fs::create_directory(toPath(path), error);
    return error ? SupportFiles{.failures = {failureLine(path, error)}} : SupportFiles{path};
}

SupportFiles writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return {path};
    return {.failures = {QFileInfo(path).fileName() + ": " + file.errorString()}};
}

SupportFiles writeProcessSample(const QString& folder, const QString& name)
{
    std::vector<std::future<QString>> samples;
    for (const RunningApplication& process : RunningApplication::named(name))
        samples.push_back(std::async(std::launch::async, sampleProcess, process));
    if (samples.empty())
        return {.failures = {name + ": no process of that name is running"}};
    QStringList texts;
    for (auto& sample : samples)
        texts.append(sample.get());
    return writeText(folder + '/' + fileName(name, "Sample.txt"), texts.join('\n'));
}

// Each item that is missing from the folder has left one failure.
SupportFiles unlessEmpty(SupportFiles folder, qsizetype items)
{
    if (items > 0 && folder.failures.size() == items)
        folder.path.clear();
    return folder;
}

QString stateFolder()
{
    const QString chosen = qEnvironmentVariable("XDG_STATE_HOME");
    return chosen.startsWith('/') ? chosen : QDir::homePath() + "/.local/state";
}

} // namespace

QStringList findCrashLogs(const QString& appName, const QString& programName)
{
    const QDir reports(stateFolder() + "/Logs/DiagnosticReports");
    QStringList paths;
    for (const QString& name :
         reports.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name.startsWith(appName))
            paths.append(reports.filePath(name));
    }
    return paths + findCoreDumps(coreDumpFolder, programName);
}

// They are named core.COMMAND.UID.BOOT.PID.TIME, with \xNN for a dot or a blank in the command. A dump holds the
// program's memory, keys and passwords among it, so a name that merely begins alike is not enough.
QStringList findCoreDumps(const QString& folder, const QString& programName)
{
    QStringList paths;
    if (programName.isEmpty())
        return paths;
    for (const QFileInfo& dump :
         QDir(folder).entryInfoList({"core.*"}, QDir::Files | QDir::Readable | QDir::NoSymLinks)) {
        const QStringList fields = dump.fileName().split('.');
        const QString command =
            QByteArray::fromPercentEncoding(fields[1].toUtf8().replace("%", "%25").replace("\\x", "%"));
        if (fields.value(2) == QString::number(geteuid()) && command == programName.left(longestCommandName))
            paths.append(dump.filePath());
    }
    return paths;
}

SupportFiles copyCrashLogs(const QStringList& paths)
{
    SupportFiles folder = emptyFolder();
    if (folder.path.isEmpty())
        return folder;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        const fs::path copy = toPath(folder.path + '/' + name);
        std::error_code error;
        fs::copy(toPath(path), copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (!error)
            continue;
        folder.failures.append(failureLine(name, error));
        // Half a report would pass for a whole one.
        fs::remove_all(copy, error);
    }
    return unlessEmpty(folder, paths.size());
}

SupportFiles writeProcessSamples(const QString& appName, QStringList processNames)
{
    SupportFiles folder = emptyFolder(fileName(appName, "Support"));
    if (folder.path.isEmpty())
        return folder;
    processNames.removeDuplicates();
    std::vector<std::future<SupportFiles>> samples;
    for (const QString& name : std::as_const(processNames))
        samples.push_back(std::async(std::launch::async, writeProcessSample, folder.path, name));
    for (auto& sample : samples)
        folder.failures += sample.get().failures;
    return unlessEmpty(folder, processNames.size());
}

SupportFiles writeDiagnosticReport(const QString& text)
{
    const SupportFiles folder = emptyFolder();
    return folder.path.isEmpty() ? folder : writeText(folder.path + "/Diagnostics.txt", text);
}

} // namespace vmk
