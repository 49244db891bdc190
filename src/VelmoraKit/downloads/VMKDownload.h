#pragma once

#include <VelmoraKit/downloads/VMKDownloadError.h>
#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace vmk {

class DestinationFile;
class FileBinding;
class VMKDownload;

/// A record lives as long as its manager or the host holds it.
using VMKDownloadPtr = std::shared_ptr<VMKDownload>;

enum class VMKDownloadStatus {
    cancelled,
    /// Also while it waits for its turn.
    downloading,
    failed,
    finished,
};

/// `image` is everything that is none of the others.
enum class VMKDownloadType { audio, image, libzip, video };

/// The record of one download: its file, how far it has come and how it ended. Main thread only.
class VMK_EXPORT VMKDownload : public QObject {
    Q_OBJECT
    Q_PROPERTY(float progress READ progress NOTIFY progressChanged)

public:
    using Completion = std::function<void(const VMKDownloadPtr&)>;

    static inline const QString errorDomain = QStringLiteral("VMKDownloadErrorDomain");
    static constexpr int errorCodeFailedToWriteData = 1001;
    static constexpr int errorCodeLowDiskSpace = 1002;
    static constexpr int errorCodeProcessingFailed = 1003;
    static constexpr int errorCodeRenameFailed = 1004;

    /// What the user info of every download notification has under "notificationType".
    static inline const QString notificationType = QStringLiteral("VMKDownloadNotification");
    /// The actions of the finished and the failed notification; their user info has them under "buttonAction".
    static inline const QString notificationActionView = QStringLiteral("VMKDownloadNotificationActionView");
    static inline const QString notificationActionViewFailure =
        QStringLiteral("VMKDownloadNotificationActionViewFailure");
    /// The key under which those two have the downloadTaskId().
    static inline const QString notificationDownloadId = QStringLiteral("VMKDownloadId");
    /// The categories.
    static inline const QString downloadStartedNotificationIdentifier =
        QStringLiteral("VMKDownloadStartedNotification");
    static inline const QString downloadSucceededNotificationIdentifier =
        QStringLiteral("VMKDownloadSucceededNotification");
    static inline const QString downloadFailedNotificationIdentifier = QStringLiteral("VMKDownloadFailedNotification");

    /// A relative path of `fileURL` is taken against the current folder now.
    VMKDownload(qint64 downloadTaskId, const QUrl& fileURL);
    ~VMKDownload() override;

    /// By the extension, in any case.
    static VMKDownloadType determineType(const QUrl& url);

    /// Of the transfer that feeds it now: a retry changes it.
    qint64 downloadTaskId() const { return m_downloadTaskId; }
    void setDownloadTaskId(qint64 id) { m_downloadTaskId = id; }

    /// At the end of a transfer it may get the extension that the server suggests.
    QUrl fileURL() const { return m_fileURL; }
    /// Moves nothing. A relative path is taken against the current folder now.
    void setFileURL(const QUrl& url);

    /// These two are for the host's own use. The user info does not own its objects.
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }
    QHash<QString, QPointer<QObject>>& userInfo() { return m_userInfo; }

    bool disableNotifications() const { return m_disableNotifications; }
    void setDisableNotifications(bool disable) { m_disableNotifications = disable; }

    VMKDownloadStatus status() const { return m_status; }
    void setStatus(VMKDownloadStatus status) { m_status = status; }
    bool isDownloading() const { return m_status == VMKDownloadStatus::downloading; }
    /// One translated line, such as "1.5 MB of 3.0 MB".
    QString statusText() const;

    /// That of the name it began with.
    VMKDownloadType type() const { return m_type; }
    /// The type's one-colour picture.
    Image image() const;

    /// From 0 to 1. It is 0 when the length is unknown, and again once the transfer has ended.
    float progress() const { return m_progress; }
    qint64 downloadSizeSoFar() const { return m_downloadSizeSoFar; }
    /// Only this recomputes the progress.
    void setDownloadSizeSoFar(qint64 size);
    /// 0 until the server answers, and -1 when it announces no length.
    qint64 expectedDownloadSize() const { return m_expectedDownloadSize; }
    void setExpectedDownloadSize(qint64 size);

    /// An error of the manager's own, which takes precedence over that of the transfer.
    std::optional<VMKDownloadError> nonURLSessionBasedError() const { return m_ownError; }
    void setNonURLSessionBasedError(const std::optional<VMKDownloadError>& error);

    /// Runs each time the download finishes.
    Completion completionBlock() const { return m_completionBlock; }
    void setCompletionBlock(Completion block) { m_completionBlock = std::move(block); }

    /// For a record that no task of a manager feeds, as one that the host made: counts the bytes and appends them to
    /// a hidden file beside fileURL(), which the first block makes. What lies at fileURL() stays as it is until
    /// updateFileURL() finds the body whole; a record that goes before that deletes the hidden file. False where a
    /// manager's task feeds the record, which its bytes would spoil, and where they could not be written.
    bool writeData(QByteArrayView data);
    /// Gives the download the new name: a finished file moves there, and an unfinished one takes it when it is
    /// whole. A body that writeData() wrote is whole now, and takes the new name, or, where that is taken, the
    /// present one, replacing what lay there. Where a file or another download of the manager has the new name, a
    /// finished or unfinished download keeps the old one; that is no failure, so read fileURL(). False when the move
    /// failed, or its file is no longer where it was.
    bool updateFileURL(const QUrl& url);

Q_SIGNALS:
    void progressChanged(float progress);

private:
    friend class VMKDownloadManager;

    void countReceived(qint64 size);
    bool endWrittenBody(const QUrl& url);

    qint64 m_downloadTaskId;
    QUrl m_fileURL;
    QVariant m_representedObject;
    QHash<QString, QPointer<QObject>> m_userInfo;
    bool m_disableNotifications = false;
    float m_progress = 0;
    VMKDownloadStatus m_status = VMKDownloadStatus::downloading;
    const VMKDownloadType m_type;
    qint64 m_downloadSizeSoFar = 0;
    qint64 m_expectedDownloadSize = 0;
    // Outlasts the transfer, to stand in for a length that was never announced.
    qint64 m_receivedSize = 0;
    std::optional<VMKDownloadError> m_ownError;
    // Set with a low-space error where the folder is missing or its free space cannot be told, so that nobody is
    // sent to free space that is there.
    bool m_spaceIsUnknown = false;
    Completion m_completionBlock;
    const std::unique_ptr<DestinationFile> m_file;
    // The name held for it while a manager's task runs.
    std::unique_ptr<FileBinding> m_binding;
};

/// Hears of every download of a manager. Inside any call it may cancel, retry, unregister or destroy the manager.
class VMK_EXPORT VMKDownloadObserver : public WeakTarget {
public:
    /// The server answered. The download may still be refused, and its expected size is not set yet.
    virtual void downloadStarted(const VMKDownloadPtr& download) = 0;
    /// A block was written to the file.
    virtual void downloadProgress(const VMKDownloadPtr& download) = 0;
    /// It failed or was cancelled, perhaps without having started.
    virtual void downloadFailed(const VMKDownloadPtr& download, const VMKDownloadError& error) = 0;
    virtual void downloadCompleted(const VMKDownloadPtr& download) = 0;
};

} // namespace vmk
