#pragma once

#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/support/SharedDiagnosticCollector.h>

#include <QObject>
#include <QUrl>

#include <optional>

namespace vmk {

/// The actions of a support tool: a small program of its own, whose folder lies two folders below the host's.
///
/// Derive from it to say who the host is. What the actions make goes into a temporary folder of this user alone
/// and is opened for the user; nothing is sent anywhere. An alert tells of whatever failed.
///
/// It belongs to the main thread, where it also calls its virtual functions; the static ones block, and may be
/// called on any thread. Destroying it ends the actions under way, and cancels their futures.
class VMK_EXPORT SharedSupportHelpers : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The consent text for the tool's window.
    static const QString disclaimer;
    /// The "NSHumanReadableCopyright" of the tool's own bundle, or nothing.
    static QString copyright();

    /// The name in the alerts, and the beginning of the names of its crash reports.
    virtual QString appName() const { return {}; }
    /// The names of the processes to sample. See finishedFuture() for an answer that is at hand.
    virtual QFuture<QStringList> appNames() const;
    /// The identifiers by which the host's processes and stored permissions are found.
    virtual QFuture<QStringList> bundleIDs() const;
    /// The services that a reset covers.
    virtual QStringList systemPermissions() const;

    /// Runs an event loop while it copies: anything may have been destroyed when it returns.
    void gatherCrashLogs();
    void createDiagnosticReport(const SharedDiagnosticCollector& collector);
    /// Records for some seconds what the host is doing, or offers to start it.
    QFuture<void> createProcessSample();
    /// Asks the user, quits the host, resets its permissions and tells how that went.
    QFuture<void> resetSystemPermissions();

    /// Asks every instance of the host to quit. False, after an alert, when one still runs 3 seconds later.
    QFuture<bool> quitApp();
    /// Resets every service for every identifier, without asking. The result has a line for each answer that still
    /// applies to the host, saying why.
    virtual QFuture<QStringList> resetPermissions();
    static QStringList resetPermissions(const QString& app, const QStringList& permissions);

    /// Runs a program with the tool's own input and output until it ends. No shell reads the arguments.
    /// One that cannot be started is logged and skipped.
    static void runShellScript(const QString& path, const QStringList& script = {});
    /// Replaces a folder by a new archive FOLDER.zip beside it, readable by this user alone, with the links in it as
    /// links. Whatever had that name is replaced, and a link there is not followed. When that fails, or the folder is
    /// itself a link, there is no result, and the folder and what had the name stay.
    [[nodiscard]] static std::optional<QUrl> zipUp(const QUrl& folder);
};

} // namespace vmk
