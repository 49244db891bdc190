/*
 * Posts desktop notifications when a download starts, finishes or fails. The three post functions
 * choose the title, category, lifetime and button action, and postNotification() builds the
 * notification and adds it once authorization is granted. The categories registered here use the
 * same identifiers as the finished and failed notifications, which ties the "View" button to them.
 */
#include <VelmoraKit/downloads/DownloadNotifications_p.h>

#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/UserNotificationCenter.h>

#include <QUuid>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr std::chrono::seconds startedLifetime = 6s;
constexpr std::chrono::seconds finishedLifetime = 30s;
constexpr std::chrono::seconds untilDismissed = 0s;

void postNotification(const VMKDownload& download, const QString& title, const QString& category,
                      std::chrono::seconds removeAfter, const QString& action = {})
{
    // Checked first, so a download with notifications disabled does not even cause a request for
    // authorization.
    if (download.disableNotifications())
        return;
    QVariantMap userInfo{{"notificationType", VMKDownload::notificationType}};
    // The download's id travels only with an action, so a started notification carries just its
    // type.
    if (!action.isEmpty()) {
        userInfo.insert("buttonAction", action);
        userInfo.insert(VMKDownload::notificationDownloadId, download.downloadTaskId());
    }
    // A fresh identifier for each post keeps the notifications of one download apart.
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const UserNotification notification{identifier, title,    download.fileURL().fileName(),
                                        category,   userInfo, removeAfter};

    using enum UserNotificationCenter::Authorization;
    // The answer may come after the download is gone, so the lambda holds a copy of the finished
    // notification and no reference to the download.
    UserNotificationCenter::shared().requestAuthorization(
        [notification](UserNotificationCenter::Authorization answer, const QString& error) {
            // Without a grant the notification is dropped and only a log line remains.
            if (answer == Granted)
                UserNotificationCenter::shared().add(notification);
            else if (answer == Denied)
                logLine("Notification authorization denied: " + error);
            else
                logLine("The notification service failed: " + error);
        });
}

} // namespace

void registerDownloadNotificationCategories()
{
    //: Download finished notification view action
    const QString view = VMKit::tr("View");
    UserNotificationCenter& center = UserNotificationCenter::shared();
    // Starts from the categories already registered and sets two entries, so the others are handed
    // back unchanged and a second call gives the same result. The started category is not among
    // them, as its notification has no button.
    UserNotificationCenter::Categories categories = center.notificationCategories();
    categories[VMKDownload::downloadSucceededNotificationIdentifier] = {{VMKDownload::notificationActionView, view}};
    // The button has the same label as for a success, but its own action, which tells the receiver
    // that a failure is to be viewed.
    categories[VMKDownload::downloadFailedNotificationIdentifier] = {
        {VMKDownload::notificationActionViewFailure, view}};
    center.setNotificationCategories(categories);
}

void postStartedNotification(const VMKDownload& download)
{
    //: Download started notification title
    const QString title = VMKit::tr("Download Started");
    postNotification(download, title, VMKDownload::downloadStartedNotificationIdentifier, startedLifetime);
}

void postFinishedNotification(const VMKDownload& download)
{
    //: Download finished notification title
    const QString title = VMKit::tr("Download Finished");
    postNotification(download, title, VMKDownload::downloadSucceededNotificationIdentifier, finishedLifetime,
                     VMKDownload::notificationActionView);
}

void postFailedNotification(const VMKDownload& download)
{
    //: Download failed notification title
    const QString title = VMKit::tr("Download Failed");
    // Unlike the started and finished notifications, this one passes no positive lifetime.
    postNotification(download, title, VMKDownload::downloadFailedNotificationIdentifier, untilDismissed,
                     VMKDownload::notificationActionViewFailure);
}

} // namespace vmk
