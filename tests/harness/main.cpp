#include "LeakSuppressions.h"
#include "Testing.h"

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

extern "C" const char* __lsan_default_suppressions()
{
    return leakSuppressions;
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

namespace vmk::test {

namespace {

QMutex logMutex;
QList<ExpectedLog*> expectedLogs;

void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& line)
{
    // The offscreen platform says this of raising, grabbing and masking windows.
    if (line.startsWith("This plugin does not support"))
        return;
    // And the web engine this, of drawing there without OpenGL.
    if (line.startsWith("No suitable graphics backend") || line.contains("GL Type: disabled"))
        return;
    // Qt's HTTP thread may report both a failing status and the server's closing of the connection
    // that follows it; the reply keeps the first and warns of the second, from a queued call of its own.
    if (line.startsWith("QNetworkReplyImplPrivate::error: Internal problem"))
        return;
    // Qt's accessibility bridge, when a screen reader takes longer than a tenth of a second to let a key through:
    // it delivers the key all the same, and then says so again of the reader's late answer.
    if (line.startsWith("QSpiApplication::keyEventError")
        || line.startsWith("QSpiApplication::notifyKeyboardListenerCallback with no queued key"))
        return;
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(line));
        return;
    }
    const QMutexLocker lock(&logMutex);
    for (ExpectedLog* expected : std::as_const(expectedLogs)) {
        if (line.contains(expected->text))
            return expected->lines.append(line);
    }
    ADD_FAILURE() << "Unexpected warning: " << qPrintable(line);
}

class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        workspace() = {};
        QSettings().clear();
        setApplicationAppearance(Appearance::Light);
        VMKThemeManager::sharedInstance().setCurrentTheme(VMKThemeManager::lightTheme());
    }

    // What was left to be deleted later would count as a leak.
    void OnTestEnd(const testing::TestInfo&) override { settle(); }
};

void isolateFromUser(const QString& home)
{
    for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        qputenv(name, home.toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DISPLAY", "WAYLAND_DISPLAY",
                             "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "LANGUAGE", "http_proxy", "https_proxy"})
        qunsetenv(name);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
}

// Starts this program again, inside a private desktop.
[[noreturn]] void enterPrivateDesktop(int argc, char** argv)
{
    std::vector<char*> command{const_cast<char*>(VMK_SOURCE_DIR "/tests/desktop/private-desktop")};
    command.insert(command.end(), argv, argv + argc + 1);
    execv(command[0], command.data());
    qFatal("Could not run %s", command[0]);
}

} // namespace

RecordingWorkspace& workspace()
{
    static RecordingWorkspace recording;
    return recording;
}

ExpectedLog::ExpectedLog(QString text)
    : text(std::move(text))
{
    const QMutexLocker lock(&logMutex);
    expectedLogs.prepend(this);
}

ExpectedLog::~ExpectedLog()
{
    const QMutexLocker lock(&logMutex);
    expectedLogs.removeOne(this);
    EXPECT_FALSE(lines.isEmpty()) << "Nothing was logged with: " << qPrintable(text);
}

} // namespace vmk::test

int main(int argc, char** argv)
{
    using namespace vmk;
    using namespace vmk::test;

    const bool onlyListing = QStringList(argv, argv + argc).contains("--gtest_list_tests");
    const bool inPrivateDesktop = qEnvironmentVariableIsSet("VMK_PRIVATE_DESKTOP");
    if (QByteArray(argv[0]).endsWith("desktop_tests") && !inPrivateDesktop && !onlyListing)
        enterPrivateDesktop(argc, argv);

    testing::InitGoogleMock(&argc, argv);
    if (onlyListing)
        return RUN_ALL_TESTS();

    const QTemporaryDir home;
    if (!inPrivateDesktop)
        isolateFromUser(home.path());

    // The web engine refuses to start its sandbox as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QApplication app(argc, argv);
    QApplication::setOrganizationName("VelmoraKit");
    QApplication::setApplicationName("Tests");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle("Fusion");
    QApplication::setFont(QFont("Inter"));
    QApplication::setFont(systemFont());

    const ServiceReplacement<Workspace> replacement(workspace());
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    qInstallMessageHandler(handleMessage);
    const int result = RUN_ALL_TESTS();
    // While a screen reader listens, Qt's bridge may still hold keys that it has not heard back about; it gives up
    // on them after a tenth of a second and delivers them. Otherwise they would be lost as the program ends.
    if (qEnvironmentVariableIsSet("VMK_SCREEN_READER_HEARD"))
        QTest::qWait(500);
    qInstallMessageHandler(nullptr);
    return result;
}
