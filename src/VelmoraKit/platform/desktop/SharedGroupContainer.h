#pragma once

#include <VelmoraKit/Export.h>

#include <QStringList>
#include <QUrl>

namespace vmk {

/// The folder that all the applications of one group share, below the user's data folder.
class VMK_EXPORT SharedGroupContainer {
public:
    virtual ~SharedGroupContainer() = default;

    /// The folder's name: the build setting VMK_SHARED_GROUP_IDENTIFIER.
    static QString velmoraSharedGroupIdentifier();

    /// Creates nothing. Empty when the user has no data folder.
    virtual QUrl baseVelmoraSharedGroupContainerURL() const;

    /// The nested folder of those names, created if need be. When it cannot be created, or the names lead out
    /// of the container, a line on the standard output says so and the result is empty.
    QUrl subfolderInVelmoraSharedGroupContainer(const QStringList& subfolders) const;
};

} // namespace vmk
