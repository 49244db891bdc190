#include "harness/SupportTool.h"

#include <VelmoraKit/platform/desktop/ProcessSample_p.h>
#include <VelmoraKit/support/HostSystem_p.h>
#include <VelmoraKit/support/SupportFiles_p.h>

#include <QElapsedTimer>

#include <sys/stat.h>
#include <unistd.h>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class SupportHelpers : public testing::Test {
protected:
    void TearDown() override
    {
        qputenv("TMPDIR", QDir::homePath().toLocal8Bit());
        qputenv("PATH", path);
        qunsetenv("XDG_STATE_HOME");
    }

    static QString opened()
    {
        return workspace().openedURLs.isEmpty() ? QString() : workspace().openedURLs.last().toLocalFile();
    }
    static QStringList namesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static QString useNew(const char* variable)
    {
        const QString folder = temporaryFolder();
        qputenv(variable, folder.toLocal8Bit());
        return folder;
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
    AppBundle tool{host + "/libexec/helpers/tool"};
    const ServiceReplacement<AppBundle> mainBundle{tool};
};

TEST_F(SupportHelpers, CopiesTheApplicationsCrashLogsAndTellsOfThoseItCannot)
{
    const QString reports = useNew("XDG_STATE_HOME") + "/Logs/DiagnosticReports/";
    const QString name = helpers.name = uniqueName();
    helpers.gatherCrashLogs();
    EXPECT_THAT(alerts.messages(), ElementsAre("No crash logs found"));

    writeFile(reports + "Mail" + name + ".ips");
    ASSERT_EQ(mkfifo(qPrintable(reports + name + ".pipe"), 0600), 0);
    helpers.gatherCrashLogs();
    EXPECT_EQ(opened(), "");

    writeFile(reports + name + "Helper-1.ips", "first");
    writeFile(reports + name + ".logs/inner", "second");
    helpers.gatherCrashLogs();
    EXPECT_THAT(namesIn(opened()), ElementsAre(name + ".logs", name + "Helper-1.ips"));
    EXPECT_EQ(readFile(opened() + '/' + name + ".logs/inner"), "second");
    EXPECT_THAT(alerts.messages().mid(1), ElementsAre("Failed to copy crash logs", "Failed to copy crash logs"));
    EXPECT_TRUE(alerts.shown.last().informativeText.startsWith(name + ".pipe: "));
}

TEST_F(SupportHelpers, FindsOnlyThisUsersCoreDumpsOfThatName)
{
    const QString folder = temporaryFolder();
    const auto dump = [&](const QString& command, uint user) {
        const QString file = folder + "/core." + command + '.' + QString::number(user) + ".b007.42.1700000000.zst";
        writeFile(file);
        return file;
    };
    const QString own = dump("Video\\x20Editor\\x20Pr", geteuid());
    dump("Video\\x20Editor\\x20Pr", geteuid() + 1);
    const QString shortName = dump("Video", geteuid());
    for (const char* other : {"video\\x20editor\\x20pr", "bash", "ssh-agent"})
        dump(other, geteuid());
    EXPECT_THAT(findCoreDumps(folder, "Video Editor Pro"), ElementsAre(own));
    EXPECT_THAT(findCoreDumps(folder, "Video"), ElementsAre(shortName));
    EXPECT_THAT(findCoreDumps(folder, ""), IsEmpty());
}

TEST_F(SupportHelpers, TheReportNamesTheRealSystemAndTheHostsVersion)
{
    struct Collector : SharedDiagnosticCollector {
        QStringList collectDiagnostics() const override
        {
            return SharedDiagnosticCollector::collectDiagnostics() << "Größe: 3";
        }
    };
    EXPECT_EQ(Collector().appVersion(), "App Version: ?");
    writeInfo(host, "<key>CFBundleShortVersionString</key><integer>4</integer>");
    EXPECT_EQ(Collector().appVersion(), "App Version: ?");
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

    EXPECT_EQ(displayLine("Below left", {0, 1080, 1280, 720}, {1280, 0, 1920, 1080}),
              "Display: Below left, 1280 x 720 (-1280, -720), colorspace: ");
}

TEST_F(SupportHelpers, AReportThatCannotBeWrittenIsNotOpened)
{
    qputenv("TMPDIR", "/proc/none");
    helpers.createDiagnosticReport({});
    EXPECT_THAT(alerts.messages(), ElementsAre("Failed to write the diagnostic report"));
    EXPECT_EQ(opened(), "");
}

// The desktop may tell only some time after it started looking that it found no program for a result.
TEST_F(SupportHelpers, SaysWhenNoProgramShowsTheResult)
{
    struct LateDesktop : RecordingWorkspace {
        std::vector<std::shared_ptr<QPromise<bool>>> answers;

        QFuture<bool> showFile(const QString&) override
        {
            answers.push_back(std::make_shared<QPromise<bool>>());
            answers.back()->start();
            return answers.back()->future();
        }
        void answer(bool shown)
        {
            ASSERT_FALSE(answers.empty()) << "Nothing was given to the desktop to show";
            answers.back()->addResult(shown);
            answers.back()->finish();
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
    EXPECT_THAT(alerts.shown, IsEmpty());
    desktop.answer(false);
    ASSERT_THAT(alerts.messages(), ElementsAre("No program was found to show the result"));
    EXPECT_THAT(alerts.shown[0].informativeText.toStdString(), testing::MatchesRegex("It is at /.+/Diagnostics.txt"));

    auto doomed = std::make_unique<Helpers>();
    doomed->createDiagnosticReport({});
    doomed.reset();
    desktop.answer(false);
    EXPECT_EQ(alerts.shown.size(), 1);
}

TEST_F(SupportHelpers, WritesOnlyIntoAFolderOfThisUserAlone)
{
    const QString shared = useNew("TMPDIR");
    const auto folderUsed = [&] {
        helpers.createDiagnosticReport({});
        const QFileInfo folder(opened().section('/', 0, -3));
        EXPECT_EQ(folder.path(), shared);
        EXPECT_FALSE(folder.isSymLink());
        EXPECT_EQ(int(folder.permissions()) & 0x77, 0);
        return folder.filePath();
    };
    const QString usual = folderUsed();
    EXPECT_EQ(folderUsed(), usual);

    chmod(qPrintable(usual), 0777);
    EXPECT_NE(folderUsed(), usual);
    QDir(usual).removeRecursively();
    QFile::link(host, usual);
    EXPECT_NE(folderUsed(), usual);
    EXPECT_THAT(namesIn(host), IsEmpty());

    // Only root can stage a folder of another user's.
    if (geteuid() == 0) {
        QFile::remove(usual);
        ASSERT_EQ(mkdir(qPrintable(usual), 0700), 0);
        ASSERT_EQ(chown(qPrintable(usual), geteuid() + 1, getegid()), 0);
        EXPECT_NE(folderUsed(), usual);
        EXPECT_THAT(namesIn(usual), IsEmpty());
    }
}

TEST_F(SupportHelpers, ZipsAFolderWhateverItsName)
{
    for (const QString name : {"Reports", "-m", "a b; $(x) [*]"}) {
        SCOPED_TRACE(qPrintable(name));
        const QString parent = temporaryFolder();
        writeFile(parent + '/' + name + "/.sub/log.txt", "crashed");
        const auto archive = SharedSupportHelpers::zipUp(QUrl::fromLocalFile(parent + '/' + name + '/'));
        ASSERT_EQ(archive, QUrl::fromLocalFile(parent + '/' + name + ".zip"));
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
    EXPECT_FALSE(SharedSupportHelpers::zipUp(QUrl::fromLocalFile(host + "/Linked")));
    EXPECT_TRUE(QFileInfo::exists(host + "/Reports/log.txt"));

    const auto archive = SharedSupportHelpers::zipUp(QUrl::fromLocalFile(host + "/Reports"));
    ASSERT_TRUE(archive);
    const QString unpacked = temporaryFolder();
    run("unzip", {"-q", archive->toLocalFile(), "-d", unpacked});
    EXPECT_THAT(namesIn(unpacked + "/Reports"), ElementsAre("key", "keys", "log.txt"));
    for (const QString link : {"key", "keys"}) {
        const QFileInfo entry(unpacked + "/Reports/" + link);
        EXPECT_TRUE(entry.isSymLink()) << qPrintable(link);
        EXPECT_EQ(entry.symLinkTarget(), host + "/secret" + (link == "key" ? "/key" : ""));
    }
    EXPECT_EQ(readFile(host + "/secret/key"), "private");
}

TEST_F(SupportHelpers, AFolderStaysWhenNoArchiveIsMade)
{
    writeFile(host + "/Reports/log.txt");
    writeFile(host + "/Reports.zip", "not an archive");
    EXPECT_FALSE(SharedSupportHelpers::zipUp(QUrl::fromLocalFile(host + "/Reports")));
    EXPECT_EQ(readFile(host + "/Reports/log.txt"), "content");
    EXPECT_EQ(readFile(host + "/Reports.zip"), "not an archive");
    EXPECT_FALSE(SharedSupportHelpers::zipUp(QUrl("https://example.com")));
}

TEST_F(SupportHelpers, RunsAProgramWithoutAShellAndSkipsAMissingOne)
{
    SharedSupportHelpers::runShellScript("/bin/touch", {host + "/a b;c"});
    EXPECT_THAT(namesIn(host), ElementsAre("a b;c"));
    const ExpectedLog log("Could not run /no/such/program");
    SharedSupportHelpers::runShellScript("/no/such/program");
}

TEST_F(SupportHelpers, SamplesEachProcessIntoAnEmptiedFolder)
{
    const Idler editor(helpers.program);
    const QString guardedName = uniqueName();
    const Idler guarded(host + '/' + guardedName, {"untraceable"});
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

    useNew("PATH");
    helpers.processNames = {helpers.id};
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    EXPECT_THAT(namesIn(folder), ElementsAre(helpers.id + "Sample.txt"));
    EXPECT_THAT(readFile(folder + '/' + helpers.id + "Sample.txt"), HasSubstr("is not installed"));
}

TEST_F(SupportHelpers, ASampleSaysWhenItsProcessEnded)
{
    const Idler editor(helpers.program);
    // In the place of eu-stack: one snapshot, after which the process is gone.
    const QString tool = useNew("PATH") + "/eu-stack";
    writeFile(tool,
              "#!/bin/sh\nkill -9 " + QByteArray::number(editor.processId()) + " && printf 'TID 7:\\n#0 lastWords\\n'");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THAT(sampleProcess(RunningApplication::named(helpers.id).at(0)).toStdString(),
                AllOf(HasSubstr("The process ended"), HasSubstr("lastWords")));
}

TEST_F(SupportHelpers, OffersToOpenAHostThatIsNotRunning)
{
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    ASSERT_THAT(alerts.messages(), ElementsAre("Editor is not running"));
    EXPECT_THAT(alerts.shown[0].buttons, ElementsAre("OK", "Open Editor"));

    alerts.answer.button = 1;
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    EXPECT_EQ(alerts.messages().last(), "Failed to open Editor");

    writeInfo(host, "<key>CFBundleExecutable</key><string>bin/editor</string>");
    writeFile(host + "/bin/editor", "#!/bin/sh\n: >\"$0-started\"\n");
    QFile::setPermissions(host + "/bin/editor", QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(finishes(helpers.createProcessSample()));
    EXPECT_TRUE(eventually([&] { return QFile::exists(host + "/bin/editor-started"); }));
    EXPECT_EQ(opened(), "");
}

TEST_F(SupportHelpers, QuitsEveryInstanceAndNothingElse)
{
    const QString entries = QDir::homePath() + "/.local/share/applications/";
    const QString scripted = uniqueName();
    helpers.identifiers << scripted << "";
    writeInfo(host, "<key>CFBundleIdentifier</key><string>" + helpers.id
                        + "</string><key>CFBundleExecutable</key><string>bin/editor</string>");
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
    EXPECT_TRUE(interpreter.isRunning());
    EXPECT_THAT(RunningApplication::named("support_tests"),
                testing::Each(testing::Property(&RunningApplication::processIdentifier, testing::Ne(getpid()))));
}

// The same user may run the host in another login session, or on another display.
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
    if (geteuid() == 0) {
        newLoginSession();
        otherSession = std::make_unique<Idler>(helpers.program);
        newLoginSession();
    }
    qputenv("DISPLAY", ":99");
    Idler otherDisplay(helpers.program);
    qunsetenv("DISPLAY");
    Idler own(helpers.program);

    ASSERT_TRUE(finishes(helpers.quitApp()));
    EXPECT_TRUE(eventually([&] { return !own.isRunning(); }));
    EXPECT_TRUE(otherDisplay.isRunning());
    EXPECT_TRUE(!otherSession || otherSession->isRunning());
}

TEST_F(SupportHelpers, ResetsByIdentifierThenServiceAndSaysWhatFailed)
{
    const QString other = uniqueName();
    helpers.identifiers << other;
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_THAT(alerts.messages(), ElementsAre("Are you sure you want to reset all Editor system permissions?",
                                               "Editor system permissions reset"));
    ASSERT_EQ(privacy.resets.size(), 18);
    EXPECT_THAT(privacy.resets.mid(8, 2), ElementsAre("SystemPolicyDownloadsFolder " + helpers.id, "Camera " + other));

    privacy.failingService = "Microphone";
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_EQ(privacy.resets.size(), 36);
    EXPECT_EQ(alerts.shown.last().messageText, "Failed to reset some Editor system permissions");
    EXPECT_EQ(alerts.shown.last().informativeText,
              "Microphone (" + helpers.id + "): it failed\nMicrophone (" + other + "): it failed");
}

TEST_F(SupportHelpers, NothingIsResetAfterCancelOrWhileTheHostWillNotQuit)
{
    Idler willing(helpers.program), stubborn(helpers.program, {"stubborn"});
    alerts.answer.button = 1;
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_TRUE(willing.isRunning());

    alerts.answer.button = 0;
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_GE(waited.elapsed(), 3000);
    EXPECT_THAT(alerts.messages().mid(2),
                ElementsAre("Failed to terminate Editor process. Close all Editor processes and try again."));
    EXPECT_THAT(privacy.resets, IsEmpty());
}

TEST_F(SupportHelpers, AFlowEndsWithItsHelpers)
{
    auto doomed = std::make_unique<Helpers>();
    alerts.whileShown = [&] { doomed.reset(); };
    const QFuture<void> duringAlert = doomed->resetSystemPermissions();
    ASSERT_TRUE(finishes(duringAlert));
    EXPECT_TRUE(duringAlert.isCanceled());

    const QFuture<void> beforeAlert = Helpers().resetSystemPermissions();
    settle();
    EXPECT_TRUE(beforeAlert.isCanceled());
    EXPECT_EQ(alerts.shown.size(), 1);
    EXPECT_THAT(privacy.resets, IsEmpty());
}

} // namespace
