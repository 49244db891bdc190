#pragma once

#include "Testing.h"

#include <QDir>
#include <QProcess>
#include <QUuid>

namespace vmk::test {

/// A name that no other process on the machine has, so that a look-up by it can find only a test's own children.
inline QString uniqueName()
{
    return "t" + QUuid::createUuid().toString(QUuid::Id128);
}

/// A running copy of tests/idler, at the given path.
class Idler : public QProcess {
public:
    explicit Idler(const QString& path, const QStringList& arguments = {})
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(VMK_IDLER, path);
        start(path, arguments);
        EXPECT_TRUE(waitForReadyRead(60'000)) << "The idler did not start";
    }
    ~Idler() override { close(); }

    bool isRunning() { return state() == Running && !waitForFinished(0); }
};

} // namespace vmk::test
