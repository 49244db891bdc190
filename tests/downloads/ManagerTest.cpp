/*
 * Exercises the life of downloads in a manager: waiting, running, retried, cancelled, forgotten
 * and failed, with the calls and notifications each of these causes. Most tests compare the
 * listener's story of a download, a list of events in order, with the expected one, and then look
 * at the files left in the folder. Several effects are meant to come later than the call that
 * causes them, so the tests check the state right after the call and again once things have
 * settled.
 */
#include "Downloading.h"

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using DownloadManager = Downloading;

TEST_F(DownloadManager, HoldsDownloadsBackUntilStartedUnlessRetried)
{
    // The fixture's manager is already started. This one is not, so what is begun next has to
    // wait.
    makeManager();
    const auto waiting = begin(server.serve("/waiting", "1"), "waiting");
    const auto retried = begin(server.serve("/retried", "2"), "retried");
    const qint64 firstId = retried->downloadTaskId();
    // Waiting downloads count as in progress although nothing has been requested for them.
    EXPECT_EQ(manager->downloadsInProgress(), 2);

    manager->retryDownload(retried);
    EXPECT_EQ(story(ended(retried)), "started, progress, completed");
    EXPECT_EQ(server.requestCount("/waiting"), 0);
    // A retry gives the download a new id, and the old one must no longer find it.
    EXPECT_EQ(manager->downloadById(firstId), nullptr);
    EXPECT_EQ(manager->downloadById(retried->downloadTaskId()), retried);

    manager->start();
    // A second start must not send anything again: the server sees 2 requests in all, one for each
    // download.
    manager->start();
    EXPECT_EQ(ended(waiting)->status(), VMKDownloadStatus::finished);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(manager->downloadsInProgress(), 0);
}

TEST_F(DownloadManager, CallsTheCompletionAndThenTheObserversInOrder)
{
    QStringList calls;
    Listener twice, removed;
    auto destroyed = std::make_unique<Listener>();
    for (const auto& [observer, name] :
         {std::pair{&twice, "twice"}, {&removed, "removed"}, {destroyed.get(), "destroyed"}, {&listener, "first"}}) {
        // The name is copied into the lambda because the list that the loop runs over is gone when
        // the events come.
        observer->react = [&, name = name](const QString& event, const VMKDownloadPtr& download) {
            if (event == "started") {
                EXPECT_EQ(download->expectedDownloadSize(), 0);
            } else if (event == "completed") {
                calls.append(name);
                // The first observer to hear of the completion removes one of those after it and
                // destroys another while the manager is still going through them. Neither may be
                // called any more, so neither name appears in the calls.
                manager->removeObserver(&removed);
                destroyed.reset();
            }
        };
    }
    // They come after the fixture's listener, which makeManager() added first. One that is added
    // twice is called twice.
    for (Listener* observer : {&twice, &removed, destroyed.get(), &removed, &twice})
        manager->addObserver(observer);

    ended(manager->startDownload(server.serve("/a", "abc"), file("a"), [&](const VMKDownloadPtr& download) {
        calls.append(download->statusText());
        EXPECT_EQ(download->progress(), 0);
    }));
    // The completion notes the status text before any observer is called, then the observers
    // follow in the order they were added.
    EXPECT_THAT(calls, ElementsAre("3 bytes - Finished", "first", "twice", "twice"));
}

TEST_F(DownloadManager, CancelsRunningAndWaitingDownloadsLater)
{
    makeManager();
    const auto finished = begin(server.serve("/a", "abc"), "finished");
    const auto running = begin(stalled(), "running");
    const auto waiting = begin(stalled(), "waiting");
    manager->retryDownload(finished);
    // A retry sends these two although the manager is not started, while the third keeps waiting.
    manager->retryDownload(running);
    ended(finished);
    // 4 of the promised 8 bytes.
    EXPECT_EQ(halfway(running)->progress(), 0.5);
    EXPECT_EQ(contents(partialOf("running")), "half");
    // Drops what was posted up to here, so that the check below concerns the cancelling alone.
    notifications.posted.clear();

    manager->cancelAllDownloads();
    // Cancelling takes effect only after the call has returned, so the download still counts as
    // running here.
    EXPECT_TRUE(running->isDownloading());
    EXPECT_EQ(story(ended(running)), "started, progress, failed -999");
    // It was never sent, so it fails without a "started".
    EXPECT_EQ(story(ended(waiting)), "failed -999");
    EXPECT_EQ(running->status(), VMKDownloadStatus::cancelled);
    // The finished download keeps its file, while the partial file of the running one is gone.
    EXPECT_THAT(files(), ElementsAre("finished"));
    EXPECT_THAT(notifications.posted, IsEmpty());
    EXPECT_TRUE(eventually([&] { return !held; }));
}

TEST_F(DownloadManager, RetryingARunningDownloadEndsTheOldTransferUnreported)
{
    const auto download = halfway(begin(stalled()));
    // The retry's request will overwrite `held`, so the socket of the first transfer is kept here
    // to see it close.
    const QPointer first = held;
    manager->retryDownload(download);
    // The count starts again from 0, which also lets halfway() below wait for the new transfer
    // instead of passing at once on the old 4 bytes.
    EXPECT_EQ(download->downloadSizeSoFar(), 0);
    EXPECT_TRUE(eventually([&] { return !first; }));

    halfway(download);
    held->write("done");
    // No failure stands between the two starts: the end of the old transfer is not told to
    // observers.
    EXPECT_EQ(story(ended(download)), "started, progress, started, progress, completed");
    EXPECT_EQ(contents("file"), "halfdone");
}

TEST_F(DownloadManager, FailedImportDeletesTheFileAndCanBeRetried)
{
    int completions = 0;
    const auto download = ended(
        manager->startDownload(server.serve("/a", "abc"), file("a"), [&](const VMKDownloadPtr&) { ++completions; }));
    manager->processingDownloadFailed(download);
    // The report is handled later, so the status is unchanged until the events have settled.
    EXPECT_EQ(download->status(), VMKDownloadStatus::finished);
    settle();
    EXPECT_EQ(download->statusText(), "3 bytes - Failed (import error)");
    EXPECT_THAT(files(), IsEmpty());

    // A report that a retry has overtaken is dropped.
    manager->processingDownloadFailed(download);
    manager->retryDownload(download);
    // Two reports were made but only one "failed 1003" is heard, as the retry came before the
    // second was handled.
    EXPECT_EQ(story(ended(download)), "started, progress, completed, failed 1003, started, progress, completed");
    EXPECT_EQ(contents("a"), "abc");
    // The completion given at the start is kept and runs again after the retry.
    EXPECT_EQ(completions, 2);
}

TEST_F(DownloadManager, ForgetsRecordsThatTheHostRemoves)
{
    const auto download = halfway(begin(stalled()));
    manager->setDownloads({});
    EXPECT_TRUE(eventually([&] { return !held; }));
    // The manager no longer knows the download, so the retry must neither send it nor tell the
    // listener anything: the story ends where it was.
    manager->retryDownload(download);
    EXPECT_EQ(download->status(), VMKDownloadStatus::cancelled);
    EXPECT_EQ(story(download), "started, progress");
    EXPECT_THAT(files(), IsEmpty());
}

TEST_F(DownloadManager, ObserversMayCancelRetryOrDestroyInsideAnyCall)
{
    const QUrl good = server.serve("/a", "abc");
    // The event at which to act, what to do then, and the story expected in the end. Cancelling at
    // "completed" adds nothing, as the download is already over.
    const std::tuple<QString, QString, QString> cases[] = {
        {"started", "cancel", "started, failed -999"},
        {"progress", "cancel", "started, progress, failed -999"},
        {"completed", "cancel", "started, progress, completed"},
        {"started", "retry", "started, started, progress, completed"},
        {"progress", "retry", "started, progress, started, progress, completed"},
        {"completed", "retry", "started, progress, completed, started, progress, completed"},
        {"failed 404", "retry", "started, failed 404, started, failed 404"},
        {"started", "destroy", "started"},
        {"progress", "destroy", "started, progress"},
        {"completed", "destroy", "started, progress, completed"},
        {"failed 404", "destroy", "started, failed 404"},
        {"started", "wait", "started, progress, completed"},
    };
    for (const auto& [moment, deed, expected] : cases) {
        SCOPED_TRACE(qPrintable(deed + " when " + moment));
        folder.remove("file");
        makeManager();
        manager->start();
        Listener later;
        // Added after the fixture's listener and therefore called after it, which shows whether
        // the round of calls goes on after the deed.
        manager->addObserver(&later);
        listener.events.clear();
        listener.react = [&, moment = moment, deed = deed, done = false](const QString& event,
                                                                         const VMKDownloadPtr& download) mutable {
            // Acts only the first time the event comes. Without this a retry at "failed 404" would
            // fail and be retried for ever. The flag is set only by a matching event, as the
            // comparison comes first.
            if (event != moment || std::exchange(done, true))
                return;
            if (deed == "cancel") {
                manager->cancelDownload(download);
            } else if (deed == "retry") {
                manager->retryDownload(download);
            } else if (deed == "destroy") {
                // Destroys the manager while it is inside the call to this observer.
                manager.reset();
            } else {
                // Events are handled during this wait, yet no file may appear, not even a hidden
                // partial one, before the call for "started" has returned.
                QTest::qWait(50); // as a modal dialog would
                EXPECT_THAT(files(), IsEmpty());
            }
        };
        const auto download = ended(begin(moment == "failed 404" ? server.url("/missing") : good));
        EXPECT_EQ(story(download), expected);
        // The second observer hears the same event after the first has acted on it, unless the
        // manager is gone by then.
        EXPECT_EQ(later.events[download.get()].contains(moment), deed != "destroy");
        EXPECT_EQ(contents("file"), expected.endsWith("completed") ? "abc" : "(missing)");
    }
}

TEST_F(DownloadManager, PostsNotificationsUnlessDisabled)
{
    // Set before the new manager is made, to show that the manager adds its categories beside the
    // host's instead of replacing them.
    notifications.setNotificationCategories({{"host", {}}});
    makeManager();
    manager->start();
    const QString view = "VMKDownloadNotificationActionView";
    const QString viewFailure = "VMKDownloadNotificationActionViewFailure";
    EXPECT_EQ(notifications.notificationCategories(),
              (UserNotificationCenter::Categories{{"host", {}},
                                                  {"VMKDownloadSucceededNotification", {{view, "View"}}},
                                                  {"VMKDownloadFailedNotification", {{viewFailure, "View"}}}}));

    // The served path suggests another extension, so the notice of the start names report.tmp and
    // the one of the end report.pdf.
    const auto good = ended(begin(server.serve("/a.pdf", "abc"), "report.tmp"));
    const auto bad = ended(begin(server.url("/missing"), "gone.png"));
    // These pass true as a third argument, for which neither the success nor the failure may post
    // anything.
    for (const QUrl& url : {server.url("/a.pdf"), server.url("/missing")})
        ended(manager->startDownload(url, file("quiet"), true, {}));

    // Matches the fields of a notification in order. The first need only be filled, as its value
    // is not known beforehand.
    const auto is = [](const QString& title, const QString& body, const QString& category, QVariantMap userInfo,
                       std::chrono::seconds lifetime) {
        userInfo.insert("notificationType", "VMKDownloadNotification");
        return testing::FieldsAre(testing::Ne(""), title, body, category, userInfo, lifetime);
    };
    // Just three are expected for the two downloads: a notice of the start appears for the first
    // one alone.
    EXPECT_THAT(notifications.posted,
                ElementsAre(is("Download Started", "report.tmp", "VMKDownloadStartedNotification", {}, 6s),
                            is("Download Finished", "report.pdf", "VMKDownloadSucceededNotification",
                               {{"buttonAction", view}, {"VMKDownloadId", good->downloadTaskId()}}, 30s),
                            is("Download Failed", "gone.png", "VMKDownloadFailedNotification",
                               {{"buttonAction", viewFailure}, {"VMKDownloadId", bad->downloadTaskId()}}, 0s)));
}

TEST(DownloadNotifications, WithoutAServiceTheyAreDeniedAndLogged)
{
    // Set up before the manager, so that it also catches a line logged while the manager is being
    // made.
    const ExpectedLog log("Notification authorization denied: ");
    // This test has no fixture and so no recording centre, which would have granted the
    // authorization.
    VMKDownloadManager manager({});
    manager.startDownload(QUrl(), {}, {});
    manager.start();
    EXPECT_TRUE(eventually([&] { return !log.lines.isEmpty(); }));
}

} // namespace
