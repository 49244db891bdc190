#pragma once

// What every test has. It runs offscreen in a throwaway home, without a session bus, in the light theme
// and with empty user defaults. Any warning that it does not expect fails it.

#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/graphics/Color.h>

#include <QDebug>
#include <QTest>
#include <gmock/gmock.h>

#include <chrono>
#include <functional>

namespace vmk::test {

using namespace std::chrono_literals;

/// Stands in for the desktop in every test, so that none opens a browser.
struct RecordingWorkspace : Workspace {
    QList<QUrl> openedURLs;
    int beeps = 0;

    bool openURL(const QUrl& url) override
    {
        openedURLs.append(url);
        return true;
    }
    void beep() override { ++beeps; }
};

RecordingWorkspace& workspace();

/// While it lives, warnings that contain the text are expected, and at least one must come.
class ExpectedLog {
public:
    explicit ExpectedLog(QString text);
    ~ExpectedLog();
    Q_DISABLE_COPY_MOVE(ExpectedLog)

    const QString text;
    QStringList lines;
};

/// Runs the event loop until the condition holds; false when the time is up first.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s);

/// Delivers queued calls, layout requests and deferred deletions.
void settle();

/// Shows a window and waits until it is on the screen and has the keyboard.
void show(QWidget& window);

/// What the widget paints at a point.
QColor pixel(QWidget& widget, QPoint point);

/// What the widget's window paints around the widget, `margin` points beyond it on each side, a pixel to a point.
QImage grabAround(QWidget& widget, int margin);

/// Gives the widget the focus as Tab does, which makes it show the focus, and lets it paint.
void focusAsTabDoes(QWidget& widget);

/// The shown objects under the widget that the user acts on but that assistive technology cannot name, each as
/// "Role ClassName objectName".
QStringList namelessControls(QWidget* root);
/// What assistive technology reads of each shown control under the widget that has a value: "name: value", the
/// value's own text where the control gives one, else the number.
QStringList spokenValues(QWidget* root);

/// A new empty folder that goes away with the process.
QString temporaryFolder();

/// Runs a program while the event loop goes on, and gives what it printed. A failure fails the test.
QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// Matches a Color or QColor whose sRGB components and alpha lie within `steps` of 255 of those expected.
testing::Matcher<Color> looksLike(const Color& expected, double steps = 1);

template <class T>
void printThroughQDebug(const T& value, std::ostream* out)
{
    *out << QDebug::toString(value).toStdString();
}

} // namespace vmk::test

#define VMK_PRINTABLE(Type)                                                                                            \
    inline void PrintTo(const Type& value, std::ostream* out)                                                          \
    {                                                                                                                  \
        vmk::test::printThroughQDebug(value, out);                                                                     \
    }

VMK_PRINTABLE(QString)
VMK_PRINTABLE(QByteArray)
VMK_PRINTABLE(QUrl)
VMK_PRINTABLE(QVariant)
VMK_PRINTABLE(QColor)
VMK_PRINTABLE(QPoint)
VMK_PRINTABLE(QPointF)
VMK_PRINTABLE(QSize)
VMK_PRINTABLE(QSizeF)
VMK_PRINTABLE(QRect)
VMK_PRINTABLE(QRectF)

namespace vmk {
struct VMKGradient;
VMK_PRINTABLE(Color)
void PrintTo(const VMKGradient& gradient, std::ostream* out);
} // namespace vmk
