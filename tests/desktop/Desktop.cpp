#include "Desktop.h"

#include <QMouseEvent>
#include <QScreen>
#include <QtEndian>

namespace vmk::test::desktop {

namespace {

void xdotool(const QStringList& arguments)
{
    run("xdotool", arguments);
    // A round trip to the server, after which its events have reached us.
    QGuiApplication::sync();
    settle();
}

// Under Wayland the compositor's screen is a window on the X server that takes the pointer.
QPoint screenOrigin()
{
    static const QPoint origin = [] {
        const QStringList screen = qEnvironmentVariable("VMK_WAYLAND_SCREEN").split(',');
        return screen.size() == 4 ? QPoint(screen[0].toInt(), screen[1].toInt()) : QPoint();
    }();
    return origin;
}

// Where a located window really lies, less where Qt thinks that it lies.
QPoint windowOffset;

int listeningReaders = 0;

bool aReaderListens()
{
    return listeningReaders > 0 || qEnvironmentVariableIsSet("VMK_SCREEN_READER_HEARD");
}

// While a screen reader listens, Qt's bridge hands each key to it first and later gives a window of ours a copy of
// the key, which Qt made and so is not spontaneous. These are counted as they are let go.
class HeldKeys : public QObject {
public:
    HeldKeys() { qApp->installEventFilter(this); }

    int released = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType() && !event->spontaneous())
            ++released;
        return false;
    }
};

// Keys are pressed by a program of their own, so the X server has them once it has ended. A listening reader holds
// them back until it has answered.
void sendKeys(const QStringList& arguments, int releases)
{
    static auto* held = new HeldKeys;
    const int before = held->released;
    xdotool(arguments);
    if (aReaderListens())
        (void)eventually([&] { return held->released >= before + releases; }, 2s);
}

} // namespace

PressProbe::PressProbe(QWidget* widget)
    : m_widget(widget)
{
    qApp->installEventFilter(this);
}

PressProbe::~PressProbe()
{
    qApp->removeEventFilter(this);
}

bool PressProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && m_widget
        && (watched == m_widget || m_widget->isAncestorOf(static_cast<QWidget*>(watched))))
        pressed = static_cast<QMouseEvent*>(event)->globalPosition();
    return false;
}

bool locateWindow(QWidget* window)
{
    const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
    PressProbe probe(window);
    // A compositor may show a window some time after it said that it would.
    const bool arrived = eventually([&] {
        click((QPointF(middle) * window->devicePixelRatioF()).toPoint() + screenOrigin());
        return probe.pressed.has_value();
    });
    if (arrived)
        windowOffset = middle - probe.pressed->toPoint();
    return arrived;
}

std::optional<QPoint> firstPixelOf(const QImage& picture, const QColor& color)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == color)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

bool locateWindowByColor(QWidget* widget, const QColor& color)
{
    const qreal ratio = widget->devicePixelRatioF();
    const std::optional<QPoint> inWidget = firstPixelOf(widget->grab().toImage(), color);
    std::optional<QPoint> onScreen;
    const bool found =
        inWidget && eventually([&] { return (onScreen = firstPixelOf(screenshot(), color)).has_value(); });
    if (found)
        windowOffset = (QPointF(*onScreen - screenOrigin()) / ratio).toPoint()
                       - widget->mapToGlobal((QPointF(*inWidget) / ratio).toPoint());
    return found;
}

QPoint at(const QWidget* widget)
{
    return at(widget, widget->rect().center());
}

QPoint at(const QWidget* widget, QPoint point)
{
    // xdotool speaks in the screen's own pixels.
    return (QPointF(widget->mapToGlobal(point) + windowOffset) * widget->devicePixelRatioF()).toPoint()
           + screenOrigin();
}

QRect onScreen(const QWidget* widget)
{
    return {at(widget, {0, 0}), (QSizeF(widget->size()) * widget->devicePixelRatioF()).toSize()};
}

void moveTo(QPoint position)
{
    xdotool({"mousemove", QString::number(position.x()), QString::number(position.y())});
}

void click(QPoint position, int button)
{
    moveTo(position);
    xdotool({"click", QString::number(button)});
}

void drag(QPoint from, QPoint to)
{
    moveTo(from);
    xdotool({"mousedown", "1"});
    moveTo((from + to) / 2);
    moveTo(to);
    xdotool({"mouseup", "1"});
}

void pressKey(const QString& key)
{
    sendKeys({"key", key}, int(key.count('+')) + 1);
}

void typeText(const QString& text)
{
    sendKeys({"type", "--", text}, int(text.size()));
}

void launchAgain()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Through the shell, so that a failure's report, which is on standard output, is shown.
    run("sh", {"-c", R"(VMK_SECOND_LAUNCH=1 exec "$0" "$1" >&2)", QCoreApplication::applicationFilePath(),
               QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
}

bool isSecondLaunch()
{
    return qEnvironmentVariableIsSet("VMK_SECOND_LAUNCH");
}

// Under Wayland no program may read the screen, but the X server that shows the compositor's may be: its root
// window in xwd's format, a header of big-endian numbers, a colour map, then rows of pixels of 32 or 24 bits, with the
// low byte first.
QImage screenOfTheXServer()
{
    const QByteArray dump = run("xwd", {"-root", "-silent"});
    const auto field = [&](int index) { return qFromBigEndian<quint32>(dump.constData() + 4 * index); };
    if (dump.size() < 100 || (field(11) != 32 && field(11) != 24) || field(7) != 0)
        return {};
    const int width = int(field(4));
    const int height = int(field(5));
    const qsizetype start = field(0) + 12 * qsizetype(field(19));
    const qsizetype stride = field(12);
    if (dump.size() < start + stride * height)
        return {};
    const QImage image(reinterpret_cast<const uchar*>(dump.constData() + start), width, height, stride,
                       field(11) == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    // A deep copy either way, as the dump goes.
    return field(11) == 32 ? image.copy() : image.convertToFormat(QImage::Format_RGB32);
}

QImage screenshot()
{
    settle();
    if (QGuiApplication::platformName().startsWith("wayland"))
        return screenOfTheXServer();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

ScreenReader::ScreenReader()
    : m_heard(qEnvironmentVariable("VMK_SCREEN_READER_HEARD"))
{
    // A second reader would make each key wait for both.
    if (m_heard.isEmpty()) {
        m_heard = m_folder.filePath("heard");
        m_process.start("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/screen-reader.py", m_heard});
        EXPECT_TRUE(eventually([&] { return m_process.canReadLine() && m_process.readLine() == "listening\n"; }));
    }
    // The bus tells the application of a new listener in its own time. A lone Shift changes nothing.
    forget();
    EXPECT_TRUE(eventually([&] {
        xdotool({"key", "Shift_L"});
        return !heard().filter("key press").isEmpty();
    })) << "The application does not hand the keys to a listening screen reader";
    forget();
    ++listeningReaders;
}

ScreenReader::~ScreenReader()
{
    --listeningReaders;
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Qt's bridge may still wait for the reader's answer on a key; it gives up after a tenth of a second. A window
    // that goes before the key arrives, as the test's does next, makes the bridge lose the key.
    QTest::qWait(500);
}

QStringList ScreenReader::heard() const
{
    QFile file(m_heard);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).mid(m_forgotten);
}

void ScreenReader::forget()
{
    m_forgotten += heard().size();
}

StandInService::StandInService(const QString& name, Handler handler)
    : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    , m_handler(std::move(handler))
{
    EXPECT_TRUE(m_connection.registerVirtualObject("/org", this, QDBusConnection::SubPath));
    EXPECT_TRUE(m_connection.registerService(name));
}

StandInService::~StandInService()
{
    m_connection.unregisterObject("/org", QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_connection.name());
}

void StandInService::crash()
{
    // Messages are handled on a thread of Qt's own, which must not end the connection itself. It ends with the last
    // object that refers to it.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            QDBusConnection::disconnectFromBus(m_connection.name());
            m_connection = QDBusConnection(QString());
        },
        Qt::QueuedConnection);
}

bool StandInService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    m_handler(message, connection);
    return true;
}

} // namespace vmk::test::desktop
