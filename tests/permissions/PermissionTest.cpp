/*
 * Checks how permissions find their status, prompt, poll and complete. Many tests put a
 * FakePrivacy in place of the desktop, change its answers, and then either poll by hand with
 * tick() or let the permission's own timer run under eventually(). The last two tests use the real
 * Privacy and catch its alerts with AnsweredAlerts. A run that finds no grant ends at its 61st
 * poll, and several tests count on that number.
 */
#include "harness/StandIns.h"

#include <VelmoraKit/permissions/PermissionKinds.h>
#include <VelmoraKit/permissions/SystemPermissions.h>
#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>

using namespace vmk;
using namespace vmk::test;
using enum PermissionStatus;
using testing::ElementsAre;

namespace {

// Polls directly, so that a run of sixty polls need not wait for the timer. Zero times does
// nothing.
void tick(VMKPermission& permission, int times)
{
    while (times-- > 0)
        permission.pollForStatusUpdate();
}

TEST(Permission, ARequiredTitleLosesItsSuffixAsAChild)
{
    auto parent = std::make_shared<VMKPermission>();
    const auto child = std::make_shared<VMKPermission>();
    child->setTitle("Keys");
    EXPECT_EQ(child->title(), "Keys");
    child->setRequired(true);
    EXPECT_EQ(child->title(), "Keys (Required)");

    // The child is still required; only the suffix goes from its title.
    parent->addChild(child);
    EXPECT_EQ(child->title(), "Keys");
    EXPECT_EQ(parent->permissionType(), PermissionType::parent);
    EXPECT_EQ(child->parent(), parent.get());
    // Drops the only owner of the parent, after which the child must give null and not a dangling
    // pointer.
    parent.reset();
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(Permission, RawValuesOutsideTheCasesGiveNothing)
{
    EXPECT_EQ(permissionStatusFromRawValue(3), unknown);
    EXPECT_EQ(permissionTypeFromRawValue(2), PermissionType::child);
    // 256 would turn into 0 if it were cut to eight bits before the check, and so pass for a valid
    // case.
    EXPECT_FALSE(permissionStatusFromRawValue(4) || permissionStatusFromRawValue(-1) || permissionTypeFromRawValue(3)
                 || permissionTypeFromRawValue(256));
}

TEST(Polling, TheTimerFindsAGrantAndCompletesBeforeItNotifies)
{
    FakePrivacy desktop;
    VMKAccessibilityPermission permission;
    QStringList calls;
    permission.setStatusChanged([&] { calls << "changed"; });
    permission.askForPermission([&] { calls << "completed"; });
    settle();
    EXPECT_THAT(desktop.prompts, ElementsAre("trust"));
    EXPECT_EQ(permission.status(), disabled);

    desktop.trusted = true;
    ASSERT_TRUE(eventually([&] { return !permission.isPolling(); }));
    // The order matters: whoever asked hears of the end before the general status callback runs.
    EXPECT_THAT(calls, ElementsAre("completed", "changed"));
    // A reset does not take back the grant. The status follows the desktop, which still trusts the
    // process.
    permission.resetToInitialState();
    EXPECT_EQ(permission.status(), enabled);
}

TEST(Polling, EveryRunCompletesExactlyOnce)
{
    auto permission = std::make_unique<VMKPermission>();
    QStringList ended;
    permission->startPolling([&] { ended << "replaced"; });
    tick(*permission, 30);
    // Starting a second run completes the first instead of dropping it, and the count begins anew:
    // after the 30 polls before, 60 more leave this run open and the 61st ends it.
    permission->startPolling([&] { ended << "timed out"; });
    tick(*permission, 60);
    EXPECT_THAT(ended, ElementsAre("replaced"));
    tick(*permission, 1);
    EXPECT_THAT(ended, ElementsAre("replaced", "timed out"));

    permission->startPolling([&] { ended << "destroyed"; });
    permission.reset();
    // Delivers the completion in case the destructor only queued it.
    settle();
    EXPECT_THAT(ended, ElementsAre("replaced", "timed out", "destroyed"));
}

TEST(Polling, CallbacksMayDestroyThePermission)
{
    std::unique_ptr<VMKPermission> permission = std::make_unique<VMKPermission>();
    permission->setStatus(enabled);
    // Set after setStatus(), so that call cannot trigger it. The completion comes first and
    // destroys the permission, after which this callback must not run.
    permission->setStatusChanged([] { ADD_FAILURE(); });
    permission->startPolling([&] { permission.reset(); });
    EXPECT_TRUE(eventually([&] { return !permission; }));

    permission = std::make_unique<VMKAutomationPermission>("", "", "", "key");
    // Here the status callback destroys the permission from within pollForStatusUpdate(), which
    // must not touch the object after that.
    permission->setStatusChanged([&] { permission.reset(); });
    permission->pollForStatusUpdate();
    EXPECT_FALSE(permission);
}

TEST(Polling, RunsStartAndStatusesAreReadOnAnyThread)
{
    struct Watched : VMKScreenCapturePermission {
        void pollForStatusUpdate() override
        {
            // Runs are started from worker threads below, yet each poll has to happen on the main
            // thread.
            EXPECT_TRUE(isMainThread());
            VMKScreenCapturePermission::pollForStatusUpdate();
        }
    };
    FakePrivacy desktop;
    Watched screen;
    VMKFolderPermission folder;
    VMKPermission plain;
    // Once asked, the permission reads as unknown while it polls and the desktop refuses, which is
    // what the workers expect. Its empty completion is not counted.
    screen.askForPermission({});

    constexpr int threadCount = 4, runsEach = 50;
    std::atomic<int> completions = 0, working = threadCount;
    // A jthread joins when it is destroyed. Being declared after all that the workers use, the
    // threads end before any of it goes away.
    std::vector<std::jthread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&] {
            for (int run = 0; run < runsEach; ++run) {
                screen.startPolling([&] { ++completions; });
                EXPECT_EQ(screen.status(), unknown);
                EXPECT_EQ(folder.status(), notRequested);
                EXPECT_NE(plain.status(), enabled);
            }
            --working;
        });
    }
    EXPECT_TRUE(eventually([&] {
        // The main thread keeps writing to the objects that the workers are reading, so the two
        // really overlap.
        plain.setStatus(disabled);
        folder.setHasAskedKey(QString::number(completions));
        return working == 0;
    }));
    // Ends the run that is still open. All 4 x 50 = 200 completions must have come, whether their
    // run was replaced or ended by this grant.
    desktop.screen = true;
    EXPECT_TRUE(eventually([&] { return !screen.isPolling(); }));
    EXPECT_EQ(completions, threadCount * runsEach);
}

TEST(CapturePermissions, FollowTheAuthorizationAndPromptOnlyWhileItIsUndetermined)
{
    // Restricted and Unknown both read as unknown, but only Restricted counts as forbidden.
    const struct {
        CaptureAuthorization authorization;
        PermissionStatus status;
        bool isForbidden;
    } cases[] = {
        {CaptureAuthorization::NotDetermined, notRequested, false},
        {CaptureAuthorization::Restricted, unknown, true},
        {CaptureAuthorization::Denied, disabled, true},
        {CaptureAuthorization::Authorized, enabled, false},
        {CaptureAuthorization::Unknown, unknown, false},
    };
    for (const auto& [authorization, status, isForbidden] : cases) {
        SCOPED_TRACE(int(authorization));
        FakePrivacy desktop;
        // With audio authorized throughout, the webcam alone decides whether a prompt is due, and
        // the microphone request below must add none.
        desktop.audio = CaptureAuthorization::Authorized;
        desktop.video = authorization;
        VMKWebcamPermission webcam;
        webcam.setStatusChanged([] { ADD_FAILURE(); });
        // A status set by hand has no effect here: the authorization still decides, and the
        // failing callback must stay silent.
        webcam.setStatus(enabled);
        EXPECT_EQ(webcam.status(), status);
        EXPECT_EQ(VMKMicrophonePermission().status(), enabled);
        EXPECT_EQ(SystemPermissions::isWebcamAuthorized(), status == enabled);
        EXPECT_EQ(SystemPermissions::isWebcamForbidden(), isForbidden);
        EXPECT_EQ(SystemPermissions::willPromptForPermissions(), status == notRequested);

        bool completed = false;
        webcam.askForPermission([&] { completed = true; });
        SystemPermissions::requestMicrophonePermission();
        EXPECT_EQ(desktop.prompts, status == notRequested ? QStringList{"video"} : QStringList());
        // FakePrivacy holds back the completion of a prompt, so the undetermined case stays open
        // while the others complete at once.
        EXPECT_EQ(completed, status != notRequested);
    }
}

TEST(PermissionKinds, EachFixOpensItsPaneAndCompletesAtOnceOrPolls)
{
    FakePrivacy desktop;
    const struct {
        std::shared_ptr<VMKPermission> permission;
        PrivacyPane pane;
        bool polls;
    } cases[] = {
        {std::make_shared<VMKMicrophonePermission>(), PrivacyPane::Microphone, false},
        {std::make_shared<VMKWebcamPermission>(), PrivacyPane::Camera, false},
        {std::make_shared<VMKFolderPermission>(), PrivacyPane::DocumentsFolder, true},
        {std::make_shared<VMKScreenCapturePermission>(), PrivacyPane::ScreenCapture, true},
        {std::make_shared<VMKAutomationPermission>("", "", "", ""), PrivacyPane::Automation, true},
        {std::make_shared<VMKAccessibilityPermission>(), PrivacyPane::Accessibility, true},
    };
    for (const auto& [permission, pane, polls] : cases) {
        SCOPED_TRACE(int(pane));
        bool completed = false;
        permission->fixDeniedPermission([&] { completed = true; });
        // The exchange empties the list, so each case sees only the pane that it opened itself.
        EXPECT_THAT(std::exchange(desktop.panes, {}), ElementsAre(pane));
        EXPECT_EQ(completed, !polls);
        // Enough polls to time out a run, as the fake grants nothing. For the kinds that completed
        // at once it changes nothing.
        tick(*permission, 61);
        EXPECT_TRUE(completed);
        // A kind has either both an icon and a title or neither.
        EXPECT_EQ(permission->icon().isNull(), permission->title().isEmpty());
    }
    // Of the six fixes, only the one for screen capture also prompts.
    EXPECT_THAT(desktop.prompts, ElementsAre("screen"));
}

TEST(FolderPermission, IsEnabledOnceAskedIfTheFolderCanBeListed)
{
    VMKFolderPermission permission;
    permission.setHasAskedKey("askedForDesktop");
    permission.setFolder(QStandardPaths::DesktopLocation);
    QDir::home().mkdir("Desktop");
    // The folder exists and can be listed, but without the question having been asked that does
    // not count.
    EXPECT_EQ(permission.status(), notRequested);

    permission.askForPermission({});
    EXPECT_TRUE(UserDefaults::standard().boolForKey("askedForDesktop"));
    EXPECT_EQ(permission.status(), enabled);

    // A folder that cannot be listed is denied. Root can list any.
    if (geteuid() != 0) {
        chmod(qPrintable(QDir::home().filePath("Desktop")), 0);
        EXPECT_EQ(permission.status(), disabled);
    }
    // One that is not there tells nothing.
    QDir::home().rmdir("Desktop");
    // The folder could be removed despite its mode of 0, since that takes rights on its parent,
    // not on the folder itself.
    EXPECT_EQ(permission.status(), unknown);
    // The reset forgets that the question was asked, and this is looked at before the folder is.
    permission.resetToInitialState();
    EXPECT_EQ(permission.status(), notRequested);
}

// A read-only settings folder keeps no answer, and the user hears of it.
TEST(FolderPermission, SaysWhenItCannotKeepTheAnswer)
{
    ASSERT_EQ(geteuid(), 0U) << "only root may mount a file system";
    AnsweredAlerts alerts;
    const QString settings = QFileInfo(UserDefaults::standard().fileName()).path();
    QDir().mkpath(settings);
    // File modes would not stop root from writing, but a read-only mount does. It covers the
    // settings folder for the length of the test.
    ASSERT_EQ(mount("tmpfs", qPrintable(settings), "tmpfs", MS_RDONLY, "size=64k"), 0) << strerror(errno);
    // A detached unmount succeeds even if something still holds a file there, so the settings
    // folder is back for the tests that follow.
    const auto unmount = qScopeGuard([&] { umount2(qPrintable(settings), MNT_DETACH); });
    VMKFolderPermission permission;
    permission.setHasAskedKey("askedForDocuments");
    bool completed = false;
    permission.askForPermission([&] { completed = true; });
    // Failing to keep the answer does not hold up the completion; the alert may come later, from
    // the event loop.
    EXPECT_TRUE(completed);
    ASSERT_TRUE(eventually([&] { return !alerts.shown.isEmpty(); }));
    EXPECT_EQ(alerts.shown[0].messageText, "Your answer could not be kept");
    EXPECT_THAT(alerts.shown[0].informativeText.toStdString(),
                testing::HasSubstr(UserDefaults::standard().fileName().toStdString()));
}

TEST(ScreenCapturePermission, IsUnknownWhileItPollsAndDisabledByTheTimeItCompletes)
{
    FakePrivacy desktop;
    VMKScreenCapturePermission permission;
    std::optional<PermissionStatus> atCompletion;
    // Reads the status inside the completion, which must no longer find it unknown.
    permission.askForPermission([&] { atCompletion = permission.status(); });
    tick(permission, 60);
    EXPECT_EQ(permission.status(), unknown);
    tick(permission, 1);
    EXPECT_EQ(atCompletion, disabled);

    desktop.screen = true;
    // A new object that has never asked still reads the desktop's grant.
    EXPECT_EQ(VMKScreenCapturePermission().status(), enabled);
    // Unlike the accessibility permission, this one goes back to notRequested even though the
    // desktop still grants access.
    permission.resetToInitialState();
    EXPECT_EQ(permission.status(), notRequested);
}

TEST(AutomationPermission, DeterminesItsStatusInTheBackground)
{
    FakePrivacy desktop;
    // Marks the question as already asked, under the key that the permissions below are given.
    UserDefaults::standard().setValue("asked", true);
    const std::pair<qint32, PermissionStatus> cases[] = {
        {0, enabled}, {-1743, disabled}, {-1744, notRequested}, {-600, unknown}};
    for (const auto& [code, status] : cases) {
        desktop.automationCode = code;
        VMKAutomationPermission permission("Slides", "org.example.Slides", "", "asked");
        bool determined = false;
        permission.setStatusChanged([&] { determined = isMainThread(); });
        // The first reading does not wait for the desktop: it gives notRequested for every code.
        // The real status is there once the callback has come, on the main thread, and it comes
        // even for -1744, whose status is the same.
        EXPECT_EQ(permission.status(), notRequested);
        ASSERT_TRUE(eventually([&] { return determined; }));
        EXPECT_EQ(permission.status(), status) << code;
    }

    // Atomic because the answer is expected on a background thread, unlike the status callback
    // above. The code is still -600, left by the last case.
    std::atomic<bool> answeredInBackground = false;
    SystemPermissions::requestToAutomateApp(
        "org.example.Slides", [&](qint32 code) { answeredInBackground = code == -600 && !isMainThread(); });
    EXPECT_TRUE(eventually([&] { return answeredInBackground.load(); }));
}

TEST(AutomationPermission, AskingRunsTheScriptAndThenPolls)
{
    FakePrivacy desktop;
    desktop.automationCode = automation::allowed;
    const QString mark = temporaryFolder() + "/ran";
    // The script leaves a mark and then fails. Its exit code must not keep the polling from
    // finding the grant.
    VMKAutomationPermission permission("Slides", "org.example.Slides", "touch '" + mark + "'; exit 1", "asked");
    bool completed = false;
    permission.askForPermission([&] { completed = true; });
    ASSERT_TRUE(eventually([&] { return completed; }));
    EXPECT_TRUE(QFile::exists(mark));
    EXPECT_EQ(permission.status(), enabled);
    permission.resetToInitialState();
    EXPECT_EQ(permission.status(), notRequested);

    // Destroyed while its script runs.
    completed = false;
    // The temporary is gone at the end of this statement, yet its completion must still come.
    VMKAutomationPermission("", "", "true", "asked").askForPermission([&] { completed = true; });
    EXPECT_TRUE(eventually([&] { return completed; }));
}

TEST(PrivacyWithoutABus, TellsWhatTheProcessCanReallyDo)
{
    AnsweredAlerts alerts;
    // No FakePrivacy lives here, so this is the real service, in an environment that has no
    // session bus.
    Privacy& privacy = Privacy::shared();
    EXPECT_TRUE(SystemPermissions::isWebcamAuthorized() && SystemPermissions::isMicrophoneAuthorized());
    EXPECT_FALSE(privacy.preflightScreenCaptureAccess());
    EXPECT_EQ(privacy.determinePermissionToAutomate("org.example.Slides", false), automation::notRunning);
    // A reset gives an error text, or an empty string when it succeeds.
    EXPECT_NE(privacy.reset("Camera", "org.example.Editor"), "");
    EXPECT_EQ(privacy.reset("AppleEvents", "org.example.Editor"), "");

    privacy.promptForTrust();
    // AnsweredAlerts answers the question with button 0, which starts the attempt; the second
    // alert reports that it failed.
    EXPECT_TRUE(eventually([&] { return alerts.shown.size() == 2; }));
    EXPECT_THAT(alerts.messages(),
                ElementsAre("Turn on accessibility support?", "Accessibility support could not be turned on"));
}

TEST(PrivacySettings, OpenInTheDesktopsOwnProgramOrAnAlertSaysThereIsNone)
{
    AnsweredAlerts alerts;
    const QString folder = temporaryFolder();
    QFile program(folder + "/gnome-control-center");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script creates an empty file named after its own path and first argument, so a call with
    // "camera" leaves "gnome-control-center-camera" in the folder.
    program.write("#!/bin/sh\n: >\"$0-$1\"\n");
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Writes out the buffered script; Linux may also refuse to run a file that is still open for
    // writing.
    program.close();
    // The capture copies PATH now, before it is changed. The environment belongs to the whole
    // process, so later tests would otherwise inherit both changes.
    const auto restore = qScopeGuard([path = qgetenv("PATH")] {
        qputenv("PATH", path);
        qunsetenv("XDG_CURRENT_DESKTOP");
    });
    // Only this folder is searched, so no settings program installed on the machine can be found.
    // The script itself needs nothing from PATH.
    qputenv("PATH", folder.toLocal8Bit());

    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    // The folder holds no program for this desktop, so this call must lead to the alert.
    Privacy::shared().openSettings(PrivacyPane::Camera);
    settle();
    // The variable is a list separated by colons, and GNOME has to be recognized although it is
    // not the first entry.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    Privacy::shared().openSettings(PrivacyPane::Camera);
    EXPECT_TRUE(eventually([&] { return QFile::exists(program.fileName() + "-camera"); }));
    // Exactly one alert, from the first call: the second found its program.
    EXPECT_THAT(alerts.messages(), ElementsAre("No settings program was found"));
}

} // namespace
