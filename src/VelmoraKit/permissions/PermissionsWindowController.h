#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeColorProtocol.h>
#include <VelmoraKit/permissions/VMKPermission.h>

#include <QPointer>
#include <QWidget>

namespace vmk {

/// The window in which the user sees, grants and repairs the host's permissions. It deletes itself when closed.
class VMK_EXPORT PermissionsWindowController : public QWidget {
    Q_OBJECT

public:
    using Callback = VMKPermission::Callback;

    /// Shows a new window. On another thread it waits for the main thread, which must not be waiting for that one.
    ///
    /// `colorTheme` has no effect. With a `helpBlock` there is a "?" button that calls it. `completion` is called
    /// after "Done" has closed the window, and not when it is closed in any other way.
    static void showPermissionsWindow(const QString& title, const QString& subText, const PermissionList& permissions,
                                      const VMKThemeColorProtocol* colorTheme = nullptr, Callback helpBlock = {},
                                      Callback completion = {});
    static QPointer<PermissionsWindowController>
    showAndReturnPermissionsWindow(const QString& title, const QString& subText, const PermissionList& permissions,
                                   const VMKThemeColorProtocol* colorTheme = nullptr, Callback helpBlock = {},
                                   Callback completion = {});

protected:
    /// Escape closes the window, as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    PermissionsWindowController(const QString& title, const QString& subText, const PermissionList& permissions,
                                Callback helpBlock, Callback completion);
};

} // namespace vmk
