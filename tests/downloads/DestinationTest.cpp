/*
 * Checks where downloads end up on disk, and that no file is lost on the way. A table pairs each
 * case with the outcome expected of each download and the whole content of the folder afterwards.
 * The cases run one after another in the same folder, which is emptied before each, against the
 * fixture's server and manager. Comparing the full tree, hidden files included, also catches
 * partial files left behind.
 */
#include "Downloading.h"

#include <QDirIterator>

#include <sys/stat.h>
#include <unistd.h>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAreArray;

namespace {

struct DownloadDestination : Downloading {
    /// Every file below the folder, the hidden ones too, as "path: contents", and every link as "path -> target".
    /// A mode other than a new file's and an owner other than this process are shown after the path.
    QStringList tree() const
    {
        // The mask can be read only by setting it, so it is put back at once.
        const mode_t mask = umask(0);
        umask(mask);
        QStringList entries;
        QDirIterator found(folder.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QFileInfo entry = found.nextFileInfo();
            const QString path = folder.relativeFilePath(entry.filePath());
            struct stat status;
            // lstat describes a link itself, where stat would describe what it points to.
            lstat(QFile::encodeName(entry.filePath()).constData(), &status);
            if (S_ISLNK(status.st_mode)) {
                // Qt gives the target as an absolute path. Its last part is enough here and does
                // not depend on where the temporary folder lies.
                entries.append(path + " -> " + entry.symLinkTarget().section('/', -1));
            } else if (S_ISREG(status.st_mode)) {
                QStringList notes;
                // Under a mask of 022 a new file has 0666 & ~022 = 0644 and gets no note, while
                // one with 0600 is shown as "(600)".
                if ((status.st_mode & 07777) != (0666 & ~mask))
                    notes.append(QString::number(status.st_mode & 07777, 8));
                if (status.st_uid != geteuid())
                    notes.append(QString("%1:%2").arg(status.st_uid).arg(status.st_gid));
                entries.append(path + (notes.isEmpty() ? "" : " (" + notes.join(' ') + ')') + ": " + contents(path));
            }
        }
        // The iterator promises no order. Sorted, "a (2).tmp" comes before "a.tmp", as a space
        // sorts before a dot, and the expected lists are written that way.
        entries.sort();
        return entries;
    }

    /// What the listener heard of it, and its status text.
    QString outcome(const VMKDownloadPtr& download) { return story(download) + " | " + download->statusText(); }

    // Each call takes a route of its own, "/1", "/2" and so on, so that two bodies in one case
    // never replace each other. These paths have no extension, unlike "/a.pdf" below.
    QUrl body(const QByteArray& contents) { return server.serve("/" + QByteArray::number(++m_routes), contents); }

private:
    int m_routes = 0;
};

// Each case starts downloads and returns them once they have ended.
TEST_F(DownloadDestination, OneFileIsOneFileAndNothingWholeIsThrownAway)
{
    const QString finished = "started, progress, completed | ";
    // With ".pdf" this would be 256 bytes, one more than the 255 that common Linux file systems
    // allow for a name.
    const QString longName(252, 'n');
    // Only root may give a file to another user, so only then does the case of the private file
    // expect a foreign owner.
    const QString stranger = geteuid() == 0 ? " 65534:65534" : "";

    const std::tuple<QString, std::function<QList<VMKDownloadPtr>()>, QStringList, QStringList> cases[] = {
        {"two spellings of one path",
         [&] {
             // Both downloads are begun before either is awaited, so the second meets a name that
             // is held but perhaps not yet written.
             const auto plain = begin(body("one"), "a.tmp");
             const auto dotted =
                 manager->startDownload(body("two"), QUrl::fromLocalFile(folder.path() + "/./a.tmp"), {});
             return QList{ended(plain), ended(dotted)};
         },
         {finished + "3 bytes - Finished", finished + "3 bytes - Finished"},
         {"a (2).tmp: two", "a.tmp: one"}},

        {"a path through a linked folder",
         [&] {
             folder.mkdir("real");
             QFile::link("real", folder.filePath("link"));
             // Again both are begun first: the two paths differ as text but lead to the same file.
             const auto real = begin(body("one"), "real/a.tmp");
             const auto linked = begin(body("two"), "link/a.tmp");
             return QList{ended(real), ended(linked)};
         },
         {finished + "3 bytes - Finished", finished + "3 bytes - Finished"},
         {"link -> real", "real/a (2).tmp: two", "real/a.tmp: one"}},

        {"a running download renamed onto a taken name, then onto a free one, and one that was bound for no file",
         [&] {
             // Its destination is no local file, so it has nowhere to go until updateFileURL()
             // names one.
             const auto remote = manager->startDownload(body("far"), QUrl("https://elsewhere.example/file"), {});
             EXPECT_TRUE(remote->updateFileURL(file("near.tmp")));
             write("taken", "the user's");
             const auto running = halfway(begin(stalled(), "a.tmp"));
             // The call succeeds, yet the download keeps its old name, because the user's file has
             // the new one.
             EXPECT_TRUE(running->updateFileURL(file("taken")));
             EXPECT_EQ(running->fileURL(), file("a.tmp"));
             EXPECT_TRUE(running->updateFileURL(file("b.tmp")));
             EXPECT_EQ(running->fileURL(), file("b.tmp"));
             // The new name is held for it, and replaces nothing that comes to have it.
             const auto next = ended(begin(body("next"), "b.tmp"));
             // By now b.tmp is promised to the running download and "next" has gone to b (2).tmp.
             // As the user's file takes b.tmp after all, the running one must end as b (3).tmp.
             write("b.tmp", "the user's too");
             held->write("done");
             return QList{ended(running), next, ended(remote)};
         },
         {finished + "8 bytes - Finished", finished + "4 bytes - Finished", finished + "3 bytes - Finished"},
         {"b (2).tmp: next", "b (3).tmp: halfdone", "b.tmp: the user's too", "near.tmp: far", "taken: the user's"}},

        {"a body that the host writes",
         [&] {
             const auto download = ended(begin(body("old"), "a.tmp"));
             EXPECT_TRUE(download->writeData("ne"));
             EXPECT_TRUE(download->writeData("w"));
             // What writeData() collects stays apart from the finished file, which keeps "old"
             // until updateFileURL() puts "new" in its place, even under the same name.
             EXPECT_EQ(contents("a.tmp"), "old");
             EXPECT_TRUE(download->updateFileURL(download->fileURL()));
             {
                 // A record without a manager. Its data makes a second file beside a.tmp, which
                 // must be gone once the record is destroyed, as the expected tree lacks it.
                 VMKDownload unended(1, file("unended.tmp"));
                 EXPECT_TRUE(unended.writeData("cut"));
                 EXPECT_EQ(files().size(), 2);
             }
             // Not into a body that a manager's task writes.
             const auto running = halfway(begin(stalled(), "running.tmp"));
             EXPECT_FALSE(running->writeData("spoilt"));
             held->write("done");
             return QList{download, ended(running)};
         },
         {finished + "3 bytes - Finished", finished + "8 bytes - Finished"},
         {"a.tmp: new", "running.tmp: halfdone"}},

        {"a name too long for the suggested extension",
         [&] { return QList{ended(begin(server.serve("/a.pdf", "abc"), longName))}; },
         {finished + "3 bytes - Finished"},
         {longName + ": abc"}},

        {"a private file replaced",
         [&] {
             write("private.tmp", "secret");
             const QByteArray path = QFile::encodeName(folder.filePath("private.tmp"));
             // The replacing file must take over the mode, and as root the owner too, rather than
             // get those of a new file.
             chmod(path.constData(), 0600);
             if (geteuid() == 0) {
                 EXPECT_EQ(chown(path.constData(), 65534, 65534), 0);
             }
             return QList{ended(begin(body("ours"), "private.tmp"))};
         },
         {finished + "4 bytes - Finished"},
         {"private.tmp (600" + stranger + "): ours"}},

        {"a relative destination",
         [&] {
             const QString before = QDir::currentPath();
             QDir::setCurrent(folder.path());
             const auto download = manager->startDownload(body("abc"), QUrl::fromLocalFile("rel.tmp"), {});
             // Put back before the download ends, so the relative path must have been resolved
             // when the download was started.
             QDir::setCurrent(before);
             EXPECT_EQ(download->fileURL(), file("rel.tmp"));
             return QList{ended(download)};
         },
         {finished + "3 bytes - Finished"},
         {"rel.tmp: abc"}},

        {"a missing folder",
         [&] { return QList{ended(begin(body("abc"), "missing/a.tmp"))}; },
         {"started, failed 1002 | 3 bytes - Failed"},
         {}},

        {"one byte",
         [&] { return QList{ended(begin(body("1"), "one"))}; },
         {finished + "1 byte - Finished"},
         {"one: 1"}},
    };
    for (const auto& [name, run, outcomes, entries] : cases) {
        SCOPED_TRACE(qPrintable(name));
        // Removes the folder itself as well, so it has to be made again before the case writes to
        // it.
        folder.removeRecursively();
        folder.mkpath(".");
        QStringList heard;
        // run() returns once its downloads have ended, so both the outcomes and the tree below are
        // final.
        for (const VMKDownloadPtr& download : run())
            heard.append(outcome(download));
        EXPECT_THAT(heard, ElementsAreArray(outcomes));
        EXPECT_THAT(tree(), ElementsAreArray(entries));
    }
}

} // namespace
