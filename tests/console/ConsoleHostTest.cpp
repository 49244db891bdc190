// What a host without windows uses: a converter or a test runner with a QCoreApplication, or with no
// application object at all (--without-application). Nothing here may need a QGuiApplication.

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/CPHexFormatter.h>
#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/GradientLayer.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/views/QRCodeGenerator.h>
#include <VelmoraKit/permissions/PermissionKinds.h>
#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/platform/core/NumberFormatter.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Shadow.h>
#include <VelmoraKit/platform/windows/Alert.h>
#include <VelmoraKit/support/SharedDiagnosticCollector.h>
#include <VelmoraKit/support/SharedSupportHelpers.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

using namespace vmk;
using namespace std::chrono_literals;

namespace vmk {

// Lies in the namespace of its argument, where googletest finds it by argument-dependent lookup,
// so a failed comparison prints the colour as readable text and not as bytes.
void PrintTo(const Color& color, std::ostream* out)
{
    *out << QDebug::toString(color).toStdString();
}

void PrintTo(const VMKGradient& gradient, std::ostream* out)
{
    *out << QDebug::toString(gradient).toStdString();
}

} // namespace vmk

namespace {

// Shared by the tests below and built before main, so before any application object exists. The
// two halves differ in alpha as well as in colour, so taking the wrong one shows.
const Color pair = Color::dynamic(Color::rgb(0.2, 0.4, 0.6), Color::rgb(0.8, 0.6, 0.4, 0.5));
const VMKGradient gradient{
    {Color::rgb8(255, 128, 0), Color::gray(0.5, 1, ColorSpace::GenericGray), pair}, VMKGradientStyle::linear, 90};

TEST(ConsoleHost, ArchivesAndReadsColoursAndGradients)
{
    EXPECT_EQ(unarchivedColor(archivedDataWithObject(Color::rgb(0.2, 0.4, 0.6)).value()), Color::rgb(0.2, 0.4, 0.6));
    // The gradient mixes 8-bit RGB, a grey from another colour space and a light and dark pair, so
    // one round trip covers three kinds of colour.
    EXPECT_EQ(unarchivedGradient(archivedDataWithObject(gradient).value()), gradient);
    // Data that is no archive yields an empty result, which callers must check before they use the
    // colour.
    EXPECT_FALSE(unarchivedColor("not an archive"));

    const QTemporaryDir folder;
    const QString path = folder.filePath("saved");
    archiveRootObject(gradient, QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the same format as the data in memory, so either reader can take what the
    // other writer made.
    EXPECT_EQ(unarchivedGradient(file.readAll()), gradient);
}

TEST(ConsoleHost, ComparesAndWritesColoursAsText)
{
    const Color generic = Color::genericRGB8(10, 20, 30);
    // The components change with the conversion, yet the colours are equal: the comparison looks
    // past the colour space in which a colour is expressed.
    EXPECT_TRUE(isEqualToColor(generic, generic.usingColorSpace(ColorSpace::SRGB)));
    EXPECT_FALSE(isEqualToColor(pair, pair.resolved(Appearance::Dark)));
    EXPECT_TRUE(isEqualToColorIgnoringAlpha(Color::rgb(1, 0, 0, 0.5), Qt::red));
    EXPECT_EQ(hexadecimalValue(colorFromHexString("#448CCB")), "#448CCB");
    EXPECT_EQ(RGBAhexadecimalValue(palette::text_strong()), "#26323AFF");
    // The tooltip names the first and the last stop only. The last is the pair in its light form:
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, which is #336699.
    EXPECT_EQ(gradient.colorTooltip(), "Linear Gradient #FF8000 to #336699");
    EXPECT_NE(gradient, (VMKGradient{gradient.colors, VMKGradientStyle::radial, 90}));
}

// Without a window, the appearance is the host's choice, else light; pairs are stored and compared by it.
TEST(ConsoleHost, KeepsTheAppearanceThatTheHostChose)
{
    EXPECT_EQ(applicationAppearance(), Appearance::Light);
    setApplicationAppearance(Appearance::Dark);
    EXPECT_EQ(applicationAppearance(), Appearance::Dark);
    // Archiving keeps just the half that the current appearance selects, so the light half is gone
    // from the data. The same choice makes the pair equal to its dark half below.
    EXPECT_EQ(unarchivedColor(archivedDataWithObject(pair).value()), pair.resolved(Appearance::Dark));
    EXPECT_TRUE(isEqualToColor(pair, pair.resolved(Appearance::Dark)));
    // Clearing the choice matters to the other tests, because the appearance is shared by the
    // process and they expect pairs to read as light.
    setApplicationAppearance(std::nullopt);
    EXPECT_EQ(applicationAppearance(), Appearance::Light);
}

// Rejected text beeps only where there is a widget application to beep.
TEST(ConsoleHost, TheHexFormatterAcceptsAndRejectsText)
{
    // With this flag set, eight digits are valid and nine are not. The value gets a leading "#" if
    // it has none, and keeps the case of its letters.
    const CPHexFormatter formatter(true);
    EXPECT_EQ(formatter.getObjectValue("12abEF"), "#12abEF");
    EXPECT_EQ(formatter.getObjectValue("zz"), std::nullopt);
    EXPECT_TRUE(formatter.isPartialStringValid("#ABCDEF12"));
    EXPECT_FALSE(formatter.isPartialStringValid("12G"));
    // The validator takes the text and the cursor position by non-const reference, so both must be
    // variables.
    QString typed = "#ABCDEF123";
    int position = 0;
    EXPECT_EQ(formatter.validate(typed, position), QValidator::Invalid);

    const NumberFormatter numbers;
    EXPECT_EQ(numbers.numberFromString("12"), 12);
    // Text that is no number gives no value, which a caller can tell from a real zero.
    EXPECT_EQ(numbers.numberFromString("twelve"), std::nullopt);
}

// Reads in image pixels, far from the edges, so neither smoothing nor the pixel ratio of the image
// affects the result.
QRgb centre(const QImage& image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(ConsoleHost, DrawsColoursGradientsAndImagesIntoImages)
{
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it is what makes the check for a painted
    // centre meaningful.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QPainterPath square;
    square.addRect(0, 0, 40, 40);
    VMKGradient{{Color::rgb(1, 0, 0, 0.5)}, VMKGradientStyle::solid, 0}.drawInPath(painter, square, true);
    drawShadow(painter, square, Shadow(Color::black(), 4, {0, -1}));
    GradientLayer layer{.frame = {0, 0, 40, 40}};
    layer.drawGradientAsImage(gradient, true);
    layer.paint(painter);
    // Painting must be finished before the pixels are read.
    painter.end();
    EXPECT_NE(centre(canvas), qRgba(0, 0, 0, 0));

    // A gradient with a single colour has nothing to blend, so the exact colour can be expected,
    // whatever the style.
    EXPECT_EQ(centre(VMKGradient{{gradient.colors[0]}, VMKGradientStyle::radial, 0}.imageRepresentation({20, 20})),
              qRgb(255, 128, 0));
    EXPECT_EQ(centre(imageTinted(imageWithColor(Qt::red, {8, 8}), Color::rgb8(0, 0, 255)).toImage(2)), qRgb(0, 0, 255));
    // The tile holds two squares each way, so a width of 4 gives 8 by 8 and the pattern repeats
    // without a seam.
    EXPECT_EQ(checkerboardImageWithWidth(4).size(), QSize(8, 8));
    EXPECT_FALSE(themedCheckerboardPatternWithWidth(4).toBrush(Appearance::Dark).textureImage().isNull());
    EXPECT_FALSE(bundleImage("DropdownTriangle").toImage(2).isNull());
    // The result is not compared, since whether an icon theme has this symbol depends on the host.
    // The call just has to return.
    systemSymbol("edit-copy").toImage();
    EXPECT_FALSE(QRCodeGenerator::generateQRCode(QString("hello"), Color::black(), Color::white(), {}, 100).isNull());
}

TEST(ConsoleHost, KeepsThemesSavedColoursAndPermissionsWithoutAWindow)
{
    VMKThemeManager& themes = VMKThemeManager::sharedInstance();
    themes.setCurrentTheme(VMKThemeManager::darkTheme());
    EXPECT_TRUE(themes.isCurrentThemeForKey("Dark"));
    EXPECT_FALSE(themes.dropdownIcon().toImage().isNull());
    // The theme manager is one instance for the process, so the light theme is put back for
    // whatever runs next.
    themes.setCurrentTheme(VMKThemeManager::lightTheme());

    const QTemporaryDir folder;
    UserDefaults defaults(folder.filePath("defaults.ini"));
    ColorPickerStore store(&defaults);
    store.setSavedGradients({gradient});
    store.setSavedColors({Qt::red});
    // A second store on the same defaults sees the gradient, so the first one wrote it through and
    // did not just hold it in memory.
    EXPECT_EQ(ColorPickerStore(&defaults).savedGradients(), QList{gradient});

    EXPECT_NE(VMKScreenCapturePermission().status(), PermissionStatus::enabled);
    EXPECT_TRUE(SharedDiagnosticCollector().collectDiagnostics().contains("App Version: ?"));
    // On Unix, Qt takes its temporary directory from TMPDIR, so the archive ends up in this test's
    // own folder, named after the folder that was zipped.
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    QDir(folder.path()).mkpath("Reports/logs");
    EXPECT_EQ(SharedSupportHelpers::zipUp(QUrl::fromLocalFile(folder.filePath("Reports"))),
              QUrl::fromLocalFile(folder.filePath("Reports.zip")));
}

// Asking needs no widget application: the question goes out and fails for want of a desktop, and is told.
TEST(ConsoleHost, AsksForScreenCaptureAndAccessibilityWithoutAWidgetApplication)
{
    // Takes the place of the real presenter: it notes the question and answers at once with the
    // first button, so no window is needed.
    struct Answered : AlertPresenter {
        QStringList messages;
        AlertResponse present(const Alert& alert, QWidget*) override
        {
            messages.append(alert.messageText);
            return {.button = 0};
        }
    } alerts;
    // Declared after the presenter, so it is destroyed first and the replacement ends while the
    // presenter still exists.
    const ServiceReplacement<AlertPresenter> replacement(alerts);
    VMKScreenCapturePermission screen;
    VMKAccessibilityPermission accessibility;
    int completions = 0;
    screen.askForPermission([&] { ++completions; });
    accessibility.askForPermission([&] { ++completions; });
    // Gives the answers up to 30 seconds, in passes limited to 50 milliseconds so that the
    // deadline is looked at in between. Without an application there are no events to process, so
    // the loop is skipped and the messages are not checked below.
    for (const QDeadlineTimer deadline(30s);
         QCoreApplication::instance() && alerts.messages.size() < 2 && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NE(screen.status(), PermissionStatus::enabled);
    EXPECT_NE(accessibility.status(), PermissionStatus::enabled);
    if (QCoreApplication::instance()) {
        EXPECT_EQ(alerts.messages,
                  QStringList({"Turn on accessibility support?", "Accessibility support could not be turned on"}));
    }
}

// What a support action says when it fails: with no window to show it in, it goes to the log, unanswered.
TEST(ConsoleHost, LogsAnAlertThatNoWindowCanShow)
{
    // Static because a message handler is a plain function pointer, so its lambda cannot capture.
    // It is cleared because a repeated run in the same process would find the old lines.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { logged.append(line); });
    const AlertResponse response =
        Alert{
            .messageText = "Reset?", .informativeText = "All of it.", .buttons = {"Reset", "Cancel"}, .cancelButton = 1}
            .runModal();
    // Restored before the checks, so that their own output and later tests no longer end up in the
    // list.
    qInstallMessageHandler(previous);
    // -1 is no valid button index, so an unanswered alert cannot be taken for "Reset" (0) or
    // "Cancel" (1).
    EXPECT_EQ(response.button, -1);
    EXPECT_FALSE(response.suppressed);
    EXPECT_EQ(logged, QStringList{"Reset? All of it."});
}

// Without a desktop, the opener tries the browsers of BROWSER and passes on how they ended: a viewer that showed the
// file and then failed has still shown it. Without an event loop nothing can wait for it.
TEST(ConsoleHost, ShowsAFileOnlyWhereTheDesktopFindsAProgramForIt)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath("Sample.unknown"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The children inherit this environment. With these variables gone they see no desktop, and an
    // empty mailcap file names no program, which leaves BROWSER to decide.
    for (const char* desktop : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
        qunsetenv(desktop);
    qputenv("MAILCAPS", file.fileName().toLocal8Bit());

    const auto shown = [&](const char* browser) {
        qputenv("BROWSER", browser);
        const QFuture<bool> result = Workspace::shared().showFile(file.fileName());
        for (const QDeadlineTimer deadline(30s); !result.isFinished() && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The order matters: result() blocks on an unfinished future, so a timeout must be turned
        // into false before it is called.
        return result.isFinished() && result.result();
    };
    EXPECT_EQ(shown("true"), QCoreApplication::instance() != nullptr);
    EXPECT_FALSE(shown("/no/such/viewer"));
    // For "3" the script viewer-3 runs for 0.2 seconds and then exits with 3. That still counts as
    // shown, unlike the viewer above that does not exist.
    for (const char* status : {"3", "4"}) {
        const QString viewer = folder.filePath(QString("viewer-") + status);
        QFile script(viewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\nsleep 0.2\nexit ") + status + "\n");
        // Closing writes the buffer out, and Linux refuses to execute a file that is still open
        // for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(shown(qPrintable(viewer)), QCoreApplication::instance() != nullptr) << status;
    }
}

} // namespace

// The order matters: googletest first removes its own flags from argv, then the environment is
// set, before an application or a test can read it. The bus address is one that cannot be
// connected to, so desktop services fail in the same way on every host, and the fixed locale keeps
// number and text handling alike. The application object, if there is one, outlives the tests.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    // The permissions keep their flags in the application's settings, which stay out of the user's.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    if (std::find(argv, argv + argc, std::string_view("--without-application")) != argv + argc)
        return RUN_ALL_TESTS();
    const QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
