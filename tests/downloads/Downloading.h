/*
 * Gives the download tests a local server, a temporary folder and recorders for what a manager
 * reports. A test begins a download, may hold it half way through stalled() and halfway(), lets it
 * finish by writing to the held socket, and waits with ended() before it reads the listener's
 * story or the files. Notifications go to a recording centre for as long as the fixture lives.
 */
#pragma once

#include "harness/HttpServer.h"
#include "harness/Testing.h"

#include <VelmoraKit/downloads/VMKDownloadManager.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/desktop/UserNotificationCenter.h>

#include <QDir>

namespace vmk::test {

// Grants authorization within the call, so no answer has to be awaited. Removal does nothing,
// which keeps in `posted` whatever was added until a test clears it.
struct RecordingNotificationCenter : UserNotificationCenter {
    QList<UserNotification> posted;

    void requestAuthorization(AuthorizationHandler handler) override { handler(Authorization::Granted, {}); }
    void add(const UserNotification& notification) override { posted.append(notification); }
    QList<UserNotification> deliveredNotifications() const override { return posted; }
    void removeDeliveredNotifications(const QStringList&) override {}
};

/// Keeps what it hears as "started", "progress" (once for a run of them), "failed CODE" and "completed".
struct Listener : VMKDownloadObserver {
    // Keyed by address alone: the listener keeps no download alive, and its entries outlast the
    // manager.
    QHash<VMKDownload*, QStringList> events;
    VMKDownloadError lastError;
    std::function<void(const QString& event, const VMKDownloadPtr&)> react;

    void hear(const QString& event, const VMKDownloadPtr& download)
    {
        // Looking up the download creates its list if there is none. Two progress events in a row
        // leave one entry, but progress after another "started" is noted again.
        if (QStringList& heard = events[download.get()]; event != "progress" || !heard.endsWith(event))
            heard.append(event);
        // Called after the event is noted, and for every progress event, even one that adds no
        // entry.
        if (react)
            react(event, download);
    }
    void downloadStarted(const VMKDownloadPtr& download) override { hear("started", download); }
    void downloadProgress(const VMKDownloadPtr& download) override { hear("progress", download); }
    void downloadCompleted(const VMKDownloadPtr& download) override { hear("completed", download); }
    void downloadFailed(const VMKDownloadPtr& download, const VMKDownloadError& error) override
    {
        lastError = error;
        hear("failed " + QString::number(error.code), download);
    }
};

/// A manager that is started, with a server, an empty folder and a listener.
struct Downloading : testing::Test {
    RecordingNotificationCenter notifications;
    // Declared after the centre it refers to and before the manager, so it is in place when the
    // manager is made and is undone after the manager is gone.
    ServiceReplacement<UserNotificationCenter> replacement{notifications};
    HttpServer server;
    QDir folder{temporaryFolder()};
    Listener listener;
    // Declared after the server, the folder and the listener, so it is destroyed before them and
    // never outlives an observer it calls.
    std::unique_ptr<VMKDownloadManager> manager;
    /// The connection of the latest request for stalled().
    QPointer<QTcpSocket> held;

    Downloading()
    {
        makeManager();
        manager->start();
    }

    // Replaces any earlier manager with one that is not started. Tests call it again when they
    // need downloads to wait.
    void makeManager()
    {
        manager = std::make_unique<VMKDownloadManager>(QUrl("https://store.example"));
        manager->addObserver(&listener);
    }

    QUrl file(const QString& name) const { return QUrl::fromLocalFile(folder.filePath(name)); }
    QStringList files() const { return folder.entryList(QDir::Files | QDir::System | QDir::Hidden); }

    /// The hidden file that an unfinished download to `name` writes.
    QString partialOf(const QString& name) const
    {
        // Without a match this is "(none)", for which contents() then returns "(missing)".
        return folder.entryList({'.' + name + ".*.part"}, QDir::Files | QDir::Hidden).value(0, "(none)");
    }

    QByteArray contents(const QString& name) const
    {
        QFile file(folder.filePath(name));
        // A missing file thus reads differently from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : "(missing)";
    }

    void write(const QString& name, const QByteArray& data) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    /// Sends "half" and waits; the test may write "done" to `held`.
    QUrl stalled(const QByteArrayList& headers = {"Content-Length: 8"})
    {
        // The headers promise 8 bytes and only the 4 of "half" are sent, so the transfer stays
        // open until "done" brings the rest. A later request takes over `held`, so a test that
        // needs the earlier socket must keep its own pointer.
        return server.route("/stalled", [=, this](const HttpRequest&, QTcpSocket& socket) {
            HttpServer::beginResponse(socket, 200, headers);
            socket.write("half");
            held = &socket;
        });
    }

    VMKDownloadPtr begin(const URLRequest& request, const QString& name = "file")
    {
        return manager->startDownload(request, file(name), {});
    }

    VMKDownloadPtr halfway(const VMKDownloadPtr& download)
    {
        // 4 is the length of "half", so this suits downloads of stalled() alone.
        EXPECT_TRUE(eventually([&] { return download->downloadSizeSoFar() == 4; }));
        return download;
    }

    VMKDownloadPtr ended(const VMKDownloadPtr& download)
    {
        EXPECT_TRUE(eventually([&] { return !download->isDownloading(); }));
        // Some effects arrive only after the download has stopped, so they get their turn before
        // the test looks.
        settle();
        return download;
    }

    /// What the listener heard of it.
    QString story(const VMKDownloadPtr& download) { return listener.events[download.get()].join(", "); }
};

} // namespace vmk::test
