#pragma once

#include "Idler.h"
#include "StandIns.h"

#include <VelmoraKit/support/SharedSupportHelpers.h>

namespace vmk::test {

/// The helpers of an application that exists nowhere but in the test.
struct Helpers : SharedSupportHelpers {
    QString name = "Editor";
    QString id = uniqueName();
    QStringList identifiers{id};
    QStringList processNames{id};
    /// An Idler at this path is an instance of the application.
    QString program = temporaryFolder() + '/' + id;

    QString appName() const override { return name; }
    QFuture<QStringList> appNames() const override { return finishedFuture(processNames); }
    QFuture<QStringList> bundleIDs() const override { return finishedFuture(identifiers); }
};

template <class T>
[[nodiscard]] bool finishes(const QFuture<T>& future)
{
    return eventually([&] { return future.isFinished(); }, 90s);
}

inline void writeFile(const QString& path, const QByteArray& content = "content")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(content);
}

inline std::string readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
}

} // namespace vmk::test
