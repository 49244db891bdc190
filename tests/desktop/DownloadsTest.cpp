#include "Desktop.h"

#include "harness/HttpServer.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>
#include <VelmoraKit/platform/desktop/UserNotificationCenter.h>

#include <QElapsedTimer>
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

bool dunstShows(int count)
{
    return eventually([=] { return run("dunstctl", {"count", "displayed"}).trimmed().toInt() == count; });
}

TEST(DesktopDownloads, NotificationsReachTheDesktopAndTheirActionReachesTheHost)
{
    UserNotificationCenter& center = UserNotificationCenter::shared();
    const auto delivers = [&](int count) {
        return eventually([&] { return center.deliveredNotifications().size() == count; }, 60s);
    };
    QSignalSpy responses(&center, &UserNotificationCenter::didReceiveResponse);
    HttpServer server;
    VMKDownloadManager manager({});
    manager.start();

    QElapsedTimer clock;
    clock.start();
    const auto download = manager.startDownload(server.serve("/a", "abc"), temporaryFile("<b>R&D.png"), {});
    ASSERT_TRUE(delivers(2));
    // "Download Started" goes, and "Download Finished" stays.
    ASSERT_TRUE(delivers(1));
    EXPECT_GE(clock.elapsed(), 6000);
    EXPECT_LT(run("dunstctl", {"history"}).indexOf("Download Finished"), 0);
    ASSERT_TRUE(dunstShows(1));

    run("dunstctl", {"action", "0"});
    ASSERT_TRUE(eventually([&] { return !responses.isEmpty(); }));
    const auto notification = responses[0][0].value<UserNotification>();
    EXPECT_EQ(responses[0][1], VMKDownload::notificationActionView);
    EXPECT_EQ(notification.categoryIdentifier, VMKDownload::downloadSucceededNotificationIdentifier);
    EXPECT_EQ(manager.downloadById(notification.userInfo[VMKDownload::notificationDownloadId].toLongLong()), download);

    run("dunstctl", {"close-all"});
    EXPECT_TRUE(delivers(0));
    EXPECT_TRUE(run("dunstctl", {"history"}).contains("&lt;b&gt;R&amp;D.png"));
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
    const auto cell = [&](int column) {
        return at(table->viewport(), table->visualRect(table->model()->index(0, column)).center());
    };
    click(cell(1));
    ASSERT_TRUE(eventually([&] { return download->status() == VMKDownloadStatus::finished; }));
    click(cell(0));
    EXPECT_TRUE(eventually([&] { return host.selected == download; }));

    click(at(button));
    EXPECT_TRUE(eventually([&] { return !controller.downloadsPopover()->isShown(); }));
}

} // namespace
