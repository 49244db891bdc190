/*
 * Checks downloads from the HTTP server to what a user meets on the desktop: notices in the
 * notification service, and a list that a button opens. The first two tests follow a notice out to
 * the service and its answer or failure back into the process. The others open the list by pointer
 * or by keyboard, act on a row, and look at the download's status, the screen's pixels or the
 * lines a screen reader heard. Effects arrive later through the event loop, so they are mostly
 * awaited with eventually().
 */
#include "Desktop.h"

#include "harness/HttpServer.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>
#include <VelmoraKit/platform/desktop/UserNotificationCenter.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

QUrl temporaryFile(const QString& name)
{
    return QUrl::fromLocalFile(temporaryFolder() + '/' + name);
}

// Asks the service itself, so it tells what is on the screen rather than what the notification
// center believes it delivered.
bool dunstShows(int count)
{
    return eventually([=] { return run("dunstctl", {"count", "displayed"}).trimmed().toInt() == count; });
}

// The notification service's menu of actions, which it starts when asked, chooses the one of that title.
void chooseInMenus(const QString& title)
{
    const QString chooser = QDir::homePath() + "/choose";
    QFile script(chooser);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The menu's entries arrive on standard input, and the first that begins with # and the title
    // is printed back as the choice. With "View" as $1 the pattern is ^#View.
    script.write("#!/bin/sh\nexec grep -m1 \"^#$1\"\n");
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    // Otherwise as the system has it.
    QFile defaults("/etc/xdg/dunst/dunstrc");
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    // The pattern takes in the line break before the setting, so the replacement puts one back. A
    // line such as "    dmenu = x" becomes "dmenu = ", the script's path and "View". The title
    // follows unquoted, so it should be a single word.
    const QString configured =
        QString::fromUtf8(defaults.readAll())
            .replace(QRegularExpression("\\n\\s*dmenu\\s*=[^\\n]*"), "\ndmenu = " + chooser + ' ' + title);
    QDir().mkpath(QDir::homePath() + "/.config/dunst");
    QFile settings(QDir::homePath() + "/.config/dunst/dunstrc");
    // dunst reads its settings as it starts, so this has to be written before the first notice.
    // The files close when the function returns, which also lets the script be run.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(configured.toUtf8());
}

TEST(DesktopDownloads, NotificationsReachTheDesktopAndTheirActionsReachTheHost)
{
    chooseInMenus("View");
    UserNotificationCenter& center = UserNotificationCenter::shared();
    const auto delivers = [&](int count) {
        return eventually([&] { return center.deliveredNotifications().size() == count; }, 60s);
    };
    // Made before the download starts, so that no response can come unrecorded. Each entry holds
    // the notification first and the identifier of the chosen action second.
    QSignalSpy responses(&center, &UserNotificationCenter::didReceiveResponse);
    HttpServer server;
    VMKDownloadManager manager({});
    manager.start();

    QElapsedTimer clock;
    clock.start();
    // The name has characters that mean markup in a notification's body; the history at the end
    // must hold them escaped.
    const auto download = manager.startDownload(server.serve("/a", "abc"), temporaryFile("<b>R&D.png"), {});
    ASSERT_TRUE(delivers(2));
    // "Download Started" goes, and "Download Finished" stays.
    ASSERT_TRUE(delivers(1));
    // Counted from before the download began, so the started notice must have stayed for about six
    // seconds even though the download ended quickly.
    EXPECT_GE(clock.elapsed(), 6000);
    // The history lists notices that have gone. indexOf gives -1 for an absent text, so the
    // finished notice must be the one still displayed.
    EXPECT_LT(run("dunstctl", {"history"}).indexOf("Download Finished"), 0);
    ASSERT_TRUE(dunstShows(1));

    // Its button, and then a click on its body.
    run("dunstctl", {"context"});
    ASSERT_TRUE(eventually([&] { return responses.size() == 1; }));
    const QString shown = run("xdotool", {"search", "--onlyvisible", "--class", "Dunst"}).trimmed();
    // The position is relative to the notice's window, 20 across and 10 down. This click must
    // count as the default action, unlike the menu's choice before it.
    run("xdotool", {"mousemove", "--window", shown, "20", "10", "click", "2"});
    ASSERT_TRUE(eventually([&] { return responses.size() == 2; }));
    EXPECT_EQ(responses[0][1], VMKDownload::notificationActionView);
    EXPECT_EQ(responses[1][1], UserNotificationCenter::defaultActionIdentifier);
    for (const QList<QVariant>& response : std::as_const(responses)) {
        const auto notification = response[0].value<UserNotification>();
        EXPECT_EQ(notification.categoryIdentifier, VMKDownload::downloadSucceededNotificationIdentifier);
        // The identifier travels out in userInfo and comes back with the response, and must still
        // lead to the very same download.
        EXPECT_EQ(manager.downloadById(notification.userInfo[VMKDownload::notificationDownloadId].toLongLong()),
                  download);
    }

    run("dunstctl", {"close-all"});
    EXPECT_TRUE(delivers(0));
    EXPECT_TRUE(run("dunstctl", {"history"}).contains("&lt;b&gt;R&amp;D.png"));
}

TEST(DesktopDownloads, ANotificationServiceThatCrashesIsLoggedAsSuch)
{
    std::unique_ptr<StandInService> service;
    // The handler captures the pointer by reference, since the service exists only once
    // make_unique has returned. It crashes on whatever message comes first and answers none.
    service = std::make_unique<StandInService>("org.freedesktop.Notifications",
                                               [&](const QDBusMessage&, const QDBusConnection&) { service->crash(); });
    const ExpectedLog log("The notification service failed: ");
    // A body that never ends, so that the started notice is the only one: a finished one would ask the service again,
    // which by then may be another program or none.
    HttpServer server;
    server.route("/endless", [](const HttpRequest&, QTcpSocket& socket) {
        HttpServer::beginResponse(socket, 200, {"Content-Length: 1000000"});
        socket.write("abc");
    });
    VMKDownloadManager manager({});
    manager.start();
    const auto download = manager.startDownload(server.url("/endless"), temporaryFile("a"), {});
    EXPECT_TRUE(eventually([&] { return !log.lines.isEmpty(); }));
    EXPECT_TRUE(download->isDownloading());
}

TEST(DesktopDownloads, ButtonTogglesTheListWhoseRowsTakeClicks)
{
    struct Host : VMKDownloadsAccessoryViewControllerDelegate {
        VMKDownloadPtr selected;
        void downloadSelected(const VMKDownloadPtr& download) override { selected = download; }
    } host;
    HttpServer server;
    VMKDownloadManager manager({});
    manager.start();
    // Nothing is served at /late yet, so the first attempt fails and leaves a row that can be
    // restarted. The path is served only after that.
    const auto download = manager.startDownload(server.url("/late"), temporaryFile("late.png"), true, {});
    ASSERT_TRUE(eventually([&] { return download->status() == VMKDownloadStatus::failed; }));
    server.serve("/late", "abc");

    QWidget window;
    window.resize(400, 100);
    auto* button = new VMKDownloadsButton(&window);
    button->setDownloadManager(&manager);
    VMKDownloadsPopoverController controller(&host);
    QObject::connect(button, &VMKButton::clicked, [&] { controller.toggleDownloadsPopover(button); });
    show(window);

    click(at(button));
    auto* table = controller.downloadsViewController()->findChild<QTableView*>();
    ASSERT_TRUE(eventually([&] { return table->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table->window()));
    // Worked out anew at each call, from where the row lies at that moment. Column 0 selects the
    // download and column 1 is its button.
    const auto cell = [&](int column) {
        return at(table->viewport(), table->visualRect(table->model()->index(0, column)).center());
    };
    click(cell(1));
    ASSERT_TRUE(eventually([&] { return download->status() == VMKDownloadStatus::finished; }));
    click(cell(0));
    EXPECT_TRUE(eventually([&] { return host.selected == download; }));

    // The press lands outside the open list, on the button that toggles it. The list must end up
    // closed, not closed and opened again.
    click(at(button));
    EXPECT_TRUE(eventually([&] { return !controller.downloadsPopover()->isShown(); }));
}

// A download that runs until it is cancelled, and the button whose list the keyboard opens, with a screen reader
// listening.
struct DesktopDownloadList : testing::Test {
    DesktopDownloadList()
    {
        // Promises 1000000 bytes and sends 1000, so the download stays under way until a test
        // cancels it.
        server.route("/slow", [](const HttpRequest&, QTcpSocket& socket) {
            HttpServer::beginResponse(socket, 200, {"Content-Length: 1000000"});
            socket.write(QByteArray(1000, 'x'));
        });
        manager.start();
        download = manager.startDownload(server.url("/slow"), temporaryFile("slow.bin"), true, {});
        window.resize(400, 100);
        button->setDownloadManager(&manager);
        QObject::connect(button, &VMKButton::clicked, [this] { controller.toggleDownloadsPopover(button); });
    }

    /// The table of the list that Space has opened, which has the keyboard; null where it did not open.
    QTableView* open()
    {
        if (!eventually([&] { return download->isDownloading(); }))
            return nullptr;
        show(window);
        // Made only once the window is shown, because the reader's constructor presses Shift until
        // the application hands that key over, which needs a window to receive it.
        reader.emplace();
        button->setFocus();
        pressKey("space");
        auto* table = controller.downloadsViewController()->findChild<QTableView*>();
        const bool opened = eventually([&] { return table->isVisible() && table->hasFocus(); })
                            && QTest::qWaitForWindowExposed(table->window());
        return opened ? table : nullptr;
    }

    HttpServer server;
    VMKDownloadManager manager{{}};
    VMKDownloadPtr download;
    QWidget window;
    VMKDownloadsButton* button = new VMKDownloadsButton(&window);
    VMKDownloadsPopoverController controller{nullptr};
    // Declared last and so destroyed first: its destructor waits for keys still held by the
    // bridge, and the window must exist until then.
    std::optional<ScreenReader> reader;
};

// The list opens with the keyboard on a row, whose ring shows once a key is pressed, and a screen reader hears what
// the row does once its download has been cancelled.
TEST_F(DesktopDownloadList, OpensOnARowThatTellsAReaderWhatItNowDoes)
{
    QTableView* table = open();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->currentIndex(), table->model()->index(0, 0));
    const QRect row = table->visualRect(table->model()->index(0, 0));
    const QColor ring = table->palette().color(QPalette::Highlight);
    const auto ringShows = [&] {
        // Looks 3 points in from the row's left edge and halfway down, so at (3, 20) for a row 40
        // high at the origin. The colour must match exactly.
        return screenshot().pixel(at(table->viewport(), row.topLeft() + QPoint(3, row.height() / 2))) == ring.rgb();
    };
    EXPECT_FALSE(ringShows());
    // The keyboard is on column 0, with no cell to the left, so the key serves to bring out the
    // ring without moving on.
    pressKey("Left");
    EXPECT_TRUE(eventually(ringShows));

    click(at(table->viewport(), table->visualRect(table->model()->index(0, 1)).center()));
    ASSERT_TRUE(eventually([&] { return !download->isDownloading(); }));
    EXPECT_TRUE(eventually([&] {
        return reader->heard().contains("object:property-change:accessible-name 0 table cell 'Restart Download'");
    })) << qPrintable(reader->heard().join('\n'));
}

// With the keys alone: Right reaches the row's button, Return cancels the download, and a reader hears what the
// button does now. The list's columns are told by their titles.
TEST_F(DesktopDownloadList, ReturnOnTheRowsButtonCancelsAndTheReaderHearsItsNewTitle)
{
    QTableView* table = open();
    ASSERT_TRUE(table);
    pressKey("Right");
    ASSERT_EQ(table->currentIndex(), table->model()->index(0, 1));
    // Drops what was said while the keyboard moved to the button, so that the line awaited below
    // can only come from the cancelling.
    reader->forget();
    pressKey("Return");
    ASSERT_TRUE(eventually([&] { return download->status() == VMKDownloadStatus::cancelled; }));
    EXPECT_TRUE(eventually([&] {
        return reader->heard().contains(
            "object:state-changed:focused 1 table cell 'Restart Download' described '1.0 MB - Canceled'");
    })) << qPrintable(reader->heard().join('\n'));
    EXPECT_EQ(run("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/columns.py", "Downloads"}), "Download\nAction\n");
}

} // namespace
