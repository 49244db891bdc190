#pragma once

#include <VelmoraKit/permissions/VMKPermission.h>

#include <QStandardPaths>

// The permissions that the desktop knows. All but automation read their status anew each time, and ignore
// setStatus(). Those with a `hasAskedKey` are notRequested until that flag of the standard user defaults is set,
// which asking does. Fixing a denial opens the desktop's settings.

namespace vmk {

class VMK_EXPORT VMKMicrophonePermission : public VMKPermission {
public:
    VMKMicrophonePermission();

    PermissionStatus status() const override;
    void setStatus(PermissionStatus) override {}
    void askForPermission(Callback completion) override;
    void fixDeniedPermission(Callback completion) override;
};

class VMK_EXPORT VMKWebcamPermission : public VMKPermission {
public:
    VMKWebcamPermission();

    PermissionStatus status() const override;
    void setStatus(PermissionStatus) override {}
    void askForPermission(Callback completion) override;
    void fixDeniedPermission(Callback completion) override;
};

/// Enabled when one of the user's folders can be listed. The host gives it its texts and its key.
class VMK_EXPORT VMKFolderPermission : public VMKPermission {
public:
    QString hasAskedKey() const;
    void setHasAskedKey(const QString& key);
    QStandardPaths::StandardLocation folder() const { return m_folder; }
    void setFolder(QStandardPaths::StandardLocation folder) { m_folder = folder; }

    /// Lists the folder, so that a system that guards it asks the user.
    void requestFolderAccess() const;

    PermissionStatus status() const override;
    void setStatus(PermissionStatus) override {}
    void askForPermission(Callback completion) override;
    void fixDeniedPermission(Callback completion) override;
    void resetToInitialState() override;

private:
    mutable std::mutex m_keyMutex;
    QString m_hasAskedKey;
    std::atomic<QStandardPaths::StandardLocation> m_folder = QStandardPaths::DocumentsLocation;
};

/// Required by default. While it polls without a grant, its status is unknown.
class VMK_EXPORT VMKScreenCapturePermission : public VMKPermission {
public:
    VMKScreenCapturePermission();

    static QString hasAskedKey() { return QStringLiteral("hasRequestedScreenCapturePermissionKey"); }
    static bool canRecordScreen();
    static void requestScreenCapturePermissions();

    PermissionStatus status() const override;
    void setStatus(PermissionStatus) override {}
    void askForPermission(Callback completion) override;
    void fixDeniedPermission(Callback completion) override;
    void resetToInitialState() override;
};

/// Leave to control another application, whose bundle identifier is its name on the session bus.
/// The status is determined in the background, at construction and at each poll tick. The host gives it its texts.
class VMK_EXPORT VMKAutomationPermission : public VMKPermission {
public:
    /// Asking runs `applescript`, which is a script for /bin/sh here, and polls once that has ended.
    VMKAutomationPermission(QString appName, QString bundleId, QString applescript, QString hasAskedKey);

    QString appName() const { return m_appName; }
    void setAppName(const QString& name) { m_appName = name; }
    QString bundleId() const { return m_bundleId; }
    void setBundleId(const QString& bundleId) { m_bundleId = bundleId; }
    QString hasAskedKey() const { return m_hasAskedKey; }
    void setHasAskedKey(const QString& key) { m_hasAskedKey = key; }

    void askForPermission(Callback completion) override;
    void fixDeniedPermission(Callback completion) override;
    void resetToInitialState() override;
    void pollForStatusUpdate() override;

private:
    void determineStatus();

    QString m_appName;
    QString m_bundleId;
    QString m_applescript;
    QString m_hasAskedKey;
};

/// Its flag stays set through resetToInitialState().
class VMK_EXPORT VMKAccessibilityPermission : public VMKPermission {
public:
    VMKAccessibilityPermission();

    static QString hasAskedKey() { return QStringLiteral("hasRequestedAccessibilityPermissionsKey"); }

    PermissionStatus status() const override;
    void setStatus(PermissionStatus) override {}
    void askForPermission(Callback completion) override;
    void fixDeniedPermission(Callback completion) override;
};

} // namespace vmk
