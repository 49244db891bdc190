/*
 * Builds the path of the group's shared folder below the user's generic data folder, and creates
 * subfolders in it on request.
 */
#include <VelmoraKit/platform/desktop/SharedGroupContainer.h>

#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>

namespace vmk {

QString SharedGroupContainer::velmoraSharedGroupIdentifier()
{
    return QStringLiteral(VMK_SHARED_GROUP_IDENTIFIER);
}

QUrl SharedGroupContainer::baseVelmoraSharedGroupContainerURL() const
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QUrl() : QUrl::fromLocalFile(data + '/' + velmoraSharedGroupIdentifier());
}

QUrl SharedGroupContainer::subfolderInVelmoraSharedGroupContainer(const QStringList& subfolders) const
{
    const QString base = QDir::cleanPath(baseVelmoraSharedGroupContainerURL().toLocalFile());
    if (base.isEmpty())
        return {};

    const QString path = QDir::cleanPath(base + '/' + subfolders.join('/'));
    std::error_code error;
    // The slashes added to both sides make whole folder names count: with the base "/d/grp", the
    // name "../grp2" gives "/d/grp2/", which does not start with "/d/grp/". An empty list gives
    // the base itself and passes.
    if (!QString(path + '/').startsWith(base + '/') || path.contains(QChar::Null))
        error = std::make_error_code(std::errc::operation_not_permitted);
    else
        std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    // A folder that exists already is no error for create_directories().
    if (!error)
        return QUrl::fromLocalFile(path);

    std::printf("Failed to create directory at %s: %s\n", qPrintable(path), error.message().c_str());
    std::fflush(stdout);
    return {};
}

} // namespace vmk
