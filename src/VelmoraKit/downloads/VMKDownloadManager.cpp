/*
 * Runs each download as a shared record paired with a job that owns its network task. The task's
 * signals drive the record: the response opens the file, written blocks move the progress, and the
 * end either gives the body its final name or throws it away. Jobs are looked up by the record's
 * present task identifier and outlive their task, which keeps the request at hand for a retry.
 * Host code runs in the middle of several of these steps and may cancel, retry or destroy the
 * manager, so the task or the manager is checked again after it.
 */
#include <VelmoraKit/downloads/VMKDownloadManager.h>

#include <VelmoraKit/downloads/DownloadNotifications_p.h>
#include <VelmoraKit/downloads/transfer/BoundFiles_p.h>
#include <VelmoraKit/downloads/transfer/DataTask_p.h>
#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>
#include <VelmoraKit/downloads/transfer/FileNames_p.h>
#include <VelmoraKit/platform/core/Defer.h>

#include <unordered_set>

namespace vmk {

namespace {

// Unique in the process, so that a notification or another manager cannot mistake one download for another.
qint64 nextTaskIdentifier()
{
    // A plain counter without a lock, which main-thread use allows. The first identifier is 1, so
    // 0 is not given to a download.
    static qint64 last = 0;
    return ++last;
}

VMKDownloadError ownError(int code)
{
    return {VMKDownload::errorDomain, code};
}

// The error goes onto the record before the cancel, because didComplete() prefers it to the
// transfer's own. Without it the refusal would end as an ordinary cancellation.
void refuse(VMKDownload& download, DataTask& task, int code)
{
    download.setNonURLSessionBasedError(ownError(code));
    task.cancel();
}

} // namespace

VMKDownloadManager::VMKDownloadManager(const QUrl& assetStoreURL, QObject* parent)
    : QObject(parent)
    , m_assetStoreURL(assetStoreURL)
    , m_session(std::make_unique<URLSession>())
    , m_boundFiles(std::make_shared<BoundFiles>())
{
    registerDownloadNotificationCategories();
}

// The host may hold records longer than the manager lives. Abandoning their jobs leaves them
// cancelled instead of downloading for good.
VMKDownloadManager::~VMKDownloadManager()
{
    for (auto& [id, job] : m_jobs)
        abandon(job);
}

void VMKDownloadManager::setDownloads(QList<VMKDownloadPtr> downloads)
{
    // Code that walks the list dereferences its entries without a check, so nulls must not get in.
    downloads.removeAll(nullptr);
    // Records are compared by identity, not by URL or identifier. One that is new to the manager
    // is listed but has no job, so cancelling or retrying it does nothing.
    const std::unordered_set kept(downloads.cbegin(), downloads.cend());
    for (auto job = m_jobs.begin(); job != m_jobs.end();) {
        if (kept.contains(job->second.download)) {
            ++job;
        } else {
            abandon(job->second);
            job = m_jobs.erase(job);
        }
    }
    m_downloads.swap(downloads);
    Q_EMIT downloadsReplaced();
}

void VMKDownloadManager::start()
{
    m_isStarted = true;
    for (const VMKDownloadPtr& download : std::as_const(m_downloads)) {
        if (DataTask* task = taskOf(download))
            task->resume();
    }
}

// addJob() may change the destination, so it runs before the signal, whose listeners then see the
// name in use. Nothing touches the manager after the signal, since a slot may destroy it; the
// local pointer keeps the record for the caller.
VMKDownloadPtr VMKDownloadManager::startDownload(const URLRequest& urlRequest, const QUrl& to,
                                                 bool disableNotifications, VMKDownload::Completion completion)
{
    auto download = std::make_shared<VMKDownload>(nextTaskIdentifier(), to);
    download->setDisableNotifications(disableNotifications);
    download->setCompletionBlock(std::move(completion));
    m_downloads.append(download);
    DataTask& task = addJob(download, urlRequest);
    if (m_isStarted)
        task.resume();
    Q_EMIT downloadQueued(download);
    return download;
}

VMKDownloadPtr VMKDownloadManager::startDownload(const URLRequest& urlRequest, const QUrl& to,
                                                 VMKDownload::Completion completion)
{
    return startDownload(urlRequest, to, false, std::move(completion));
}

void VMKDownloadManager::addObserver(VMKDownloadObserver* observer)
{
    // Those that have been destroyed.
    removeObserver(nullptr);
    m_observers.append(observer);
}

void VMKDownloadManager::removeObserver(VMKDownloadObserver* observer)
{
    m_observers.removeIf([observer](const VMKDownloadObserver* entry) { return entry == observer; });
}

// A download that has ended has no task and keeps its status. For a running one, the file and the
// status are left to didComplete().
void VMKDownloadManager::cancelDownload(const VMKDownloadPtr& download)
{
    if (DataTask* task = taskOf(download))
        task->cancel();
}

void VMKDownloadManager::cancelAllDownloads()
{
    for (const VMKDownloadPtr& download : std::as_const(m_downloads))
        cancelDownload(download);
}

void VMKDownloadManager::retryDownload(const VMKDownloadPtr& download)
{
    if (!jobOf(download))
        return;
    // The job leaves the map while the record still has the old identifier, which is its key.
    // abandon() then also lets go of the file name, before addJob() binds it again.
    Job old = std::move(m_jobs.extract(download->downloadTaskId()).mapped());
    // Read first, because abandon() sets the progress to 0 with signals blocked. Listeners hear of
    // that reset further down, when the record is ready to run again.
    const float progress = download->progress();
    abandon(old);
    download->setDownloadTaskId(nextTaskIdentifier());
    download->setNonURLSessionBasedError(std::nullopt);
    download->setStatus(VMKDownloadStatus::downloading);
    addJob(download, old.request).resume();

    // From here on slots may destroy the manager, and with it the list that the parameter may
    // refer into. The job's own copy of the pointer stays valid.
    const QPointer self(this);
    if (progress != 0)
        Q_EMIT old.download->progressChanged(0);
    if (self)
        Q_EMIT downloadQueued(old.download);
}

void VMKDownloadManager::processingDownloadFailed(const VMKDownloadPtr& download)
{
    if (!download)
        return;
    if (DataTask* task = taskOf(download))
        return refuse(*download, *task, VMKDownload::errorCodeProcessingFailed);

    // The transfer is over, so the failure is reported from here. The identifier tells whether the
    // host retried in the meantime: if it was 7 at the call and is 8 when the deferred call runs,
    // the failure belongs to the old run and is dropped.
    const VMKDownloadError error = ownError(VMKDownload::errorCodeProcessingFailed);
    download->setNonURLSessionBasedError(error);
    defer(this, [this, download, error, id = download->downloadTaskId()] {
        const bool wasRetried = download->downloadTaskId() != id;
        if (!wasRetried)
            downloadFailed(download, error);
    });
}

qint64 VMKDownloadManager::downloadsInProgress() const
{
    return std::ranges::count_if(m_downloads, &VMKDownload::isDownloading);
}

VMKDownloadPtr VMKDownloadManager::downloadById(qint64 downloadTaskId) const
{
    // An identifier from before a retry finds nothing, as the record has a new one by then.
    const auto found = std::ranges::find(m_downloads, downloadTaskId, &VMKDownload::downloadTaskId);
    return found == m_downloads.end() ? nullptr : *found;
}

// The identifier can be set from outside, so a match in the map is not enough: the job must also
// hold this very record. Null and unlisted records give null.
VMKDownloadManager::Job* VMKDownloadManager::jobOf(const VMKDownloadPtr& download)
{
    const auto found = download ? m_jobs.find(download->downloadTaskId()) : m_jobs.end();
    return found != m_jobs.end() && found->second.download == download ? &found->second : nullptr;
}

DataTask* VMKDownloadManager::taskOf(const VMKDownloadPtr& download)
{
    const Job* job = jobOf(download);
    return job ? job->task.get() : nullptr;
}

// The task lives for as long as this manager does and it feeds the record. So after any call of the host's code,
// a task that is still there says that the work may go on.
DataTask& VMKDownloadManager::addJob(const VMKDownloadPtr& download, const URLRequest& request)
{
    Job& job =
        m_jobs[download->downloadTaskId()] = {download, request, std::make_unique<DataTask>(*m_session, request)};
    DataTask* task = job.task.get();
    // The binding may differ from the name asked for: if one download is bound for "a.zip", a
    // second may get "a (2).zip". The record takes over whatever was bound.
    download->m_binding = m_boundFiles->bind(download->fileURL());
    download->m_fileURL = download->m_binding->url();
    // The task is also the context of its connections, so they end with it. The handlers receive
    // it as a QPointer, which turns null once a retry or the manager's end has destroyed it.
    connect(task, &DataTask::responseReceived, task, [=, this] { didReceiveResponse(download, task); });
    connect(task, &DataTask::dataWritten, task, [=, this] { didWriteData(download, task); });
    connect(task, &DataTask::writeFailed, task,
            [=] { refuse(*download, *task, VMKDownload::errorCodeFailedToWriteData); });
    connect(task, &DataTask::completed, task,
            [=, this](const std::optional<VMKDownloadError>& error) { didComplete(download, task, error); });
    return *task;
}

// Ends the transfer, if there is one, without running any of the host's code.
void VMKDownloadManager::abandon(Job& job)
{
    if (!job.task)
        return;
    endTask(job);
    VMKDownload& download = *job.download;
    // A transfer that waits, or has had no answer yet, has not created its file, so there may be
    // nothing to discard.
    if (download.m_file->isOpen())
        download.m_file->discard();
    download.setStatus(VMKDownloadStatus::cancelled);
    // Resetting the size recomputes the progress, and its signal would run host code in the middle
    // of a retry or of the manager's destructor.
    const QSignalBlocker silence(download);
    download.setDownloadSizeSoFar(0);
}

void VMKDownloadManager::didReceiveResponse(const VMKDownloadPtr& download, QPointer<DataTask> task)
{
    tellObservers([&](VMKDownloadObserver& observer) { observer.downloadStarted(download); });
    if (!task)
        return;
    // An error page's length says nothing of the file's.
    if (task->response()->isSuccess())
        download->setExpectedDownloadSize(task->response()->expectedContentLength);
    // An observer may have cancelled, which leaves the task in place until its end is reported. No
    // file is created for a task that has stopped.
    if (!task->isRunning())
        return;

    const QUrl destination = download->fileURL();
    if (!destination.isLocalFile())
        return refuse(*download, *task, VMKDownload::errorCodeFailedToWriteData);
    const QString folder = destination.adjusted(QUrl::RemoveFilename).toLocalFile();
    // Unknown space is refused with the same code as too little; m_spaceIsUnknown tells the two
    // apart.
    if (const std::optional<qint64> space = availableDiskSpace(folder);
        !space || !leavesReserve(*space, download->expectedDownloadSize())) {
        refuse(*download, *task, VMKDownload::errorCodeLowDiskSpace);
        download->m_spaceIsUnknown = !space;
        return;
    }
    DestinationFile& file = *download->m_file;
    if (!file.create(destination, download->downloadTaskId()) || !task->writeBodyTo(file.descriptor()))
        return refuse(*download, *task, VMKDownload::errorCodeFailedToWriteData);
    postStartedNotification(*download);
}

// Listeners to the progress may retry the download or destroy the manager, so the task is checked
// before the observers are told.
void VMKDownloadManager::didWriteData(const VMKDownloadPtr& download, QPointer<DataTask> task)
{
    download->countReceived(task->bytesWritten());
    if (task)
        tellObservers([&](VMKDownloadObserver& observer) { observer.downloadProgress(download); });
}

// The error comes by value, since endTask() destroys the task that reported it. The order matters:
// the file is closed before it is moved, takeName() still needs the task's response and the
// binding, and both are gone before host code hears of the end.
void VMKDownloadManager::didComplete(const VMKDownloadPtr& download, QPointer<DataTask> task,
                                     std::optional<VMKDownloadError> error)
{
    download->setDownloadSizeSoFar(0);
    if (!task)
        return;
    // For a download refused for low space, the transfer reports the cancel with -999 and the
    // record has 1002. Taking the record's error makes it end as failed, not cancelled.
    if (download->nonURLSessionBasedError())
        error = download->nonURLSessionBasedError();

    if (!error && !download->m_file->close()) {
        error = ownError(VMKDownload::errorCodeFailedToWriteData);
        download->setNonURLSessionBasedError(error);
    }
    if (!error && !takeName(*download, *task))
        error = ownError(VMKDownload::errorCodeRenameFailed);

    if (Job* job = jobOf(download))
        endTask(*job);
    if (error)
        downloadFailed(download, *error);
    else
        downloadSucceeded(download);
}

// The body is whole, and its file takes the extension that the server suggests where that name is free and can be
// made, else the destination's name, giving the user's old file there its place. A name that the download took on
// the way replaces nothing: where a file has come to have it, the body takes a free name beside it. The name of an
// error page says nothing of the file.
bool VMKDownloadManager::takeName(VMKDownload& download, const DataTask& task) const
{
    using enum DestinationFile::Replacing;
    const QUrl destination = download.fileURL();
    const QUrl suggested = withSuggestedExtension(destination, task.response()->suggestedFilename);
    DestinationFile& file = *download.m_file;
    const bool replaces = !download.m_binding || download.m_binding->replaces();
    // With destination "a.tmp" and a suggested "a.png", the body becomes "a.png" if no file has
    // that name and no download is bound for it, else "a.tmp". If the download was renamed to
    // "a.tmp" on the way and a file is there now, it becomes something like "a (2).tmp". That last
    // binding is a temporary, which holds the name until the move is done.
    const bool suggestedIsFree = suggested != destination && !isTaken(suggested) && !m_boundFiles->isBound(suggested);
    // A name one past the longest that the folder allows is one that cannot be made.
    const bool moved =
        (suggestedIsFree && file.moveTo(suggested, no)) || file.moveTo(destination, replaces ? yes : no)
        || (!replaces && isTaken(destination) && file.moveTo(m_boundFiles->bind(destination)->url(), no));
    if (moved)
        download.m_fileURL = file.location();
    return moved;
}

// The job itself stays in the map with a null task, so retryDownload() still finds the request.
void VMKDownloadManager::endTask(Job& job)
{
    job.task.reset();
    job.download->m_binding.reset();
}

void VMKDownloadManager::downloadFailed(const VMKDownloadPtr& download, const VMKDownloadError& error)
{
    download->m_file->discard();
    download->setStatus(error.code == VMKDownloadError::cancelledCode ? VMKDownloadStatus::cancelled
                                                                      : VMKDownloadStatus::failed);
    tellObservers([&](VMKDownloadObserver& observer) { observer.downloadFailed(download, error); });
    // An observer may have retried the download, which is then downloading again and needs no
    // failure notice. The manager may be gone too, so no member is used here.
    if (download->status() == VMKDownloadStatus::failed)
        postFailedNotification(*download);
}

void VMKDownloadManager::downloadSucceeded(const VMKDownloadPtr& download)
{
    const QPointer self(this);
    download->setStatus(VMKDownloadStatus::finished);
    // The block is copied first, so it survives its own call even if it sets another one on the
    // record.
    if (const VMKDownload::Completion completion = download->completionBlock())
        completion(download);
    if (self)
        tellObservers([&](VMKDownloadObserver& observer) { observer.downloadCompleted(download); });
    postFinishedNotification(*download);
}

void VMKDownloadManager::tellObservers(const std::function<void(VMKDownloadObserver&)>& call)
{
    const QPointer self(this);
    // Observers may add or remove entries during a call, so the loop walks a copy and looks each
    // entry up in the present list. If the first removes the second, the second is skipped; one
    // added now waits for the next event.
    const QList<Weak<VMKDownloadObserver>> observers = m_observers;
    for (VMKDownloadObserver* observer : observers) {
        if (observer && std::ranges::count(std::as_const(m_observers), observer, &Weak<VMKDownloadObserver>::get))
            call(*observer);
        if (!self)
            return;
    }
}

} // namespace vmk
