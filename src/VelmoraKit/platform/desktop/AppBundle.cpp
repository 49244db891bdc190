#include <VelmoraKit/platform/desktop/AppBundle.h>

#include <VelmoraKit/platform/desktop/Service.h>

#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmk {

namespace {

/// Far more than any application's list holds, and little enough to read at every look-up.
constexpr qint64 longestInfo = 1 << 20;

bool isTrustedEntry(const struct stat& entry)
{
    constexpr mode_t writableByOthers = S_IWGRP | S_IWOTH;
    return (entry.st_uid == geteuid() || entry.st_uid == 0) && (entry.st_mode & writableByOthers) == 0;
}

struct MainBundle : AppBundle {
    MainBundle()
        : AppBundle(QCoreApplication::applicationDirPath())
    {
    }
};

} // namespace

AppBundle::AppBundle(QString path)
    : m_path(std::move(path))
{
}

const AppBundle& AppBundle::main()
{
    return sharedService<AppBundle, MainBundle>();
}

AppBundle AppBundle::enclosing(int levels) const
{
    QString path = QDir::cleanPath(m_path);
    for (int level = 0; level < levels; ++level)
        path = QFileInfo(path).path();
    return AppBundle(path);
}

std::optional<AppBundle> AppBundle::trustedEnclosing(int levels) const
{
    for (int level = 0; level <= levels; ++level) {
        if (!enclosing(level).isTrusted())
            return std::nullopt;
    }
    return enclosing(levels);
}

bool AppBundle::isTrusted() const
{
    struct stat folder;
    return !m_path.isEmpty() && lstat(QFile::encodeName(m_path), &folder) == 0 && S_ISDIR(folder.st_mode)
           && isTrustedEntry(folder);
}

// Any folder above any running program is looked at, so this streams through the list and never builds it whole.
// The list is checked as it is opened, so that it cannot be swapped between the check and the reading.
std::optional<QString> AppBundle::infoString(const QString& key) const
{
    if (!isTrusted())
        return std::nullopt;
    const int descriptor = open(QFile::encodeName(QDir(m_path).filePath("Info.plist")),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    QFile file;
    struct stat info;
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            close(descriptor);
        return std::nullopt;
    }
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || !isTrustedEntry(info) || info.st_size > longestInfo)
        return std::nullopt;

    QXmlStreamReader xml(file.read(longestInfo));
    const auto enters = [&xml](QStringView name) { return xml.readNextStartElement() && xml.name() == name; };
    if (!enters(u"plist") || !enters(u"dict"))
        return std::nullopt;
    while (enters(u"key")) {
        if (xml.readElementText() == key)
            return enters(u"string") ? std::optional(xml.readElementText()) : std::nullopt;
        if (xml.readNextStartElement())
            xml.skipCurrentElement();
    }
    return std::nullopt;
}

QString AppBundle::executablePath() const
{
    const QFileInfo program(m_path + '/' + infoString("CFBundleExecutable").value_or(QString()));
    return program.isFile() ? program.canonicalFilePath() : QString();
}

} // namespace vmk
