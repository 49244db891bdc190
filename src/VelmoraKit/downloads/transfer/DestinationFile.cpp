#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmk {

namespace {

QByteArray nativePath(const QUrl& url)
{
    return QFile::encodeName(url.toLocalFile());
}

} // namespace

bool DestinationFile::create(const QUrl& url)
{
    const QByteArray path = nativePath(url);
    if (path.isEmpty())
        return false;
    struct stat old;
    if (lstat(path.constData(), &old) == 0 && (S_ISREG(old.st_mode) || S_ISLNK(old.st_mode)))
        unlink(path.constData());

    m_file.setFileName(url.toLocalFile());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    m_identity = identity(m_file.handle(), "");
    return true;
}

bool DestinationFile::append(QByteArrayView data)
{
    return data.isEmpty() || m_file.write(data.data(), data.size()) == data.size();
}

bool DestinationFile::close()
{
    if (!isOpen())
        return true;
    m_file.close();
    return m_file.error() == QFileDevice::NoError;
}

bool DestinationFile::isAt(const QUrl& url) const
{
    return m_identity && identity(AT_FDCWD, nativePath(url)) == m_identity;
}

void DestinationFile::discard(const QUrl& url)
{
    if (isAt(url))
        unlink(nativePath(url).constData());
    close();
    m_identity.reset();
}

std::optional<DestinationFile::Identity> DestinationFile::identity(int descriptor, const QByteArray& path)
{
    struct statx status {};
    if (statx(descriptor, path.constData(), AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &status) != 0)
        return std::nullopt;
    const statx_timestamp birth = status.stx_mask & STATX_BTIME ? status.stx_btime : statx_timestamp{};
    return Identity{status.stx_dev_major, status.stx_dev_minor, status.stx_ino, birth.tv_sec, birth.tv_nsec};
}

bool isTaken(const QUrl& url)
{
    struct stat status;
    return lstat(nativePath(url).constData(), &status) == 0;
}

// QFile::rename() falls back on copying, which would write through a broken link.
bool moveWithoutReplacing(const QUrl& from, const QUrl& to)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const bool volumeLacksTheFlag = errno == EINVAL || errno == ENOSYS;
    return volumeLacksTheFlag && !isTaken(to) && std::rename(source.constData(), target.constData()) == 0;
}

qint64 availableDiskSpace(const QString& path)
{
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(QFile::encodeName(path).toStdString(), error);
    return error ? 0 : qint64(std::min<std::uintmax_t>(space.available, std::numeric_limits<qint64>::max()));
}

} // namespace vmk
