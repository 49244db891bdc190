/*
 * Looks up the desktops named in XDG_CURRENT_DESKTOP in a fixed table and starts the first
 * settings program that is installed and can be launched. The pane picks the page argument, if
 * that row has one.
 */
#include <VelmoraKit/platform/desktop/SettingsProgram_p.h>

#include <QProcess>
#include <QStandardPaths>

namespace vmk {

namespace {

struct SettingsProgram {
    /// As XDG_CURRENT_DESKTOP has it.
    const char* desktop;
    const char* program;
    /// The arguments that open a page; without one the program shows its overview.
    const char* microphone = nullptr;
    const char* camera = nullptr;
    const char* accessibility = nullptr;
    const char* applications = nullptr;

    const char* page(PrivacyPane pane) const
    {
        switch (pane) {
        case PrivacyPane::Microphone: return microphone;
        case PrivacyPane::Camera: return camera;
        case PrivacyPane::Accessibility: return accessibility;
        // The panes without a page of their own, such as ScreenCapture and Automation, share the
        // applications page. Null means that the program is started without an argument.
        default: return applications;
        }
    }
};

// Rows of one desktop are tried from top to bottom, so "systemsettings" goes before
// "systemsettings5".
constexpr SettingsProgram settingsPrograms[] = {
    {"GNOME", "gnome-control-center", "microphone", "camera", "universal-access", "applications"},
    {"KDE", "systemsettings", nullptr, nullptr, "kcm_access"},
    {"KDE", "systemsettings5", nullptr, nullptr, "kcm_access"},
    {"X-Cinnamon", "cinnamon-settings", nullptr, nullptr, "universal-access"},
    {"Budgie", "budgie-control-center", "microphone", "camera", "universal-access", "applications"},
    {"XFCE", "xfce4-settings-manager"},
    {"MATE", "mate-control-center"},
    {"LXQt", "lxqt-config"},
};

} // namespace

bool startSettingsProgram(PrivacyPane pane)
{
    // With "ubuntu:GNOME" no row matches the first name, and the second finds
    // gnome-control-center.
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':')) {
        for (const SettingsProgram& settings : settingsPrograms) {
            if (desktop.compare(settings.desktop, Qt::CaseInsensitive) != 0)
                continue;
            const QString program = QStandardPaths::findExecutable(settings.program);
            const char* page = settings.page(pane);
            if (!program.isEmpty() && QProcess::startDetached(program, page ? QStringList{page} : QStringList()))
                return true;
        }
    }
    return false;
}

} // namespace vmk
