#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QCoreApplication>
#include <QSettings>

namespace vmk {

UserDefaults::UserDefaults(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
{
}

UserDefaults& UserDefaults::standard()
{
    static auto* defaults = new UserDefaults(QString());
    return *defaults;
}

bool UserDefaults::contains(const QString& key) const
{
    return !key.isEmpty() && open()->contains(key);
}

QVariant UserDefaults::value(const QString& key) const
{
    return key.isEmpty() ? QVariant() : open()->value(key);
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QString text = value(key).toString().toLower();
    return text == "true" || text == "yes" || text.toDouble() != 0;
}

namespace {

// QSettings is in error from the start for an application without an organisation name, though it writes; only
// an error that the writing brought counts.
bool saved(QSettings& settings, QSettings::Status before)
{
    settings.sync();
    return before != QSettings::NoError || settings.status() == QSettings::NoError;
}

} // namespace

bool UserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid() || key.isEmpty())
        return remove(key);
    const std::unique_ptr<QSettings> settings = open();
    const QSettings::Status before = settings->status();
    // QSettings would read a QStringList of one entry back as a plain string.
    settings->setValue(key, value.typeId() == QMetaType::QStringList ? value.toList() : value);
    const bool isSaved = saved(*settings, before);
    Q_EMIT valueChanged(key);
    return isSaved;
}

bool UserDefaults::remove(const QString& key)
{
    // To QSettings the empty key means everything.
    if (key.isEmpty())
        return true;
    const std::unique_ptr<QSettings> settings = open();
    const QSettings::Status before = settings->status();
    settings->remove(key);
    const bool isSaved = saved(*settings, before);
    Q_EMIT valueChanged(key);
    return isSaved;
}

QString UserDefaults::fileName() const
{
    return open()->fileName();
}

// QSettings objects share one cache for each file, so one for each call is cheap and needs no lock.
std::unique_ptr<QSettings> UserDefaults::open() const
{
    if (!m_filePath.isEmpty())
        return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    return std::make_unique<QSettings>();
}

} // namespace vmk
