/*
 * Shows downloads as they run, fed by a sample server. A Host bundles a download manager, a
 * popover and a folder, and the buttons and lists it makes watch that one manager. The first
 * section starts a transfer at a click, while the second starts five quietly at once and steers
 * them into different states. The page counts as ready once those states are reached.
 */
#include "Page.h"
#include "SampleServer.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>
#include <VelmoraKit/platform/desktop/UserNotificationCenter.h>
#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QLineEdit>
#include <QTemporaryDir>

using namespace vmk;
using namespace gallery;

namespace {

constexpr qint64 MB = 1'000'000;

// What an application has once: a manager, a folder, and a delegate for the list.
class Host : public QObject, public VMKDownloadsAccessoryViewControllerDelegate {
public:
    explicit Host(QObject* parent)
        : QObject(parent)
    {
        manager.start();
    }

    VMKDownloadPtr download(const QUrl& url, bool quietly = false)
    {
        // A folder each, so that one file can be fetched twice.
        const QDir folder(m_folder.filePath(QString::number(manager.downloads().size())));
        // Creates the folder itself, which has to exist before a file can be written there; the
        // first download goes into one named 0.
        folder.mkpath(".");
        // An address that ends in a slash has no file name, so a fixed one stands in.
        const QString name = url.fileName().isEmpty() ? "download" : url.fileName();
        return manager.startDownload(url, QUrl::fromLocalFile(folder.filePath(name)), quietly, {});
    }

    // Opens the folder and not the file: .../0/Poster.png becomes .../0/.
    void downloadSelected(const VMKDownloadPtr& download) override
    {
        Workspace::shared().openURL(download->fileURL().adjusted(QUrl::RemoveFilename));
    }

    VMKDownloadsButton* makeButton()
    {
        auto* button = new VMKDownloadsButton;
        button->setDownloadManager(&manager);
        connect(button, &VMKButton::clicked, this, [=, this] { popover.toggleDownloadsPopover(button); });
        return button;
    }

    QWidget* makeList()
    {
        auto* list = new VMKDownloadsAccessoryViewController;
        list->setDownloadManager(&manager);
        list->setDelegate(this);
        return PopoverBalloon::around(list);
    }

    VMKDownloadManager manager{QUrl("https://example.org")};
    VMKDownloadsPopoverController popover{this};

private:
    // Qt removes this folder with its contents when the host is destroyed.
    QTemporaryDir m_folder;
};

void addPlayground(Page& page, SampleServer& server)
{
    auto* host = new Host(&page);
    VMKDownloadsButton* button = host->makeButton();
    QObject::connect(&UserNotificationCenter::shared(), &UserNotificationCenter::didReceiveResponse, host,
                     [=] { host->popover.openDownloadsPopover(button); });

    // offer() runs once, when the button is made, and the handler keeps the resulting address, so
    // each click fetches the same sample again.
    const auto starter = [&](const QString& title, const QString& name, const SampleServer::Sample& sample) {
        auto* start = new QPushButton(title);
        QObject::connect(start, &QPushButton::clicked, host,
                         [host, url = server.offer(name, sample)] { host->download(url); });
        return start;
    };
    // The sample that fails has 6 MB at 1 MB a second and breaks off halfway, so it runs for about
    // 3 seconds first.
    page.addRow(
        {button, starter("A quick file", "Poster.png", {2 * MB, 4 * MB}),
         starter("A slow one", "Interview.mp4", {30 * MB, MB}),
         starter("One of unknown length", "Stream.mp3",
                 {.size = 8 * MB, .bytesPerSecond = MB, .announcesLength = false}),
         starter("One that fails", "Titles.libzip", {.size = 6 * MB, .bytesPerSecond = MB, .breaksOffHalfway = true})});

    auto* address = new QLineEdit;
    address->setPlaceholderText("Any http or https address");
    address->setAccessibleName("Address");
    address->setMinimumWidth(420);
    auto* fetch = new QPushButton("Download");
    QObject::connect(address, &QLineEdit::returnPressed, fetch, &QPushButton::click);
    QObject::connect(fetch, &QPushButton::clicked, host, [=] {
        if (!address->text().isEmpty())
            host->download(QUrl::fromUserInput(address->text()));
    });
    page.addRow({address, fetch});
}

void addShowcase(Page& page, SampleServer& server)
{
    auto* host = new Host(&page);
    const auto show = [&](const QString& name, const SampleServer::Sample& sample) {
        return host->download(server.offer(name, sample), true);
    };
    show("Mountain lake at sunrise, wide and uncropped.png", {2'400'000, 100 * MB});
    show("Lower thirds.libzip", {.size = 6 * MB, .bytesPerSecond = 100 * MB, .breaksOffHalfway = true});
    // Has to stay the third one started, since the handler below finds it as downloads()[2].
    const VMKDownloadPtr cancelled = show("Applause.wav", {12 * MB, MB});
    show("Radio.mp3", {9 * MB, 10'000, 1'300'000, false, false});
    const VMKDownloadPtr running = show("City timelapse.mov", {18 * MB, 20'000, 11 * MB});
    // Progress can be reported many times but the download is to be cancelled once, hence the
    // single shot. The handler goes through the host, so the connection holds no shared pointer to
    // its own sender.
    QObject::connect(
        cancelled.get(), &VMKDownload::progressChanged, host,
        [host] { host->manager.cancelDownload(host->manager.downloads()[2]); }, Qt::SingleShotConnection);

    // A second host has a manager of its own, so its button and list stay empty.
    auto* idle = new Host(&page);
    page.addRow({captioned("Busy", host->makeButton()), captioned("Idle", idle->makeButton())});
    page.addRow({host->makeList(), idle->makeList()});
    // By then the status texts have caught up too.
    page.isReady = [=] {
        // The two still running are Radio.mp3 and City timelapse.mov; the others have finished,
        // failed or been cancelled by then. The byte count is 10,000 above the 11 MB given for the
        // timelapse.
        return host->manager.downloadsInProgress() == 2 && running->downloadSizeSoFar() > 11'010'000;
    };
}

void build(Page& page)
{
    auto* server = new SampleServer(&page);
    page.addSection("Try it");
    addPlayground(page, *server);
    page.addSection("The button and the list in every state");
    addShowcase(page, *server);
}

const bool added =
    addPage({100, "downloads", "Downloads", "Real transfers, with desktop notifications, a button and a list.", build});

} // namespace
