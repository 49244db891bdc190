/*
 * Checks which folders SharedGroupContainer creates, the URL it returns and the line it prints on
 * failure. ContainerAt replaces the base URL, so that failures can be staged in a temporary
 * folder.
 */
#include "harness/Testing.h"

#include <VelmoraKit/platform/desktop/SharedGroupContainer.h>

#include <QDir>
#include <QStandardPaths>

using namespace vmk;
using namespace vmk::test;

namespace {

struct ContainerAt : SharedGroupContainer {
    QUrl base;
    QUrl baseVelmoraSharedGroupContainerURL() const override { return base; }
};

TEST(SharedGroupContainer, CreatesNestedFoldersBelowTheDataFolder)
{
    const SharedGroupContainer container;
    const QString base = container.baseVelmoraSharedGroupContainerURL().toLocalFile();
    EXPECT_EQ(QFileInfo(base).path(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    EXPECT_FALSE(QDir(base).exists());

    // The second round finds the folders in place and must return the same URL. A leading slash
    // does not make "/B/C#" absolute, and "#" stays part of the path.
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(container.subfolderInVelmoraSharedGroupContainer({"A", "/B/C#"}).toLocalFile(), base + "/A/B/C#");
    EXPECT_TRUE(QDir(base + "/A/B/C#").exists());
    EXPECT_EQ(container.subfolderInVelmoraSharedGroupContainer({}).toLocalFile(), base);
}

TEST(SharedGroupContainer, SaysWhyItCreatesNothing)
{
    const QDir folder(temporaryFolder());
    ContainerAt container;
    // Joins the printed line and the URL, so a match with failureLine also shows that the URL is
    // empty.
    const auto complaint = [&](const QStringList& names) {
        testing::internal::CaptureStdout();
        const QUrl url = container.subfolderInVelmoraSharedGroupContainer(names);
        return testing::internal::GetCapturedStdout() + url.toString().toStdString();
    };
    const auto failureLine = testing::MatchesRegex("Failed to create directory at /[^\n]*: [^\n]+\n");
    EXPECT_EQ(complaint({"A"}), "");

    container.base = QUrl::fromLocalFile(folder.filePath("group"));
    // "group2" begins like "group", so comparing the beginnings of the paths as text would not
    // notice that it lies outside.
    const QStringList escapes[] = {{".."}, {"A", "../../out"}, {"..", "group2"}, {QString::fromUtf8("..\0", 3)}};
    for (const QStringList& names : escapes)
        EXPECT_THAT(complaint(names), failureLine);
    EXPECT_TRUE(folder.isEmpty());

    // A file now has the base folder's name, so even the base cannot be created.
    ASSERT_TRUE(QFile(folder.filePath("group")).open(QFile::WriteOnly));
    EXPECT_THAT(complaint({}), failureLine);
}

} // namespace
