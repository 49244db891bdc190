#include "Desktop.h"
#include "harness/ShownTexts.h"
#include "harness/SupportTool.h"

#include <VelmoraKit/permissions/PermissionKinds.h>
#include <VelmoraKit/permissions/PermissionsWindowController.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QtConcurrent>

#include <csignal>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;
using enum PermissionStatus;

namespace {

// Calls one method of the store on the session bus and returns what gdbus prints. Each argument is
// read as GVariant text, so an empty string has to be passed as two quotes, and a list with its
// brackets.
QByteArray callStore(const QString& method, const QStringList& arguments)
{
    const QString store = "org.freedesktop.impl.portal.PermissionStore";
    return run("gdbus", QStringList{"call", "-e", "-d", store, "-o", "/org/freedesktop/impl/portal/PermissionStore",
                                    "-m", store + '.' + method}
                            + arguments);
}

// Files an answer under the camera or another device for one app; an empty app stands for the
// answer shared by programs without an entry of their own. The "true" lets the store create the
// table when it is not there yet.
void storeAnswer(const QString& device, const QString& app, const QString& answer)
{
    callStore("SetPermission", {"devices", "true", device, "'" + app + "'", "['" + answer + "']"});
}

// Waits for the dialog, gives it the keyboard and answers. Return presses whichever button has the
// focus, so granting needs a Tab first; Escape refuses.
void answerConsentDialog(bool grant)
{
    const QString dialog =
        run("xdotool", {"search", "--sync", "--onlyvisible", "--class", "xdg-desktop-portal-gtk"}).trimmed();
    run("xdotool", {"windowactivate", "--sync", dialog});
    if (grant)
        pressKey("Tab");
    pressKey(grant ? "Return" : "Escape");
}

// Webcam is granted (1 of 3), the microphone refused (still 1), and screen capture enabled with no
// dialog to answer (2 of 3).
TEST(DesktopPermissions, RowsAndCountFollowTheRealConsentDialog)
{
    const std::unique_ptr<QWidget> window(PermissionsWindowController::showAndReturnPermissionsWindow(
        "Recorder", "",
        {std::make_shared<VMKWebcamPermission>(), std::make_shared<VMKMicrophonePermission>(),
         std::make_shared<VMKScreenCapturePermission>()}));
    show(*window);
    // Every row's button reads "Enable", so the row is told by the accessible description. A title
    // that no row has clicks nothing, and the wait that follows then fails.
    const auto enable = [&](const QString& title) {
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text() == "Enable" && button->accessibleDescription().startsWith(title))
                click(at(button));
        }
    };
    const auto comesToShow = [&](const QString& text) {
        return eventually([&] { return shownTexts(window.get()).contains(text); }, 60s);
    };
    ASSERT_TRUE(comesToShow("0 of 3 Enabled"));

    enable("Webcam");
    answerConsentDialog(true);
    ASSERT_TRUE(comesToShow("Enabled!") && comesToShow("1 of 3 Enabled"));

    enable("Microphone");
    answerConsentDialog(false);
    ASSERT_TRUE(comesToShow("Disabled"));
    EXPECT_EQ(VMKMicrophonePermission().status(), disabled);

    enable("Screen Capture");
    EXPECT_TRUE(comesToShow("2 of 3 Enabled"));
}

// A portal that dies while its dialog is up has not granted anything, for this device or another.
TEST(DesktopPermissions, APortalThatDiesWithItsDialogUpGrantsNothing)
{
    const std::unique_ptr<QWidget> window(PermissionsWindowController::showAndReturnPermissionsWindow(
        "Recorder", "", {std::make_shared<VMKWebcamPermission>(), std::make_shared<VMKMicrophonePermission>()}));
    show(*window);
    const auto comesToShow = [&](const QString& text) {
        return eventually([&] { return shownTexts(window.get()).contains(text); }, 60s);
    };
    ASSERT_TRUE(comesToShow("0 of 2 Enabled"));
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == "Enable" && button->accessibleDescription().startsWith("Webcam"))
            click(at(button));
    }
    // The kill below must hit a request that is still open, so this waits until the dialog is
    // visible.
    run("xdotool", {"search", "--sync", "--onlyvisible", "--class", "xdg-desktop-portal-gtk"});

    // The process that owns the portal's name is not the one that draws the dialog, so the
    // dialog's window cannot lead to it; the bus is asked instead.
    const QDBusReply<uint> portal =
        QDBusConnection::sessionBus().interface()->servicePid("org.freedesktop.portal.Desktop");
    // A failed reply has the value 0, and kill with 0 would signal this test's own process group.
    ASSERT_TRUE(portal.isValid()) << qPrintable(portal.error().message());
    ASSERT_EQ(kill(pid_t(portal.value()), SIGKILL), 0);
    EXPECT_TRUE(comesToShow("Edit System Permissions"));
    // A wrong grant could come late, so the checks for its absence wait until things are quiet.
    settle();
    EXPECT_FALSE(shownTexts(window.get()).contains("Enabled!"));
    EXPECT_TRUE(shownTexts(window.get()).contains("0 of 2 Enabled"));
    EXPECT_EQ(VMKWebcamPermission().status(), unknown);
    EXPECT_EQ(VMKMicrophonePermission().status(), unknown);
}

// A damaged store, or one that answers in another form, tells nothing, and a reset through it has not worked.
TEST(DesktopPermissions, AStoreThatFailsGivesUnknownAndFailsTheReset)
{
    AnsweredAlerts alerts;
    Helpers helpers;
    // Off the main thread, where a stand-in in this process answers.
    const auto statusOf = []<class Kind>(Kind) {
        // The argument serves only to deduce Kind; the object that is asked is made in the worker
        // thread.
        const QFuture<PermissionStatus> status = QtConcurrent::run([] { return Kind().status(); });
        EXPECT_TRUE(finishes(status));
        return status.result();
    };
    // Alerts pile up over both calls, so the last one is checked, and only for its camera part.
    const auto expectFailures = [&](const std::string& why) {
        EXPECT_EQ(statusOf(VMKWebcamPermission()), unknown);
        EXPECT_EQ(statusOf(VMKMicrophonePermission()), unknown);
        ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
        EXPECT_EQ(alerts.shown.last().messageText, "Failed to reset some Editor system permissions");
        EXPECT_THAT(alerts.shown.last().informativeText.toStdString(),
                    testing::HasSubstr("Camera (" + helpers.id.toStdString() + "): " + why));
    };
    {
        const StandInService store("org.freedesktop.impl.portal.PermissionStore",
                                   [&](const QDBusMessage& call, const QDBusConnection& bus) {
                                       // A bare list of strings, where a lookup should give a map
                                       // from apps to their answers.
                                       bus.send(call.createReply(QStringList{"yes"}));
                                   });
        expectFailures("the permission store answered in a form that is not known here");
    }
    // The real store, which the bus starts now, on a database that is not one.
    writeFile(qEnvironmentVariable("VMK_PRIVATE_DESKTOP") + "/.local/share/flatpak/db/devices", "not a database");
    expectFailures("Unable to load db file devices: invalid gvdb header");
}

TEST(DesktopPermissions, TheResetQuitsTheHostAndClearsItsOwnAnswersAlone)
{
    AnsweredAlerts alerts;
    Helpers helpers;
    const QString id = "org.example." + helpers.id;
    helpers.identifiers = {id};
    // The helper program owns the id as its bus name, which makes the host count as running until
    // the reset quits it.
    Idler host(helpers.program, {"own", id});
    EXPECT_EQ(Privacy::shared().determinePermissionToAutomate(id, false), automation::allowed);

    QGuiApplication::setDesktopFileName(id);
    // The shared "yes" counts while the app has no entry of its own. Its own "no" then wins, and
    // the entry of another app changes nothing.
    storeAnswer("camera", "", "yes");
    EXPECT_EQ(VMKWebcamPermission().status(), enabled);
    storeAnswer("camera", id, "no");
    storeAnswer("camera", "org.example.Other", "yes");
    EXPECT_EQ(VMKWebcamPermission().status(), disabled);

    // The answer of every program outside a sandbox stays, and the user hears of it.
    const QString kept = "Camera (" + id + "): the answer that every program outside a sandbox shares stays";
    // The first reset removes the app's "no", so the shared "yes" counts again. The second finds
    // neither host nor entry and must report the same.
    for (int reset = 0; reset < 2; ++reset) {
        ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
        EXPECT_EQ(alerts.shown.last().messageText, "Failed to reset some Editor system permissions");
        EXPECT_EQ(alerts.shown.last().informativeText, kept);
        EXPECT_TRUE(eventually([&] { return !host.isRunning(); }));
        EXPECT_EQ(VMKWebcamPermission().status(), enabled);
        const QString answers = callStore("Lookup", {"devices", "camera"});
        EXPECT_TRUE(answers.contains("'org.example.Other': ['yes']") && answers.contains("'': ['yes']")
                    && !answers.contains(id))
            << qPrintable(answers);
    }
    // With the shared answer gone nothing is left to report, and the reset succeeds.
    callStore("DeletePermission", {"devices", "camera", "''"});
    ASSERT_TRUE(finishes(helpers.resetSystemPermissions()));
    EXPECT_EQ(alerts.messages().last(), "Editor system permissions reset");
    for (const QString& absent : {id, QString(), QString("not a name")})
        EXPECT_EQ(Privacy::shared().determinePermissionToAutomate(absent, false), automation::notRunning);
    QGuiApplication::setDesktopFileName({});
}

TEST(DesktopPermissions, AccessibilityIsTurnedOnOnlyWithTheUsersLeave)
{
    AnsweredAlerts alerts;
    VMKAccessibilityPermission permission;
    // Button 1 declines and leaves the status disabled; button 0, further down, agrees.
    alerts.answer.button = 1;
    permission.askForPermission({});
    ASSERT_TRUE(eventually([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(permission.status(), disabled);

    alerts.answer.button = 0;
    permission.askForPermission({});
    EXPECT_TRUE(eventually([&] { return !permission.isPolling(); }, 60s));
    EXPECT_EQ(permission.status(), enabled);
}

TEST(DesktopPermissions, OnWaylandScreenCaptureGoesThroughTheScreenshotPortal)
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    // Restores the variable also when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { qputenv("XDG_SESSION_TYPE", "x11"); });
    const QString picture = temporaryFolder() + "/Screenshot.png";
    const StandInService portal(
        "org.freedesktop.portal.Desktop", [&](const QDBusMessage& call, const QDBusConnection& bus) {
            EXPECT_EQ(call.interface() + '.' + call.member(), "org.freedesktop.portal.Screenshot.Screenshot");
            // The caller awaits the response on a path made from its bus name and token: ":1.42"
            // and "t" give "/request/1_42/t" after the portal's own path.
            const QString request = call.path() + "/request/" + call.service().mid(1).replace('.', '_') + '/'
                                    + qdbus_cast<QVariantMap>(call.arguments().last()).value("handle_token").toString();
            // The picture has to exist before the response names it; the test later checks that
            // the permission has deleted it.
            writeFile(picture);
            bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            bus.send(QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response")
                     << 0U << QVariantMap{{"uri", QUrl::fromLocalFile(picture).toString()}});
        });
    EXPECT_FALSE(VMKScreenCapturePermission::canRecordScreen());

    VMKScreenCapturePermission permission;
    permission.askForPermission({});
    // The request only starts here; its response is handled once the wait below lets events
    // through.
    EXPECT_EQ(permission.status(), unknown);
    ASSERT_TRUE(eventually([&] { return !permission.isPolling(); }, 60s));
    EXPECT_EQ(permission.status(), enabled);
    EXPECT_FALSE(QFile::exists(picture));

    // A stored refusal outweighs the capture that has just worked.
    callStore("SetPermission", {"screenshot", "true", "screenshot", "''", "['no']"});
    EXPECT_EQ(permission.status(), disabled);
}

TEST(DesktopPermissions, AStoreThatDoesNotAnswerGivesUnknownAndIsNotAskedOverAndOver)
{
    std::atomic<int> lookups = 0;
    const StandInService store("org.freedesktop.impl.portal.PermissionStore",
                               [&](const QDBusMessage&, const QDBusConnection&) { ++lookups; });
    EXPECT_EQ(VMKWebcamPermission().status(), unknown);
    EXPECT_EQ(VMKMicrophonePermission().status(), unknown);
    EXPECT_TRUE(eventually([&] { return lookups > 0; }));
    // Gives a second lookup time to arrive before the count is taken.
    settle();
    EXPECT_EQ(lookups, 1);
}

} // namespace
