/*
 * Keeps a list of permissions free of null entries, so that counting and filtering can dereference
 * each one unchecked, next to an enabled count that changes only when it is set or calculated, not
 * when the list does.
 */
#include <VelmoraKit/permissions/PermissionsViewModel_p.h>

namespace vmk {

PermissionsViewModel::PermissionsViewModel(const PermissionList& permissions, QObject* parent)
    : QObject(parent)
{
    setPermissions(permissions);
}

void PermissionsViewModel::setPermissions(const PermissionList& permissions)
{
    m_permissions = permissions;
    m_permissions.removeAll(nullptr);
    Q_EMIT permissionsChanged();
}

void PermissionsViewModel::setEnabledCount(int count)
{
    m_enabledCount = count;
    Q_EMIT enabledCountChanged();
}

void PermissionsViewModel::calculateEnabledCount()
{
    const auto isEnabled = [](const auto& permission) { return permission->status() == PermissionStatus::enabled; };
    setEnabledCount(int(std::ranges::count_if(std::as_const(m_permissions), isEnabled)));
}

PermissionList PermissionsViewModel::filtered(bool requiresDownload) const
{
    // Works on a copy that shares the pointers, so the member list and its order stay as they are.
    PermissionList kept = m_permissions;
    kept.removeIf([=](const auto& permission) { return permission->requiresDownload() != requiresDownload; });
    return kept;
}

} // namespace vmk
