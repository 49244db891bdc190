#pragma once

#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/desktop/Privacy.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <atomic>
#include <mutex>

namespace vmk {

enum class PermissionStatus : qint64 { notRequested, enabled, disabled, unknown };

/// A permission's place in a hierarchy of two levels.
enum class PermissionType : quint8 { normal, parent, child };

/// Nothing for a number that stands for no case.
VMK_EXPORT std::optional<PermissionStatus> permissionStatusFromRawValue(qint64 value);
VMK_EXPORT std::optional<PermissionType> permissionTypeFromRawValue(qint64 value);

class VMKPermission;
using PermissionList = QList<std::shared_ptr<VMKPermission>>;

/// One thing that the host needs the user's leave for: its texts, its status, and how to ask for it.
/// PermissionKinds.h has those that the desktop knows; this class alone just stores a status.
///
/// status() and startPolling() may be called on any thread. Everything else, the destructor too, belongs to
/// the main thread. Any callback may be empty, and may destroy the permission.
class VMK_EXPORT VMKPermission : public WeakTarget {
public:
    using Callback = std::function<void()>;

    VMKPermission() = default;
    /// Ends the poll run, if there is one, and calls its completion.
    ~VMKPermission() override;
    Q_DISABLE_COPY_MOVE(VMKPermission)

    /// With " (Required)" after it when the permission is required and no child.
    virtual QString title() const;
    virtual void setTitle(const QString& title) { m_title = title; }
    /// One sentence on why the host needs it.
    virtual QString purpose() const { return m_purpose; }
    virtual void setPurpose(const QString& purpose) { m_purpose = purpose; }
    /// For the host's own use.
    virtual QString analyticsValue() const { return m_analyticsValue; }
    virtual void setAnalyticsValue(const QString& value) { m_analyticsValue = value; }
    virtual Image icon() const { return m_icon; }
    virtual void setIcon(const Image& icon) { m_icon = icon; }
    virtual bool required() const { return m_required; }
    virtual void setRequired(bool required) { m_required = required; }
    /// The permissions window lists it as a recommended download.
    virtual bool requiresDownload() const { return m_requiresDownload; }
    virtual void setRequiresDownload(bool requiresDownload) { m_requiresDownload = requiresDownload; }

    PermissionType permissionType() const { return m_permissionType; }
    VMKPermission* parent() const { return m_parent; }
    virtual PermissionList childPermissions() const { return m_childPermissions; }
    virtual void setChildPermissions(const PermissionList& children) { m_childPermissions = children; }
    /// Makes this a parent, which keeps the child alive. A window shows only the permissions that it is handed.
    virtual void addChild(const std::shared_ptr<VMKPermission>& permission);

    /// The permissions window reads it in the background, so an override must be thread-safe.
    virtual PermissionStatus status() const { return m_status; }
    /// Calls statusChanged, also for the status that it already had.
    virtual void setStatus(PermissionStatus status);
    /// There is one such callback, and a row of the permissions window takes it when it is shown.
    void setStatusChanged(Callback statusChanged);

    /// Here it does nothing, and does not call the completion.
    virtual void askForPermission(Callback completion);
    /// Here it asks again, and does not call the completion.
    virtual void fixDeniedPermission(Callback completion);
    /// Forgets that the host has asked.
    virtual void resetToInitialState() {}

    /// Looks at the status now and then once a second, until it is enabled or for 61 ticks. The completion is
    /// called exactly once: at that end, when another run replaces this one, or when the permission is destroyed.
    virtual void startPolling(Callback completion);
    /// One tick.
    virtual void pollForStatusUpdate();
    bool isPolling() const;

protected:
    static PermissionStatus statusForAVType(MediaType type);

private:
    struct PollRun;
    /// Puts `next` in the place of the current run, and completes that.
    void replaceRun(std::shared_ptr<PollRun> next);
    void stopPolling() { replaceRun(nullptr); }
    void notifyStatusChanged();

    QString m_title;
    QString m_purpose;
    QString m_analyticsValue;
    Image m_icon;
    bool m_required = false;
    bool m_requiresDownload = false;
    PermissionType m_permissionType = PermissionType::normal;
    Weak<VMKPermission> m_parent;
    PermissionList m_childPermissions;
    std::atomic<PermissionStatus> m_status = PermissionStatus::notRequested;

    /// Guards the two below. It is never held while a callback runs.
    mutable std::mutex m_mutex;
    Callback m_statusChanged;
    std::shared_ptr<PollRun> m_run;
};

} // namespace vmk
