/*
 * Writes a download to a hidden file in the destination's folder and gives it its final name by a
 * rename. create() makes the file and notes its identity from the descriptor, append() fills it,
 * and moveTo() or discard() settles its fate. Both compare that identity with what now lies at
 * m_location, so that another file which has come to have the name is neither moved nor deleted.
 * The free functions hold the rules for paths, such as the key of a file and whether its name is
 * taken.
 */
#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmk {

namespace {

// A stale file of an earlier process may have the name already; beyond this many, something else is wrong.
constexpr int attemptsAtAName = 100;

QByteArray nativePath(const QUrl& url)
{
    return QFile::encodeName(url.toLocalFile());
}

// Hidden, named after the destination and the download, and short enough for any folder.
QString partialName(QString destinationName, qint64 downloadId, int attempt)
{
    // For a.zip, process 4321 and download 7, the name is ".a.zip.4321-7.part", and on the second
    // attempt ".a.zip.4321-7-2.part". Only the destination's part is shortened, and a surrogate
    // pair goes as a whole.
    const QString suffix = QString(".%1-%2%3.part")
                               .arg(getpid())
                               .arg(downloadId)
                               .arg(attempt ? '-' + QString::number(attempt + 1) : QString());
    while (!destinationName.isEmpty() && QFile::encodeName('.' + destinationName + suffix).size() > NAME_MAX)
        destinationName.chop(destinationName.size() > 1 && destinationName.back().isLowSurrogate() ? 2 : 1);
    return '.' + destinationName + suffix;
}

} // namespace

DestinationFile::~DestinationFile()
{
    close();
}

bool DestinationFile::create(const QUrl& destination, qint64 downloadId)
{
    if (isOpen())
        discard();
    m_identity.reset();
    const QByteArray path = nativePath(destination);
    struct stat old;
    if (path.isEmpty() || destination.fileName().isEmpty()
        || (lstat(path.constData(), &old) == 0 && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)))
        return false;

    const QString folder = destination.adjusted(QUrl::RemoveFilename).toLocalFile();
    for (int attempt = 0; attempt < attemptsAtAName && !isOpen(); ++attempt) {
        m_location = QUrl::fromLocalFile(folder + partialName(destination.fileName(), downloadId, attempt));
        // O_EXCL refuses a name that exists, even as a broken link, so no existing file is opened.
        // A taken name leads to the next attempt; another error ends the search.
        m_descriptor = open(nativePath(m_location).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (!isOpen() && errno != EEXIST)
            return false;
    }
    m_identity = isOpen() ? identity(m_descriptor, "") : std::nullopt;
    return isOpen();
}

bool DestinationFile::append(QByteArrayView data)
{
    return isOpen() && writeWhole(m_descriptor, data.data(), size_t(data.size()));
}

bool DestinationFile::close()
{
    // The descriptor is forgotten before the result is known, so it is not closed twice even if
    // closing fails.
    return !isOpen() || ::close(std::exchange(m_descriptor, -1)) == 0;
}

bool DestinationFile::isAt(const QUrl& url) const
{
    // Without an identity of its own it must say no at once, or a failed lookup would compare
    // equal, as both are empty.
    return m_identity && identity(AT_FDCWD, nativePath(url)) == m_identity;
}

bool DestinationFile::moveTo(const QUrl& to, Replacing replacing)
{
    if (!isAt(m_location))
        return false;
    // This comes before the rename, so that the file does not appear under its final name with
    // wider permissions than the one it replaces.
    if (replacing == Replacing::yes)
        takeModeAndOwnerOf(to);
    const bool moved = replacing == Replacing::yes
                           ? std::rename(nativePath(m_location).constData(), nativePath(to).constData()) == 0
                           : moveWithoutReplacing(m_location, to);
    if (moved)
        m_location = to;
    return moved;
}

void DestinationFile::discard()
{
    close();
    if (isAt(m_location))
        unlink(nativePath(m_location).constData());
    m_identity.reset();
}

std::optional<DestinationFile::Identity> DestinationFile::identity(int descriptor, const QByteArray& path)
{
    struct statx status {};
    if (statx(descriptor, path.constData(), AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &status) != 0)
        return std::nullopt;
    // Where the volume tells no time of birth, zeros stand in on both sides, and the device and
    // inode decide.
    const statx_timestamp birth = status.stx_mask & STATX_BTIME ? status.stx_btime : statx_timestamp{};
    return Identity{status.stx_dev_major, status.stx_dev_minor, status.stx_ino, birth.tv_sec, birth.tv_nsec};
}

// A new file has the mode that the umask gives; one that takes the place of a private file must stay as private. The
// set-ID bits are not taken over, as they would make a downloaded program run with the old owner's rights.
void DestinationFile::takeModeAndOwnerOf(const QUrl& replaced) const
{
    struct stat old;
    if (lstat(nativePath(replaced).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    const int descriptor = open(nativePath(m_location).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // The name may have passed to another file. The descriptor is used from here on, so the
    // changes meet the very file that was checked.
    if (identity(descriptor, "") == m_identity) {
        // Another owner is root's alone to give, and a group its members'; failing both, the file stays ours.
        if (fchown(descriptor, old.st_uid, old.st_gid) != 0)
            std::ignore = fchown(descriptor, uid_t(-1), old.st_gid);
        // An old mode of 04755 gives 0755, and 0600 stays 0600.
        fchmod(descriptor, old.st_mode & 0777);
    }
    ::close(descriptor);
}

bool isTaken(const QUrl& url)
{
    struct stat status;
    return lstat(nativePath(url).constData(), &status) == 0;
}

QString fileKey(const QUrl& url)
{
    const QUrl absolute = absoluteFileURL(url);
    if (!absolute.isLocalFile() || absolute.fileName().isEmpty())
        return {};
    const QString folder = absolute.adjusted(QUrl::RemoveFilename).toLocalFile();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Links in the folder's path are resolved but the name is not, so a destination that is a link
    // has a key of its own, apart from its target's.
    return QDir(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical).filePath(absolute.fileName());
}

QUrl absoluteFileURL(const QUrl& url)
{
    if (!url.isLocalFile() || !QDir::isRelativePath(url.toLocalFile()))
        return url;
    return QUrl::fromLocalFile(QDir::currentPath() + '/' + url.toLocalFile());
}

// QFile::rename() falls back on copying, which would write through a broken link.
bool moveWithoutReplacing(const QUrl& from, const QUrl& to)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // errno must be read here, before isTaken() makes a system call of its own. A taken name gives
    // EEXIST, and then nothing more is tried.
    const bool volumeLacksTheFlag = errno == EINVAL || errno == ENOSYS;
    return volumeLacksTheFlag && !isTaken(to) && std::rename(source.constData(), target.constData()) == 0;
}

std::optional<qint64> availableDiskSpace(const QString& path)
{
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(QFile::encodeName(path).toStdString(), error);
    if (error || path.isEmpty())
        return std::nullopt;
    // The cap keeps a huge value from turning negative in the cast.
    return qint64(std::min<std::uintmax_t>(space.available, std::numeric_limits<qint64>::max()));
}

} // namespace vmk
