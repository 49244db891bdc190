#include <VelmoraKit/platform/desktop/AppBundle.h>

#include <VelmoraKit/platform/desktop/Service.h>

#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>

namespace vmk {

namespace {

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

// Any folder above any running program is looked at, so this streams, where libplist would recurse without limit.
std::optional<QString> AppBundle::infoString(const QString& key) const
{
    QFile file(QDir(m_path).filePath("Info.plist"));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    QXmlStreamReader xml(&file);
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
