#include <VelmoraKit/platform/desktop/Workspace.h>

#include <VelmoraKit/platform/desktop/Service.h>

#include <QApplication>
#include <QDesktopServices>

namespace vmk {

namespace {

class DesktopWorkspace : public Workspace {
public:
    bool openURL(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    void beep() override
    {
        // The beep needs a widget application, which a console host lacks.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

} // namespace

Workspace& Workspace::shared()
{
    return sharedService<Workspace, DesktopWorkspace>();
}

} // namespace vmk
