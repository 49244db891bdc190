/*
 * Builds the permissions window around its view and shows it, whichever thread asks. Both static
 * entry points end in one function, which runs the construction on the main thread and returns
 * once that is done. The window deletes itself when closed, so the caller gets a guarded pointer
 * that turns null then.
 */
#include <VelmoraKit/permissions/PermissionsWindowController.h>

#include <VelmoraKit/permissions/PermissionsView_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/Tasks.h>

#include <QBoxLayout>
#include <QKeyEvent>

namespace vmk {

PermissionsWindowController::PermissionsWindowController(const QString& title, const QString& subText,
                                                         const PermissionList& permissions, Callback helpBlock,
                                                         Callback completion)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    //: System permissions window title
    setWindowTitle(VMKit::tr("System Permissions"));

    // The close lambda may hold a bare this: the layout makes the view a child of the window, so
    // the window outlives it.
    auto* view = new PermissionsView(title, subText, new PermissionsViewModel(permissions), std::move(helpBlock),
                                     std::move(completion), [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(view);
    setFixedSize(view->minimumSize());
}

void PermissionsWindowController::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier, such as Shift, goes on to QWidget as other keys do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void PermissionsWindowController::showPermissionsWindow(const QString& title, const QString& subText,
                                                        const PermissionList& permissions,
                                                        const VMKThemeColorProtocol* colorTheme, Callback helpBlock,
                                                        Callback completion)
{
    showAndReturnPermissionsWindow(title, subText, permissions, colorTheme, std::move(helpBlock),
                                   std::move(completion));
}

QPointer<PermissionsWindowController> PermissionsWindowController::showAndReturnPermissionsWindow(
    const QString& title, const QString& subText, const PermissionList& permissions, const VMKThemeColorProtocol*,
    Callback helpBlock, Callback completion)
{
    QPointer<PermissionsWindowController> controller;
    const auto build = [&] {
        controller =
            new PermissionsWindowController(title, subText, permissions, std::move(helpBlock), std::move(completion));
        controller->show();
    };
    // A blocking queued call from the main thread to itself would deadlock, hence the direct call
    // there. Both kinds return only after build has run, so it may capture the arguments and the
    // local pointer by reference.
    QMetaObject::invokeMethod(QCoreApplication::instance(), build,
                              isMainThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    return controller;
}

} // namespace vmk
