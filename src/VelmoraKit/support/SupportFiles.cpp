/*
 * Produces the files that support actions hand to the user: copied crash reports, process samples
 * and a diagnostic text. Each of these jobs first gets a new folder from emptyFolder(), below a
 * temporary folder that only this user can enter, then fills it and returns a path together with
 * its failures. Copies go through the recursive copyEntry(), texts through writeFileWhole().
 * Failed system calls are reported through errno, so the order of calls around clean-up matters.
 * Samples are taken on threads of their own and gathered by the caller, which alone touches the
 * shared result.
 */
#include <VelmoraKit/support/SupportFiles_p.h>

#include <VelmoraKit/platform/core/Descriptors_p.h>
#include <VelmoraKit/platform/desktop/ProcessSample_p.h>

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vmk {

namespace {

constexpr mode_t privateFolderMode = S_IRWXU;
constexpr mode_t privateFileMode = S_IRUSR | S_IWUSR;
constexpr size_t copyBlock = 1 << 20;

// The default argument is evaluated at each call, so this must run before another call can change
// errno.
QString systemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString shown(const QByteArray& name)
{
    return QFile::decodeName(name);
}

QByteArray lastComponent(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A new folder of ours; the umask takes bits from mkdir(), so they are set again.
bool makePrivateFolder(const QByteArray& path)
{
    return mkdir(path, privateFolderMode) == 0 && chmod(path, privateFolderMode) == 0;
}

// Anyone may have put something under our name in the shared folder. We then take a name that nobody can guess.
QString privateTemporaryFolder()
{
    // Qt gives no path for a TMPDIR that does not exist.
    const QString shared = QDir::tempPath();
    if (shared.isEmpty())
        return {};
    const QString path = shared + "/velmorakit-" + QString::number(geteuid());
    const QByteArray encoded = QFile::encodeName(path);
    // The result is ignored because the folder may well exist from an earlier run; the check below
    // decides. It uses lstat() so that a link does not count as the folder it points to, and it
    // wants the exact mode: an existing folder of 0755 is passed over for a new one.
    makePrivateFolder(encoded);
    struct stat found;
    if (lstat(encoded, &found) == 0 && S_ISDIR(found.st_mode) && found.st_uid == geteuid()
        && (found.st_mode & ACCESSPERMS) == privateFolderMode)
        return path;

    QByteArray substitute = encoded + "-XXXXXX";
    // mkdtemp() replaces the six X in place, so substitute holds the real name afterwards.
    if (!mkdtemp(substitute.data()) || chmod(substitute, privateFolderMode) != 0)
        return {};
    return QFile::decodeName(substitute);
}

// The suffix keeps it from being "..", and without slashes it stays in its folder.
QString fileName(QString name, const QString& suffix)
{
    // For example, "a/b" with "Sample.txt" becomes "a_bSample.txt", and ".." with "Support"
    // becomes "..Support".
    return name.replace('/', '_').replace(QChar::Null, '_') + suffix;
}

// Without a name each call gets a folder of its own. With a fixed name the folder is reused, and
// what an earlier call left there is deleted.
SupportFiles emptyFolder(const QString& name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    const QString parent = privateTemporaryFolder();
    if (parent.isEmpty())
        return {.failures = {"No folder could be made in " + qEnvironmentVariable("TMPDIR", QDir::tempPath())}};
    const QString path = parent + '/' + name;
    std::error_code error;
    // A path that does not exist is no error here, so the first run passes as well.
    fs::remove_all(QFile::encodeName(path).toStdString(), error);
    if (error)
        return {.failures = {path + ": " + QString::fromStdString(error.message())}};
    if (!makePrivateFolder(QFile::encodeName(path)))
        return {.failures = {path + ": " + systemError()}};
    return {path};
}

// Only the stretches that hold data are read and written, so that a file with holes keeps them.
bool copyContent(int from, int to, off_t size)
{
    std::vector<char> buffer(copyBlock);
    for (off_t position = 0; position < size;) {
        // Take a file of 10 MiB whose only data lies from 4 to 5 MiB: data becomes 4 MiB and hole
        // 5 MiB, one block is copied, and the next search finds no more data and ends the loop
        // with ENXIO.
        off_t data = lseek(from, position, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break;
        // A file system that cannot tell its holes has none to keep.
        if (data < 0)
            data = position;
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0)
            hole = size;
        for (off_t offset = data; offset < hole;) {
            const ssize_t read = pread(from, buffer.data(), size_t(std::min<off_t>(copyBlock, hole - offset)), offset);
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                return false;
            if (read == 0) {
                hole = offset;
                break;
            }
            if (!writeWhole(to, buffer.data(), size_t(read), offset))
                return false;
            offset += read;
        }
        position = hole;
    }
    // Sets the length seen when the file was opened. This restores a hole at the end, which the
    // loop never writes, and cuts off whatever a growing file gained in the meantime.
    return ftruncate(to, size) == 0;
}

bool copyFile(const QByteArray& from, const QByteArray& to)
{
    const int source = open(from, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (source < 0)
        return false;
    const auto closeSource = qScopeGuard([source] { close(source); });
    struct stat entry;
    if (fstat(source, &entry) != 0)
        return false;
    // copyEntry() looked at the path, which may name something else by now, so the type is checked
    // again on the open descriptor. EINVAL gives the caller a reason to report.
    if (!S_ISREG(entry.st_mode)) {
        errno = EINVAL;
        return false;
    }
    const int copy = open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
    if (copy < 0)
        return false;
    const bool copied = fchmod(copy, privateFileMode) == 0 && copyContent(source, copy, entry.st_size);
    const int error = errno;
    return close(copy) == 0 && copied ? true : (errno = error, false);
}

struct Copying {
    QStringList failures;
    /// What is neither a file nor a folder nor a link.
    QStringList leftOut;
};

// Reading a FIFO can wait for ever, and a device can be endless, so only what stores data is copied.
bool copyEntry(const QByteArray& from, const QByteArray& to, const QByteArray& name, Copying& copying)
{
    // Reads errno, so it has to follow the failed call directly. It returns false, which lets
    // callers write "succeeded || failed()".
    const auto failed = [&] {
        copying.failures.append(shown(name) + ": " + systemError());
        return false;
    };
    struct stat entry;
    if (lstat(from, &entry) != 0)
        return failed();
    if (S_ISLNK(entry.st_mode)) {
        // readlink() cuts a long target without saying so. The extra byte reveals it: for a size
        // of 10 the buffer holds 11, and a length of 11 means that the target has grown.
        QByteArray target(entry.st_size + 1, '\0');
        const ssize_t length = readlink(from, target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size())
            return failed();
        return symlink(target.left(length), to) == 0 || failed();
    }
    if (S_ISREG(entry.st_mode))
        return copyFile(from, to) || failed();
    // Leaving an entry out counts as success, so the rest of its folder is still copied.
    if (!S_ISDIR(entry.st_mode)) {
        copying.leftOut.append(shown(name));
        return true;
    }

    if (!makePrivateFolder(to))
        return failed();
    DIR* folder = opendir(from);
    if (!folder)
        return failed();
    QList<QByteArray> names;
    // readdir() returns null both at the end and on an error; only errno, cleared beforehand,
    // tells them apart.
    errno = 0;
    while (const dirent* item = readdir(folder)) {
        if (strcmp(item->d_name, ".") != 0 && strcmp(item->d_name, "..") != 0)
            names.append(item->d_name);
    }
    const int listingError = errno;
    // Closed before the recursion, so that deep trees do not hold one open descriptor for each
    // level.
    closedir(folder);
    if (listingError != 0) {
        errno = listingError;
        return failed();
    }
    std::ranges::sort(names);
    // Stops at the first failure, so a report adds one failure at most. The partial copy is left
    // for copyCrashLogs() to remove.
    return std::ranges::all_of(names, [&](const QByteArray& item) {
        return copyEntry(from + '/' + item, to + '/' + item, name + '/' + item, copying);
    });
}

SupportFiles writeText(const QString& path, const QString& text)
{
    if (const QString failure = writeFileWhole(QFile::encodeName(path), text.toUtf8()); !failure.isEmpty())
        return {.failures = {QFileInfo(path).fileName() + ": " + failure}};
    return {path};
}

// Several processes can share a name. They are sampled at the same time, but the results are
// joined in the order in which the processes were listed, into one file.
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
    // Two failures for two items clear the path; one failure for two keeps it. With no items the
    // path of the empty folder is kept.
    if (items > 0 && folder.failures.size() == items)
        folder.path.clear();
    return folder;
}

QString stateFolder()
{
    const QString chosen = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG base directory specification has relative values ignored, so these get the default,
    // as an unset variable does.
    return chosen.startsWith('/') ? chosen : QDir::homePath() + "/.local/state";
}

} // namespace

QString writeFileWhole(const QByteArray& path, const QByteArray& content)
{
    // The staged file lies in the same folder, so the rename stays within one file system and
    // replaces an older file in a single step.
    QByteArray staged = path + ".XXXXXX";
    const int file = mkstemp(staged.data());
    if (file < 0)
        return systemError();
    bool written = fchmod(file, privateFileMode) == 0
                   && writeWhole(file, content.constData(), size_t(content.size()), 0) && fsync(file) == 0;
    int error = errno;
    // A failing close() can also mean lost data, but it must not hide the error of an earlier
    // step.
    if (close(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(staged, path) == 0)
        return {};
    if (written)
        error = errno;
    // Reached only on failure, since a successful rename has already taken the staged name away.
    // The error was saved before because unlink() may change errno.
    unlink(staged);
    return systemError(error);
}

QList<QByteArray> findCrashLogs(const QString& appName)
{
    const QByteArray folder = QFile::encodeName(stateFolder() + "/Logs/DiagnosticReports");
    const QByteArray prefix = QFile::encodeName(appName);
    QList<QByteArray> paths;
    // A folder that is missing or cannot be read gives an empty list, the same as no reports.
    DIR* reports = opendir(folder);
    if (!reports)
        return paths;
    while (const dirent* entry = readdir(reports)) {
        const QByteArray name = entry->d_name;
        if (name != "." && name != ".." && name.startsWith(prefix))
            paths.append(folder + '/' + name);
    }
    closedir(reports);
    std::ranges::sort(paths);
    return paths;
}

SupportFiles copyCrashLogs(const QList<QByteArray>& paths)
{
    SupportFiles folder = emptyFolder();
    if (folder.path.isEmpty())
        return folder;
    const QByteArray destination = QFile::encodeName(folder.path);
    Copying copying;
    qsizetype copied = 0;
    for (const QByteArray& path : paths) {
        const QByteArray name = lastComponent(path);
        struct stat entry;
        // copyEntry() would return true for such an item, and it would then be counted as copied
        // although nothing was written.
        if (lstat(path, &entry) == 0 && !S_ISLNK(entry.st_mode) && !S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode)) {
            copying.leftOut.append(shown(name));
            continue;
        }
        const QByteArray copy = destination + '/' + name;
        if (copyEntry(path, copy, name, copying)) {
            ++copied;
            continue;
        }
        // Half a report would pass for a whole one.
        std::error_code ignored;
        fs::remove_all(copy.toStdString(), ignored);
    }
    for (const QString& name : std::as_const(copying.leftOut))
        folder.failures.append(name + ": not a file or a folder, so it was left out");
    folder.failures += copying.failures;
    // An empty list of paths also ends here, with neither a path nor a failure.
    if (copied == 0)
        folder.path.clear();
    return folder;
}

SupportFiles writeProcessSamples(const QString& appName, QStringList processNames)
{
    SupportFiles folder = emptyFolder(fileName(appName, "Support"));
    if (folder.path.isEmpty())
        return folder;
    // Duplicates would have two threads write the same file, and unlessEmpty() relies on one
    // failure at most for each name.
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
    // On success the path is that of the text file itself, not of its folder. If writing fails,
    // the path is empty and the failure is passed on.
    return folder.path.isEmpty() ? folder : writeText(folder.path + "/Diagnostics.txt", text);
}

} // namespace vmk
