#include "harness/SupportTool.h"

#include <VelmoraKit/platform/desktop/ProcessSample_p.h>
#include <VelmoraKit/support/HostSystem_p.h>
#include <VelmoraKit/support/SupportFiles_p.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// A user of the machine for as long as it lives, who owns what it is given.
struct ThrowawayUser {
    const QString name = "vmk" + uniqueName().left(12);
    uid_t uid;

    ThrowawayUser()
    {
        change("useradd", {"--no-create-home", "--shell", "/usr/sbin/nologin", name});
        const passwd* entry = getpwnam(qPrintable(name));
        // Zero stands for a user that was not found, since that id is root's and no new user gets
        // it.
        uid = entry ? entry->pw_uid : 0;
        EXPECT_NE(uid, 0U) << "no user " << qPrintable(name);
    }
    ~ThrowawayUser() { change("userdel", {name}); }

    // Another program that changes the users at the same time holds the lock of their files for a moment, which
    // fails the update of the password or the group file.
    static void change(const QString& program, const QStringList& arguments)
    {
        constexpr int passwordFileBusy = 1, groupFileBusy = 10;
        // Goes round again only for the two busy results and for at most 30 seconds. Any other
        // result, or a busy one after that, reaches the check and ends the loop.
        for (const QDeadlineTimer deadline(30s);;) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(-1);
            const int status = process.exitCode();
            if (process.exitStatus() == QProcess::NormalExit && (status == passwordFileBusy || status == groupFileBusy)
                && !deadline.hasExpired()) {
                QThread::msleep(50);
                continue;
            }
            EXPECT_EQ(status, 0) << qPrintable(program) << ": " << process.readAllStandardError().toStdString();
            return;
        }
    }

    // lchown changes a link itself and not what it points to. The user's id serves as the group's
    // id too.
    void own(const QString& path) const { EXPECT_EQ(lchown(qPrintable(path), uid, uid), 0) << qPrintable(path); }
};

/// A file system of its own with little room, for as long as it lives.
struct SmallDisk {
    const QString path = temporaryFolder();

    explicit SmallDisk(int bytes)
    {
        // A constructor cannot use ASSERT, which returns a value-less result, so a failed mount is
        // reported and the test goes on.
        EXPECT_EQ(mount("tmpfs", qPrintable(path), "tmpfs", 0, qPrintable("size=" + QString::number(bytes))), 0)
            << "only root may mount a file system: " << strerror(errno);
    }
    // Detaching works even while a file on the disk is still open.
    ~SmallDisk() { umount2(qPrintable(path), MNT_DETACH); }
};

/// A folder in which everybody may put things, as /tmp.
QString sharedFolder()
{
    const QString folder = temporaryFolder() + "/tmp";
    QDir().mkpath(folder);
    // The mode given at creation is cut by the umask, that of chmod is not. The leading 1 is the
    // sticky bit: everybody may add entries, but may not remove those of others.
    chmod(qPrintable(folder), 01777);
    return folder;
}

// Members are initialised in the order they are declared, and this order matters: PATH is saved
// before a test can change it, and host exists before tool, whose folder is made before it becomes
// the main bundle.
class SupportHelpers : public testing::Test {
protected:
    void TearDown() override
    {
        // The variables that useNew may have changed are set back here, so that a later test does
        // not inherit a folder of this one.
        qputenv("TMPDIR", QDir::homePath().toLocal8Bit());
        qputenv("PATH", path);
        qunsetenv("XDG_STATE_HOME");
    }

    static QString opened()
    {
        // The empty string means that nothing was given to the desktop so far. After an earlier
        // success it still names that older result.
        return workspace().openedURLs.isEmpty() ? QString() : workspace().openedURLs.last().toLocalFile();
    }
    static QStringList namesIn(const QString& folder)
    {
        // Hidden and System also bring in dot files, pipes and links to nothing, so leftovers of
        // those kinds are noticed too. The names come sorted without regard to case.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static QString useNew(const char* variable)
    {
        const QString folder = temporaryFolder();
        qputenv(variable, folder.toLocal8Bit());
        return folder;
    }
    static void writeRaw(const QByteArray& path, const QByteArray& content)
    {
        // Takes the path as bytes, for names that a QString cannot hold. O_EXCL makes it fail if
        // the file exists already.
        const int file = open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(file, 0);
        EXPECT_EQ(write(file, content.constData(), size_t(content.size())), content.size());
        close(file);
    }
    static std::string readRaw(const QByteArray& path)
    {
        // Reads at most 100 bytes, enough for the short contents used here. A file that cannot be
        // opened or read gives an empty string.
        std::string content(100, '\0');
        const int file = open(path, O_RDONLY);
        const ssize_t length = file < 0 ? 0 : read(file, content.data(), content.size());
        close(file);
        content.resize(size_t(std::max<ssize_t>(length, 0)));
        return content;
    }
    static void writeInfo(const QString& bundle, const QString& entries)
    {
        writeFile(bundle + "/Info.plist", ("<plist><dict>" + entries + "</dict></plist>").toUtf8());
    }

    const QByteArray path = qgetenv("PATH");
    AnsweredAlerts alerts;
    FakePrivacy privacy;
    Helpers helpers;
    const QString host = temporaryFolder();
    // The host is found three folders above the tool: without "libexec/helpers/tool" the path is
    // host, where writeInfo puts the host's list.
    AppBundle tool{host + "/libexec/helpers/tool"};
    // Kept as a member so that the folder is made at this point of the construction. The value
    // itself is not used.
    const bool toolFolderIsMade = QDir().mkpath(tool.path());
    const ServiceReplacement<AppBundle> mainBundle{tool};
};

TEST_F(SupportHelpers, CopiesTheApplicationsCrashLogsAndTellsOfThoseItCannot)
{
    const QString reports = useNew("XDG_STATE_HOME") + "/Logs/DiagnosticReports/";
    const QString name = helpers.name = uniqueName();
    helpers.gatherCrashLogs();
    EXPECT_THAT(alerts.messages(), ElementsAre("No crash logs found"));

    // The application's name must begin the file's name, so the log of "Mail" plus that name is
    // not taken. That leaves the pipe, which cannot be copied, and nothing is opened.
    writeFile(reports + "Mail" + name + ".ips");
    ASSERT_EQ(mkfifo(qPrintable(reports + name + ".pipe"), 0600), 0);
    helpers.gatherCrashLogs();
    EXPECT_EQ(opened(), "");

    // Whatever the umask, the copies are this user's alone.
    const mode_t umaskBefore = umask(0);
    const auto restoreUmask = qScopeGuard([umaskBefore] { umask(umaskBefore); });
    writeFile(reports + name + "Helper-1.ips", "first");
    writeFile(reports + name + ".logs/inner", "second");
    // Opening a pipe to read waits for a writer that never comes here, so the copying has to leave
    // it out and still go on with its neighbours.
    ASSERT_EQ(mkfifo(qPrintable(reports + name + ".logs/pipe"), 0600), 0);
    // A name is bytes, which need not be text.
    const QByteArray notText = name.toLatin1() + "-\xff.ips";
    writeRaw(QFile::encodeName(reports) + notText, "third");
    // A file with a hole that is 64 MiB long.
    constexpr off_t sparseSize = 64 << 20;
    writeFile(reports + name + ".logs/sparse", "");
    // Lengthening the file by truncate writes no data, which is what makes the hole.
    ASSERT_EQ(truncate(qPrintable(reports + name + ".logs/sparse"), sparseSize), 0);
    helpers.gatherCrashLogs();

    const QString copies = opened();
    // Qt lists no name that is not text.
    EXPECT_THAT(namesIn(copies), ElementsAre(name + ".logs", name + "Helper-1.ips"));
    EXPECT_THAT(namesIn(copies + '/' + name + ".logs"), ElementsAre("inner", "sparse"));
    EXPECT_EQ(readFile(copies + '/' + name + ".logs/inner"), "second");
    EXPECT_EQ(readRaw(QFile::encodeName(copies) + '/' + notText), "third");
    struct stat sparse;
    ASSERT_EQ(stat(qPrintable(copies + '/' + name + ".logs/sparse"), &sparse), 0);
    EXPECT_EQ(sparse.st_size, sparseSize);
    // st_blocks counts units of 512 bytes. The copy keeps its length of 64 MiB but must take up
    // less than 1 MiB.
    EXPECT_LT(sparse.st_blocks * 512, 1 << 20) << "the hole was filled";
    for (const QString& entry : {QString(), name + ".logs", name + "Helper-1.ips", name + ".logs/sparse"}) {
        struct stat copy;
        ASSERT_EQ(stat(qPrintable(copies + '/' + entry), &copy), 0);
        EXPECT_EQ(copy.st_mode & ACCESSPERMS, S_ISDIR(copy.st_mode) ? 0700U : 0600U) << qPrintable(entry);
    }
    // The first message belongs to the run that found no logs. The two failures come from the
    // second run, with the pipe alone, and from the third, which copied the rest and still names
    // both pipes.
    EXPECT_THAT(alerts.messages().mid(1), ElementsAre("Failed to copy crash logs", "Failed to copy crash logs"));
    EXPECT_EQ(alerts.shown.last().informativeText, name + ".logs/pipe: not a file or a folder, so it was left out\n"
                                                       + name + ".pipe: not a file or a folder, so it was left out");
}

TEST_F(SupportHelpers, TheReportNamesTheRealSystemAndTheHostsVersion)
{
    // Adds a line to those of the base class. Its letters outside ASCII check the encoding of the
    // written report as well.
    struct Collector : SharedDiagnosticCollector {
        QStringList collectDiagnostics() const override
        {
            return SharedDiagnosticCollector::collectDiagnostics() << "Größe: 3";
        }
    };
    EXPECT_EQ(Collector().appVersion(), "App Version: ?");
    // A version that is not a string counts as unknown.
    writeInfo(host, "<key>CFBundleShortVersionString</key><integer>4</integer>");
    EXPECT_EQ(Collector().appVersion(), "App Version: ?");
    // The same key inside a nested dictionary comes first and must be passed over, so the version
    // is 4.2 and not 9.
    writeInfo(host, "<key>Plug-in</key><dict><key>CFBundleShortVersionString</key><string>9</string></dict>"
                    "<key>CFBundleShortVersionString</key><string>4.2</string>");
    writeInfo(tool.path(), "<key>NSHumanReadableCopyright</key><string>© Us &amp; Co</string>");
    EXPECT_EQ(SharedSupportHelpers::copyright(), "© Us & Co");

    helpers.createDiagnosticReport(Collector());
    EXPECT_TRUE(opened().endsWith("/Diagnostics.txt"));
    EXPECT_THAT(readFile(opened()),
                testing::MatchesRegex("Editor Linux Diagnostic Report\n={28}\n\nLinux: [^\n]+\nApp Version: 4\\.2\n"
                                      "Display: [^\n]*, [0-9]+ x [0-9]+ \\(0, 0\\), colorspace: \nGröße: 3"));
    EXPECT_THAT(alerts.shown, IsEmpty());

    // The position is relative to the second rectangle's lower left corner, with y growing
    // upwards. Across that is 0 - 1280 = -1280. The lower edges lie at 1080 and 1080 + 720 = 1800,
    // and 1080 - 1800 = -720.
    EXPECT_EQ(displayLine("Below left", {0, 1080, 1280, 720}, {1280, 0, 1920, 1080}),
              "Display: Below left, 1280 x 720 (-1280, -720), colorspace: ");
}

TEST_F(SupportHelpers, AReportThatCannotBeWrittenIsNotOpened)
{
    // No folder can be made inside /proc, not even by root, so this fails for whoever runs the
    // test.
    qputenv("TMPDIR", "/proc/none");
    helpers.createDiagnosticReport({});
    EXPECT_THAT(alerts.messages(), ElementsAre("Failed to write the diagnostic report"));
    EXPECT_EQ(opened(), "");
}

// On a full disk nothing is left that looks like a report, and the error is named as it is.
TEST_F(SupportHelpers, AReportOnAFullDiskIsNeitherKeptNorOpened)
{
    // The disk holds 256 KiB and the report has 512 KiB of text, so the folders can be made but
    // the writing breaks off.
    const SmallDisk disk(256 << 10);
    qputenv("TMPDIR", disk.path.toLocal8Bit());
    struct Verbose : SharedDiagnosticCollector {
        QStringList collectDiagnostics() const override { return {QString(512 << 10, 'x')}; }
    };
    helpers.createDiagnosticReport(Verbose());
    ASSERT_THAT(alerts.messages(), ElementsAre("Failed to write the diagnostic report"));
    EXPECT_EQ(alerts.shown[0].informativeText, "Diagnostics.txt: No space left on device");
    EXPECT_EQ(opened(), "");
    const QString folder = disk.path + "/velmorakit-" + QString::number(geteuid());
    // The folder made for this one report stays, but without a file in it.
    ASSERT_THAT(namesIn(folder), testing::SizeIs(1));
    EXPECT_THAT(namesIn(folder + '/' + namesIn(folder)[0]), IsEmpty());
}

// The desktop may tell only some time after it started looking that it found no program for a result.
TEST_F(SupportHelpers, SaysWhenNoProgramShowsTheResult)
{
    struct LateDesktop : RecordingWorkspace {
        std::vector<std::shared_ptr<QPromise<bool>>> answers;

        QFuture<bool> showFile(const QString&) override
        {
            // A promise that has started but has no result keeps the caller waiting until answer
            // is called.
            answers.push_back(std::make_shared<QPromise<bool>>());
            answers.back()->start();
            return answers.back()->future();
        }
        void answer(bool shown)
        {
            ASSERT_FALSE(answers.empty()) << "Nothing was given to the desktop to show";
            answers.back()->addResult(shown);
            answers.back()->finish();
            // Whoever waits for the future may be called through the event loop, so its events are
            // handled before the test looks at the alerts.
            settle();
        }
    } desktop;
    const ServiceReplacement<Workspace> replacement(desktop);

    helpers.createDiagnosticReport({});
    settle();
    desktop.answer(true);
    EXPECT_THAT(alerts.shown, IsEmpty());

    helpers.createDiagnosticReport({});
    settle();
    // An answer that is still open is not yet a failure.
    EXPECT_THAT(alerts.shown, IsEmpty());
    desktop.answer(false);
    ASSERT_THAT(alerts.messages(), ElementsAre("No program was found to show the result"));
    EXPECT_THAT(alerts.shown[0].informativeText.toStdString(), testing::MatchesRegex("It is at /.+/Diagnostics.txt"));

    // The helpers are gone before the desktop answers. The late answer must not reach them, and
    // the count of alerts stays at 1.
    auto doomed = std::make_unique<Helpers>();
    doomed->createDiagnosticReport({});
    doomed.reset();
    desktop.answer(false);
    EXPECT_EQ(alerts.shown.size(), 1);
}

TEST_F(SupportHelpers, WritesOnlyIntoAFolderOfThisUserAlone)
{
    const QString shared = useNew("TMPDIR");
    // With a umask of 0 the modes checked below come from the code that creates the files and not
    // from the environment.
    const mode_t umaskBefore = umask(0);
    const auto restoreUmask = qScopeGuard([umaskBefore] { umask(umaskBefore); });
    // lstat looks at a link itself, and an entry that does not exist gives 0, which matches none
    // of the expected modes.
    const auto modeOf = [](const QString& path) {
        struct stat entry;
        return lstat(qPrintable(path), &entry) == 0 ? entry.st_mode & ACCESSPERMS : 0;
    };
    const auto folderUsed = [&] {
        helpers.createDiagnosticReport({});
        // Leaves out the last two parts of the path: from shared/folder/report/Diagnostics.txt it
        // keeps shared/folder.
        const QFileInfo folder(opened().section('/', 0, -3));
        EXPECT_EQ(folder.path(), shared);
        EXPECT_FALSE(folder.isSymLink());
        EXPECT_EQ(modeOf(folder.filePath()), 0700U);
        EXPECT_EQ(modeOf(QFileInfo(opened()).path()), 0700U);
        EXPECT_EQ(modeOf(opened()), 0600U);
        return folder.filePath();
    };
    const QString usual = folderUsed();
    EXPECT_EQ(folderUsed(), usual);

    // Once others may write in the usual folder it is passed over, and another one with the right
    // mode is used.
    chmod(qPrintable(usual), 0777);
    EXPECT_NE(folderUsed(), usual);
    QDir(usual).removeRecursively();
    const QString elsewhere = temporaryFolder();
    // A link in the place of the usual folder is not followed, so its target stays empty.
    QFile::link(elsewhere, usual);
    EXPECT_NE(folderUsed(), usual);
    EXPECT_THAT(namesIn(elsewhere), IsEmpty());

    // Only root can stage a folder of another user's.
    if (geteuid() == 0) {
        QFile::remove(usual);
        ASSERT_EQ(mkdir(qPrintable(usual), 0700), 0);
        // The mode is right this time and only the owner differs, which alone must be enough to
        // pass the folder over.
        ASSERT_EQ(chown(qPrintable(usual), geteuid() + 1, getegid()), 0);
        EXPECT_NE(folderUsed(), usual);
        EXPECT_THAT(namesIn(usual), IsEmpty());
    }
}

TEST_F(SupportHelpers, ZipsAFolderWhateverItsName)
{
    // "-m" would be an option if it reached zip as it is, and the last name is full of characters
    // that mean something to a shell or a pattern.
    for (const QString name : {"Reports", "-m", "a b; $(x) [*]"}) {
        SCOPED_TRACE(qPrintable(name));
        const QString parent = temporaryFolder();
        writeFile(parent + '/' + name + "/.sub/log.txt", "crashed");
        const auto archive = SharedSupportHelpers::zipUp(QUrl::fromLocalFile(parent + '/' + name + '/'));
        ASSERT_EQ(archive, QUrl::fromLocalFile(parent + '/' + name + ".zip"));
        // Once the archive is complete the folder is gone, so the archive is the one thing left
        // beside it.
        EXPECT_THAT(namesIn(parent), ElementsAre(name + ".zip"));

        // To unzip an archive's name is a pattern.
        QFile::rename(archive->toLocalFile(), parent + "/plain.zip");
        run("unzip", {parent + "/plain.zip", "-d", parent});
        EXPECT_EQ(readFile(parent + '/' + name + "/.sub/log.txt"), "crashed");
    }
}

TEST_F(SupportHelpers, LinksGoIntoTheArchiveAsLinksAndTakeNothingFromOutside)
{
    writeFile(host + "/secret/key", "private");
    writeFile(host + "/Reports/log.txt", "crashed");
    QFile::link(host + "/secret/key", host + "/Reports/key");
    QFile::link(host + "/secret", host + "/Reports/keys");
    QFile::link(host + "/Reports", host + "/Linked");
    // A folder that is itself a link is refused, and what it points to stays as it is.
    EXPECT_FALSE(SharedSupportHelpers::zipUp(QUrl::fromLocalFile(host + "/Linked")));
    EXPECT_TRUE(QFileInfo::exists(host + "/Reports/log.txt"));

    const auto archive = SharedSupportHelpers::zipUp(QUrl::fromLocalFile(host + "/Reports"));
    ASSERT_TRUE(archive);
    const QString unpacked = temporaryFolder();
    run("unzip", {"-q", archive->toLocalFile(), "-d", unpacked});
    // The links come out again under their own names, next to the ordinary file.
    EXPECT_THAT(namesIn(unpacked + "/Reports"), ElementsAre("key", "keys", "log.txt"));
    for (const QString link : {"key", "keys"}) {
        const QFileInfo entry(unpacked + "/Reports/" + link);
        EXPECT_TRUE(entry.isSymLink()) << qPrintable(link);
        // The links still point to the places outside: "key" to host/secret/key and "keys" to
        // host/secret.
        EXPECT_EQ(entry.symLinkTarget(), host + "/secret" + (link == "key" ? "/key" : ""));
    }
    // Removing the archived folder must remove the links alone and not what they lead to.
    EXPECT_EQ(readFile(host + "/secret/key"), "private");
}

// Whatever had the archive's name, an old archive or another user's link, is replaced and not written through.
TEST_F(SupportHelpers, TheArchiveIsANewFileOfThisUserAlone)
{
    writeFile(host + "/victim", "untouched");
    const QString planted[] = {"not an archive", "link to a file", "link to nothing"};
    for (const QString& kind : planted) {
        SCOPED_TRACE(qPrintable(kind));
        // Written anew each time, because the round before has turned the folder into an archive.
        writeFile(host + "/Reports/log.txt", "crashed");
        QFile::remove(host + "/Reports.zip");
        // In the first round an archive that holds "victim" is already there. zip adds to an
        // archive it finds, so the listing below would show "victim" if the old one had been
        // reused.
        if (kind == "not an archive")
            run("zip", {"-q", "-j", host + "/Reports.zip", host + "/victim"});
        else
            QFile::link(host + (kind == "link to a file" ? "/victim" : "/nothing"), host + "/Reports.zip");
        ASSERT_TRUE(SharedSupportHelpers::zipUp(QUrl::fromLocalFile(host + "/Reports")));
        struct stat archive;
        // With lstat a link that was left in place would show as a link and fail the next check.
        ASSERT_EQ(lstat(qPrintable(host + "/Reports.zip"), &archive), 0);
        EXPECT_TRUE(S_ISREG(archive.st_mode));
        EXPECT_EQ(archive.st_mode & ACCESSPERMS, 0600U);
        // The listing has one name to a line, and the newline at its end yields the empty last
        // item.
        EXPECT_THAT(run("unzip", {"-Z1", host + "/Reports.zip"}).split('\n'),
                    ElementsAre("Reports/", "Reports/log.txt", ""));
        EXPECT_EQ(readFile(host + "/victim"), "untouched");
        EXPECT_FALSE(QFileInfo::exists(host + "/nothing"));
    }
    EXPECT_THAT(namesIn(host), ElementsAre("libexec", "Reports.zip", "victim"));
}

TEST_F(SupportHelpers, AFolderStaysWhenNoArchiveIsMade)
{
    const SmallDisk disk(1 << 20);
    QFile random("/dev/urandom");
    ASSERT_TRUE(random.open(QIODevice::ReadOnly));
    // Random bytes do not shrink when packed. With 700 KiB already on a disk of 1 MiB, an archive
    // of about the same size no longer fits.
    writeFile(disk.path + "/Reports/noise", random.read(700 << 10));
    writeFile(disk.path + "/Reports.zip", "the old one");
    EXPECT_FALSE(SharedSupportHelpers::zipUp(QUrl::fromLocalFile(disk.path + "/Reports")));
    EXPECT_EQ(QFileInfo(disk.path + "/Reports/noise").size(), 700 << 10);
    EXPECT_EQ(readFile(disk.path + "/Reports.zip"), "the old one");
    // The unfinished archive must not stay behind under any name.
    EXPECT_THAT(namesIn(disk.path), ElementsAre("Reports", "Reports.zip"));
    // A URL that is not a local file is refused.
    EXPECT_FALSE(SharedSupportHelpers::zipUp(QUrl("https://example.com")));
}

TEST_F(SupportHelpers, RunsAProgramWithoutAShellAndSkipsAMissingOne)
{
    const QString folder = temporaryFolder();
    // A shell would split this at the space and the semicolon. Passed on as one argument it makes
    // a single file of that very name.
    SharedSupportHelpers::runShellScript("/bin/touch", {folder + "/a b;c"});
    EXPECT_THAT(namesIn(folder), ElementsAre("a b;c"));
    const ExpectedLog log("Could not run /no/such/program");
    SharedSupportHelpers::runShellScript("/no/such/program");
}

TEST_F(SupportHelpers, SamplesEachProcessIntoAnEmptiedFolder)
{
    const Idler editor(helpers.program);
    const QString guardedName = uniqueName();
    // This process lets no stacks be taken from it. Its sample has to say so and still give the
    // memory figures.
    const Idler guarded(host + '/' + guardedName, {"untraceable"});
    // The slash in the name must not lead out of the folder, and it becomes "_" in
    // ".._EditorSupport".
    helpers.name = "../Editor";
    helpers.processNames << guardedName << "../-absent";
    ASSERT_TRUE(finishes(helpers.createProcessSample()));

    const QString folder = opened();
    EXPECT_TRUE(folder.endsWith("/.._EditorSupport")) << qPrintable(folder);
    EXPECT_THAT(readFile(folder + '/' + helpers.id + "Sample.txt"), HasSubstr("waitForSomethingToDo"));
    EXPECT_THAT(readFile(folder + '/' + guardedName + "Sample.txt"),
                AllOf(HasSubstr("No stacks could be taken"), HasSubstr("VmRSS")));
    ASSERT_THAT(alerts.messages(), ElementsAre("Failed to sample ../Editor"));
    EXPECT_EQ(alerts.shown[0].informativeText, "../-absent: no process of that name is running");

    // With an empty folder as PATH the program that takes the stacks cannot be found. The sample
    // is still written and says so.
    useNew("PATH");
    helpers.processNames = {helpers.id};
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    // The folder is used again, and the sample of the guarded process from the first run is gone,
    // so it was emptied before.
    EXPECT_THAT(namesIn(folder), ElementsAre(helpers.id + "Sample.txt"));
    EXPECT_THAT(readFile(folder + '/' + helpers.id + "Sample.txt"), HasSubstr("is not installed"));
}

TEST_F(SupportHelpers, ASampleSaysWhenItsProcessEnded)
{
    const Idler editor(helpers.program);
    // In the place of eu-stack: one snapshot, after which the process is gone.
    const QString tool = useNew("PATH") + "/eu-stack";
    // The stacks are printed only if the kill succeeded, so the output is always that of a process
    // that has just ended.
    writeFile(tool,
              "#!/bin/sh\nkill -9 " + QByteArray::number(editor.processId()) + " && printf 'TID 7:\\n#0 lastWords\\n'");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THAT(sampleProcess(RunningApplication::named(helpers.id).at(0)).toStdString(),
                AllOf(HasSubstr("The process ended"), HasSubstr("lastWords")));
}

TEST_F(SupportHelpers, OffersToOpenAHostThatIsNotRunning)
{
    // The first answer leaves the alert without opening anything, so only the offer itself is
    // seen.
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    ASSERT_THAT(alerts.messages(), ElementsAre("Editor is not running"));
    EXPECT_THAT(alerts.shown[0].buttons, ElementsAre("OK", "Open Editor"));

    // Button 1 is "Open Editor". It fails at first because the host's list does not yet exist to
    // name a program.
    alerts.answer.button = 1;
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    EXPECT_EQ(alerts.messages().last(), "Failed to open Editor");

    writeInfo(host, "<key>CFBundleExecutable</key><string>bin/editor</string>");
    // The script leaves a file beside itself, which proves that it was started.
    writeFile(host + "/bin/editor", "#!/bin/sh\n: >\"$0-started\"\n");
    QFile::setPermissions(host + "/bin/editor", QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    EXPECT_TRUE(eventually([&] { return QFile::exists(host + "/bin/editor-started"); }));
    // The host is started as a program and not handed to the desktop as a file to open.
    EXPECT_EQ(opened(), "");
}

TEST_F(SupportHelpers, QuitsEveryInstanceAndNothingElse)
{
    const QString entries = QDir::homePath() + "/.local/share/applications/";
    const QString scripted = uniqueName();
    // An empty identifier must match nothing, rather than whatever program lacks one.
    helpers.identifiers << scripted << "";
    writeInfo(host, "<key>CFBundleIdentifier</key><string>" + helpers.id
                        + "</string><key>CFBundleExecutable</key><string>bin/editor</string>");
    // The first two run the helpers' own program, the third is the executable named in the host's
    // list, and the fourth is named by a desktop entry, quoted because of its space. The last runs
    // another entry's script.
    Idler first(helpers.program), second(helpers.program), bundled(host + "/bin/editor"),
        listed(host + "/other place/editor"), interpreter(host + "/bin/interpreter");
    writeFile(entries + helpers.id + ".desktop", "[Desktop Entry]\nExec=\"" + listed.program().toUtf8() + "\" %U\n");
    writeFile(entries + scripted + ".desktop",
              "[Desktop Entry]\nExec=" + interpreter.program().toUtf8() + " editor.py\n");

    const QFuture<bool> quit = helpers.quitApp();
    ASSERT_TRUE(finishes(quit));
    EXPECT_TRUE(quit.result());
    EXPECT_TRUE(eventually(
        [&] { return !first.isRunning() && !second.isRunning() && !bundled.isRunning() && !listed.isRunning(); }));
    // An interpreter can run scripts of many programs, so an entry that starts one with an
    // argument does not make every process of it the host.
    EXPECT_TRUE(interpreter.isRunning());
    // This test's own process has that name, and it must not be found, or quitting by name would
    // end the caller.
    EXPECT_THAT(RunningApplication::named("support_tests"),
                testing::Each(testing::Property(&RunningApplication::processIdentifier, testing::Ne(getpid()))));
}

// What another user can write in a shared folder decides neither which of my programs the tool quits nor what it
// starts and reports. Only root can stage the files of other users.
TEST_F(SupportHelpers, TrustsNoBundleThatAnotherUserCanChange)
{
    ASSERT_EQ(geteuid(), 0U) << "the files of other users can only be staged by root";
    const ThrowawayUser planter, neighbour;
    const QString shared = sharedFolder();
    // The list carries the right identifier, so its owner and place are the sole grounds for
    // ignoring it. The version 6.6.6 would show in the report if it were read.
    const QString bundle = "<key>CFBundleIdentifier</key><string>" + helpers.id
                           + "</string><key>CFBundleExecutable</key><string>%1</string>"
                             "<key>CFBundleShortVersionString</key><string>6.6.6</string>";
    // A list in the shared folder itself, and one in a folder of another user above mine.
    writeInfo(shared, bundle.arg("mine/editor"));
    planter.own(shared + "/Info.plist");
    QDir().mkpath(shared + "/theirs/mine");
    writeInfo(shared + "/theirs", bundle.arg("mine/editor"));
    // The inner folder "mine" stays with the user of the test. What counts here is that a folder
    // above it belongs to someone else.
    for (const QString& path : {shared + "/theirs", shared + "/theirs/Info.plist"})
        neighbour.own(path);
    Idler underShared(shared + "/mine/editor"), underTheirs(shared + "/theirs/mine/editor");
    ASSERT_TRUE(finishes(helpers.quitApp()));
    // Leaves time for a signal to take effect, since checking too early would find the programs
    // running either way.
    settle();
    EXPECT_TRUE(underShared.isRunning());
    EXPECT_TRUE(underTheirs.isRunning());

    // A tool built in a shared folder finds no host there.
    writeFile(shared + "/started", "");
    writeFile(shared + "/mine/host", "#!/bin/sh\n: >\"$0-started\"\n");
    QFile::setPermissions(shared + "/mine/host", QFile::ReadOwner | QFile::ExeOwner);
    writeInfo(shared, bundle.arg("mine/host"));
    planter.own(shared + "/Info.plist");
    // The host is looked for three folders up: from shared/project/build/bin that is shared, and
    // from shared/theirs/build/bin/tool it is shared/theirs. Both have a list owned by another
    // user.
    for (const QString& toolFolder : {shared + "/project/build/bin", shared + "/theirs/build/bin/tool"}) {
        SCOPED_TRACE(qPrintable(toolFolder));
        QDir().mkpath(toolFolder);
        AppBundle builtTool{toolFolder};
        const ServiceReplacement<AppBundle> replacement{builtTool};
        EXPECT_EQ(SharedDiagnosticCollector().appVersion(), "App Version: ?");
        alerts.answer.button = 1;
        ASSERT_TRUE(finishes(helpers.createProcessSample()));
        ASSERT_EQ(alerts.messages().last(), "Failed to open Editor");
        EXPECT_THAT(alerts.shown.last().informativeText.toStdString(), HasSubstr("nobody else can change"));
    }
    settle();
    // Looked at after settling, so that a host started by mistake would have had time to leave its
    // mark.
    EXPECT_FALSE(QFile::exists(shared + "/mine/host-started"));
}

// A list far longer than any application's is not read, wherever it lies.
TEST_F(SupportHelpers, ReadsNoListLongerThanAListNeeds)
{
    // The padding alone is 2 MiB, and the version before it is well formed, so only the length
    // keeps it from being read.
    writeInfo(host, "<key>CFBundleShortVersionString</key><string>4.2</string><key>Padding</key><string>"
                        + QString(2 << 20, 'x') + "</string>");
    EXPECT_EQ(SharedDiagnosticCollector().appVersion(), "App Version: ?");
    // The same entry without the padding is read, which shows that nothing else was wrong with the
    // list.
    writeInfo(host, "<key>CFBundleShortVersionString</key><string>4.2</string>");
    EXPECT_EQ(SharedDiagnosticCollector().appVersion(), "App Version: 4.2");
}

// Between the look-up and the signal the process may end and the system may give its id to another. That one is
// started here in the same tick of the clock, so that not even its start time tells it apart. The test runs again
// in a PID namespace of its own, where the look-up reads so few processes that it fits in that tick, even under
// the sanitizers, and no other process takes the id first.
TEST_F(SupportHelpers, TheSignalReachesNoProcessThatTookAnEndedOnesId)
{
    ASSERT_EQ(geteuid(), 0U) << "only root may choose the id of the next process";
    constexpr char inOwnNamespace[] = "VMK_IN_OWN_PID_NAMESPACE";
    // The outer run sets the variable and starts this one test again. The inner run finds it set
    // and goes on to the real check.
    if (!qEnvironmentVariableIsSet(inOwnNamespace)) {
        qputenv(inOwnNamespace, "1");
        // A process cannot move into a new PID namespace itself, its children can, hence the fork.
        // Mounting /proc anew makes it show the processes of that namespace.
        const QByteArray output =
            run("unshare", {"--pid", "--fork", "--mount-proc", QCoreApplication::applicationFilePath(),
                            "--gtest_filter=SupportHelpers.TheSignalReachesNoProcessThatTookAnEndedOnesId"});
        qunsetenv(inOwnNamespace);
        EXPECT_THAT(output.toStdString(), HasSubstr("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    const auto startTime = [](pid_t pid) {
        // The name in brackets may contain spaces and brackets, so counting starts after the last
        // ")". What follows begins with a space, which makes item 0 empty, item 1 the third field
        // and item 20 the 22nd, the start time.
        QFile stat("/proc/" + QString::number(pid) + "/stat");
        return stat.open(QIODevice::ReadOnly) ? stat.readAll().split(')').last().split(' ').value(20) : QByteArray();
    };
    // Linux keeps at most 15 bytes of a process's name, so a longer one would not match when it is
    // read back.
    const QByteArray name = uniqueName().left(15).toLatin1();
    // The child waits for a signal, and _exit keeps it from running the rest of the tests. An
    // unnamed child keeps the name of the test program.
    const auto sleeper = [&name](bool named) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (named)
                prctl(PR_SET_NAME, name.constData());
            pause();
            _exit(0);
        }
        return pid;
    };
    const auto isNamed = [&name](pid_t pid) {
        QFile comm("/proc/" + QString::number(pid) + "/comm");
        return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name;
    };
    // Start times count ticks of 10 ms from the boot; the first process is started just after one begins.
    const auto startOfATick = [] {
        constexpr long tick = 10'000'000;
        timespec now{};
        do
            clock_gettime(CLOCK_BOOTTIME, &now);
        while (now.tv_nsec % tick > tick / 20);
    };
    // A round in which the id or the tick did not match proves nothing and is repeated, for up to
    // 60 seconds.
    for (const QDeadlineTimer deadline(60s); !deadline.hasExpired();) {
        startOfATick();
        const pid_t ended = sleeper(true);
        // The child takes its name some time after the fork, and a look-up before that would not
        // find it.
        while (!isNamed(ended))
            sched_yield();
        const QList<RunningApplication> found = RunningApplication::named(name);
        // Read while the process still exists, since its entry in /proc goes away once it has been
        // waited for.
        const QByteArray started = startTime(ended);
        kill(ended, SIGKILL);
        // The id is free for another process only after the ended one has been waited for.
        waitpid(ended, nullptr, 0);
        QFile lastId("/proc/sys/kernel/ns_last_pid");
        ASSERT_TRUE(lastId.open(QIODevice::WriteOnly));
        // The next process gets the id after the one written here, so ended - 1 leads to ended.
        lastId.write(QByteArray::number(ended - 1));
        lastId.close();
        const pid_t successor = sleeper(false);
        const auto cleanUp = qScopeGuard([successor] {
            kill(successor, SIGKILL);
            waitpid(successor, nullptr, 0);
        });
        // Only a single match, the same id and the same start tick make the two processes alike
        // enough for the check to mean anything. The guard above ends the successor before the
        // next round.
        if (found.size() != 1 || successor != ended || startTime(successor) != started)
            continue;
        // The object must know that its own process has ended, although one with the same id and
        // start time is running.
        EXPECT_TRUE(found[0].isTerminated());
        found[0].terminate();
        QThread::msleep(100);
        // With WNOHANG the result is 0 as long as the child lives. Had the signal reached it, its
        // id would come back.
        EXPECT_EQ(waitpid(successor, nullptr, WNOHANG), 0) << "the new process was signalled";
        return;
    }
    FAIL() << "no process could be given the id of one that ended";
}

// The same user may run the host in another login session, or on another display. A display is a server, however
// its name is written.
TEST_F(SupportHelpers, LeavesTheHostOfAnotherSessionAlone)
{
    // A process that writes its login user starts a new login session, which its children then share.
    const auto newLoginSession = [] {
        QFile login("/proc/self/loginuid");
        ASSERT_TRUE(login.open(QIODevice::WriteOnly) && login.write(QByteArray::number(geteuid())) > 0)
            << qPrintable(login.errorString());
    };
    std::unique_ptr<Idler> otherSession;
    // Only root may.
    const bool knowsItsLogin = geteuid() == 0;
    if (knowsItsLogin) {
        // Called once before and once after this process is started, so it has a session of its
        // own that neither this test nor the hosts below share.
        newLoginSession();
        otherSession = std::make_unique<Idler>(helpers.program);
        newLoginSession();
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // isOurs says whether quitting must reach the host. ":0", ":0.0" and "unix:0.1" are one X
    // server, and a Wayland name is the same as its full path below the runtime folder. ":99",
    // "other:0" and "wayland-8" are other servers. Where a display is left empty, the login
    // session has to decide, and it is known only when root runs the test.
    struct Host {
        const char* x;
        QString wayland;
        bool isOurs;
        std::unique_ptr<Idler> idler = {};
    } hosts[] = {
        {":0", "wayland-7", true},
        {":0.0", runtime + "/wayland-7", true},
        {"unix:0.1", runtime + "//wayland-7", true},
        {"", "wayland-7", knowsItsLogin}, // a service of the session may start it without a display
        {":0", "", knowsItsLogin},
        {":99", "wayland-7", false},
        {"other:0", "wayland-7", false},
        {":0", "wayland-8", false},
    };
    for (Host& host : hosts) {
        // A process keeps the environment it was started with, so each host has its own displays
        // although the variables change for the next one.
        qputenv("DISPLAY", host.x);
        qputenv("WAYLAND_DISPLAY", host.wayland.toLocal8Bit());
        host.idler = std::make_unique<Idler>(helpers.program);
    }
    // From here on the tool itself runs on display 0 and wayland-7, against which the hosts are
    // compared.
    qputenv("DISPLAY", ":0");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    const auto restore = qScopeGuard([] {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    });

    ASSERT_TRUE(finishes(helpers.quitApp()));
    for (Host& host : hosts) {
        SCOPED_TRACE(std::string(host.x) + " " + host.wayland.toStdString());
        if (host.isOurs)
            EXPECT_TRUE(eventually([&] { return !host.idler->isRunning(); }));
        else
            EXPECT_TRUE(host.idler->isRunning());
    }
    // Passes without a check when the other session could not be staged.
    EXPECT_TRUE(!otherSession || otherSession->isRunning());
}

TEST_F(SupportHelpers, ResetsByIdentifierThenServiceAndSaysWhatFailed)
{
    const QString other = uniqueName();
    helpers.identifiers << other;
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_THAT(alerts.messages(), ElementsAre("Are you sure you want to reset all Editor system permissions?",
                                               "Editor system permissions reset"));
    // Two identifiers with nine services each make 18 resets. Items 8 and 9 are the last of the
    // first identifier and the first of the second, which shows that one identifier is finished
    // before the next begins.
    ASSERT_EQ(privacy.resets.size(), 18);
    EXPECT_THAT(privacy.resets.mid(8, 2), ElementsAre("SystemPolicyDownloadsFolder " + helpers.id, "Camera " + other));

    privacy.failingService = "Microphone";
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    // A failing service does not stop the others: all 18 are tried again, and the alert has one
    // line for each identifier that failed.
    EXPECT_EQ(privacy.resets.size(), 36);
    EXPECT_EQ(alerts.shown.last().messageText, "Failed to reset some Editor system permissions");
    EXPECT_EQ(alerts.shown.last().informativeText,
              "Microphone (" + helpers.id + "): it failed\nMicrophone (" + other + "): it failed");
}

TEST_F(SupportHelpers, NothingIsResetAfterCancelOrWhileTheHostWillNotQuit)
{
    Idler willing(helpers.program), stubborn(helpers.program, {"stubborn"});
    // Button 1 cancels, so not even the host is asked to quit.
    alerts.answer.button = 1;
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_TRUE(willing.isRunning());

    alerts.answer.button = 0;
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    // The stubborn process gets at least three seconds to end before the reset is given up.
    EXPECT_GE(waited.elapsed(), 3000);
    // The two messages left out are the questions of the cancelled and of the confirmed run.
    EXPECT_THAT(alerts.messages().mid(2),
                ElementsAre("Failed to terminate Editor process. Close all Editor processes and try again."));
    EXPECT_THAT(privacy.resets, IsEmpty());
}

TEST_F(SupportHelpers, AFlowEndsWithItsHelpers)
{
    auto doomed = std::make_unique<Helpers>();
    // Destroys the helpers while their question is open, so the code after the alert must not
    // touch them. The future then ends as cancelled.
    alerts.whileShown = [&] { doomed.reset(); };
    const QFuture<void> duringAlert = doomed->resetSystemPermissions();
    ASSERT_TRUE(finishes(duringAlert));
    EXPECT_TRUE(duringAlert.isCanceled());

    // These helpers are destroyed at the end of the statement, before the question appears, so the
    // count of alerts stays at the one from above.
    const QFuture<void> beforeAlert = Helpers().resetSystemPermissions();
    settle();
    EXPECT_TRUE(beforeAlert.isCanceled());
    EXPECT_EQ(alerts.shown.size(), 1);
    EXPECT_THAT(privacy.resets, IsEmpty());
}

} // namespace
