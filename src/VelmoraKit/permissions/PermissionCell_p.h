#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/permissions/VMKPermission.h>

class QAbstractButton;

namespace vmk {

class PermissionBadge;

/// One row of the permissions window: icon, title and purpose, and on the right what the status calls for.
class VMK_INTERNAL PermissionCell : public ColoredBackgroundView {
    Q_OBJECT

public:
    explicit PermissionCell(std::shared_ptr<VMKPermission> permission, QWidget* parent = nullptr);

    const VMKPermission& permission() const { return *m_permission; }
    /// As last read; notRequested until then.
    PermissionStatus permissionStatus() const { return m_permissionStatus; }
    /// Reads the status in the background.
    void updatePermissionStatus();

    QAbstractButton* enablePermissionButton() const { return m_enableButton; }
    QAbstractButton* editSystemPermissionsLink() const { return m_editLink; }

Q_SIGNALS:
    /// After each read.
    void permissionUpdated();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLayout* makeStatusArea();
    void showStatus(PermissionStatus status);
    /// Calls updatePermissionStatus(), from any thread, if the row is still there.
    VMKPermission::Callback updater();

    const std::shared_ptr<VMKPermission> m_permission;
    PermissionStatus m_permissionStatus = PermissionStatus::notRequested;
    int m_readsStarted = 0;
    int m_readShown = 0;
    QAbstractButton* m_enableButton = nullptr;
    QAbstractButton* m_editLink = nullptr;
    PermissionBadge* m_enabledBadge = nullptr;
    PermissionBadge* m_disabledBadge = nullptr;
};

} // namespace vmk
