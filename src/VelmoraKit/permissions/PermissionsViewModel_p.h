#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/permissions/VMKPermission.h>

namespace vmk {

/// What the permissions window shows.
class VMK_INTERNAL PermissionsViewModel : public QObject {
    Q_OBJECT

public:
    explicit PermissionsViewModel(const PermissionList& permissions, QObject* parent = nullptr);

    PermissionList permissions() const { return m_permissions; }
    /// Null entries are dropped.
    void setPermissions(const PermissionList& permissions);
    PermissionList systemPermissions() const { return filtered(false); }
    PermissionList downloads() const { return filtered(true); }

    int enabledCount() const { return m_enabledCount; }
    void setEnabledCount(int count);
    /// Reads every status, those of the downloads too.
    void calculateEnabledCount();

Q_SIGNALS:
    void permissionsChanged();
    void enabledCountChanged();

private:
    PermissionList filtered(bool requiresDownload) const;

    PermissionList m_permissions;
    int m_enabledCount = 0;
};

} // namespace vmk
