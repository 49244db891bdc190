#include "GalleryWindow.h"
#include "Screenshots.h"
#include "Themes.h"

#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QApplication>
#include <QCommandLineParser>
#ifdef VMK_GALLERY_SHOWS_WEB_CONTENT
#include <QOpenGLWidget>
#include <QQuickWindow>
#endif
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace gallery;

namespace {

// The pictures are the same everywhere: they need no display and see nothing of the user's desktop.
void isolateFromDesktop(const QString& home)
{
    // A screen so large that nothing has to scroll, at any scale.
    QFile screens(home + "/screens.json");
    if (screens.open(QIODevice::WriteOnly))
        screens.write(R"({"screens": [{"width": 3840, "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, home.toLocal8Bit());

    // The offscreen platform remarks on every window that it cannot manage, and the web engine on the lack of OpenGL.
    static const QtMessageHandler standardHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& line) {
            if (!line.startsWith("This plugin does not support")
                && qstrcmp(context.category, "qt.webenginecontext") != 0
                && !line.startsWith("No suitable graphics backend"))
                standardHandler(type, context, line);
        });
}

// Ended by the session or a test with SIGTERM, the gallery quits as if its window had been closed: whatever is
// open, dialogs and menus included, closes, and everything is destroyed in order.
void quitOnTermination()
{
    static int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, &QApplication::quit);
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto written = write(ends[0], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Shows what VelmoraKit offers.");
    parser.addHelpOption();
    parser.addOptions({
        {"page", "Starts on this page, or pictures only this one.", "name"},
        {"theme", "Starts in this theme, or pictures only this one.", "key"},
        {"screenshots", "Writes a light and a dark picture of every page instead of opening a window.", "folder"},
    });
    parser.parse(QStringList(argv, argv + argc));

    const QTemporaryDir scratchHome;
    if (parser.isSet("screenshots"))
        isolateFromDesktop(scratchHome.path());

    QApplication app(argc, argv);
    QApplication::setOrganizationName("VelmoraKit");
    QApplication::setApplicationName("Gallery");
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("Inter"));
    QApplication::setFont(vmk::systemFont());
    parser.process(app);

    const auto page =
        parser.isSet("page") ? std::ranges::find(pages(), parser.value("page"), &PageEntry::name) : pages().begin();
    if (page == pages().end()) {
        qWarning("There is no page \"%s\".", qPrintable(parser.value("page")));
        return 2;
    }
    const QString systemKey = vmk::VMKThemeManager::isSystemDarkMode() ? "Dark" : "Light";
    if (!useTheme(parser.isSet("theme") ? parser.value("theme") : systemKey)) {
        qWarning("There is no theme \"%s\".", qPrintable(parser.value("theme")));
        return 2;
    }

    if (parser.isSet("screenshots")) {
        const QStringList keys = parser.isSet("theme") ? parser.values("theme") : QStringList{"Light", "Dark"};
        return writeScreenshots(parser.isSet("page") ? QList{*page} : pages(), keys, parser.value("screenshots")) ? 0
                                                                                                                  : 1;
    }

    quitOnTermination();
    GalleryWindow window;
#ifdef VMK_GALLERY_SHOWS_WEB_CONTENT
    // The web page's view draws with OpenGL, unless Qt Quick draws in software. A window that gains its first such
    // view after it was shown is made anew by Qt: a Wayland compositor then places it anew or leaves it black, and
    // Qt 6.4 can crash as it takes the old one down. With a hidden OpenGL view from the start, the window draws with
    // OpenGL from its first showing.
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        (new QOpenGLWidget(&window))->hide();
#endif
    window.showPage(int(page - pages().begin()));
    window.show();
    return QApplication::exec();
}
