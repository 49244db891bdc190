#pragma once

#include <VelmoraKit/downloads/URLRequest.h>
#include <VelmoraKit/downloads/VMKDownload.h>

#include <unordered_map>

namespace vmk {

class BoundFiles;
class DataTask;
class URLSession;

/// Downloads over HTTP and HTTPS into files that the host names, and tells its observers and the desktop.
///
///     manager->startDownload(url, QUrl::fromLocalFile(path), [](const VMKDownloadPtr& download) { ... });
///     manager->start();
///
/// Observers and completion blocks are called from the event loop, never from inside one of these functions.
/// Main thread only.
class VMK_EXPORT VMKDownloadManager : public QObject {
    Q_OBJECT

public:
    /// The URL is what the empty downloads list offers to open.
    explicit VMKDownloadManager(const QUrl& assetStoreURL, QObject* parent = nullptr);
    /// Unfinished downloads become cancelled and lose their partial files. Nobody is told.
    ~VMKDownloadManager() override;

    QUrl assetStoreURL() const { return m_assetStoreURL; }

    /// Oldest first. The manager never removes one.
    const QList<VMKDownloadPtr>& downloads() const { return m_downloads; }
    /// Those left out are forgotten, and end as at the manager's destruction.
    void setDownloads(QList<VMKDownloadPtr> downloads);

    /// Lets downloads run, for good. Until then they wait.
    void start();

    /// Never fails: whatever is wrong with the request or the destination is reported as a failed download.
    /// A destination that another unfinished download of this manager is bound for, however either path is spelt,
    /// gives way to a free name beside it, as "name (2).ext", so read the record's fileURL(). The destination is not
    /// touched before the body is whole.
    VMKDownloadPtr startDownload(const URLRequest& urlRequest, const QUrl& to, bool disableNotifications,
                                 VMKDownload::Completion completion);
    VMKDownloadPtr startDownload(const URLRequest& urlRequest, const QUrl& to, VMKDownload::Completion completion);

    /// Observers are called in this order, as often as they were added, and stay the host's.
    void addObserver(VMKDownloadObserver* observer);
    /// Removes every entry of it.
    void removeObserver(VMKDownloadObserver* observer);

    /// The record becomes cancelled in a later turn of the event loop.
    void cancelDownload(const VMKDownloadPtr& download);
    void cancelAllDownloads();
    /// Starts it over, under a new task identifier, even before start(). A running transfer ends unreported.
    void retryDownload(const VMKDownloadPtr& download);
    /// For a host that could not import a finished file: a little later the file is deleted and the download fails.
    void processingDownloadFailed(const VMKDownloadPtr& download);

    /// Those that wait count too.
    qint64 downloadsInProgress() const;
    /// Null when there is none.
    VMKDownloadPtr downloadById(qint64 downloadTaskId) const;

Q_SIGNALS:
    /// At the end of startDownload() and retryDownload().
    void downloadQueued(const vmk::VMKDownloadPtr& download);
    /// At the end of setDownloads().
    void downloadsReplaced();

private:
    struct Job {
        VMKDownloadPtr download;
        URLRequest request;
        /// Null once the transfer's end has come.
        std::unique_ptr<DataTask> task;
    };

    Job* jobOf(const VMKDownloadPtr& download);
    DataTask* taskOf(const VMKDownloadPtr& download);
    DataTask& addJob(const VMKDownloadPtr& download, const URLRequest& request);
    void abandon(Job& job);
    void endTask(Job& job);

    void didReceiveResponse(const VMKDownloadPtr& download, QPointer<DataTask> task);
    void didWriteData(const VMKDownloadPtr& download, QPointer<DataTask> task);
    void didComplete(const VMKDownloadPtr& download, QPointer<DataTask> task, std::optional<VMKDownloadError> error);
    bool takeName(VMKDownload& download, const DataTask& task) const;
    void downloadFailed(const VMKDownloadPtr& download, const VMKDownloadError& error);
    void downloadSucceeded(const VMKDownloadPtr& download);
    void tellObservers(const std::function<void(VMKDownloadObserver&)>& call);

    const QUrl m_assetStoreURL;
    QList<VMKDownloadPtr> m_downloads;
    bool m_isStarted = false;
    QList<Weak<VMKDownloadObserver>> m_observers;
    const std::unique_ptr<URLSession> m_session;
    // By task identifier.
    std::unordered_map<qint64, Job> m_jobs;
    // The files that running tasks will write. Their records hold them.
    const std::shared_ptr<BoundFiles> m_boundFiles;
};

} // namespace vmk
