/*
 * Implements the helpers that tests share: turning the event loop until something holds, showing
 * and grabbing widgets, walking the accessibility tree, running programs and comparing colors. The
 * waits build on one another: run() waits through eventually(), and focusAsTabDoes() ends with
 * settle(). Both loops send deferred deletions themselves, since processEvents() does not deliver
 * those.
 */
#include "Testing.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/VMKGradient.h>

#include <QAccessible>
#include <QMetaEnum>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

// Defined here because the header only declares VMKGradient. GoogleTest finds it by
// argument-dependent lookup.
void vmk::PrintTo(const VMKGradient& gradient, std::ostream* out)
{
    test::printThroughQDebug(gradient, out);
}

namespace vmk::test {

namespace {

MATCHER_P2(LooksLike, expected, steps, "looks like " + RGBAhexadecimalValue(expected).toStdString())
{
    const Color a = convertToSRGBColorSpace(arg);
    const Color b = convertToSRGBColorSpace(expected);
    *result_listener << "is " << RGBAhexadecimalValue(a).toStdString();
    // The largest of the four differences decides, and 1e-9 forgives rounding. With steps = 1, a
    // red of 100/255 matches 101/255 but not 102/255.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())})
           <= steps / 255 + 1e-9;
}

} // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // QTest::qWaitFor() naps between its turns, which slows work made of many small events.
    QTimer tick;
    // WaitForMoreEvents blocks until an event comes. The tick supplies one about every 10 ms, so
    // the condition and the deadline are looked at again even when nothing else happens.
    tick.start(10ms);
    // The condition is tested before the deadline, so one that already holds gives true even with
    // a timeout of zero.
    for (const QDeadlineTimer deadline(timeout); !condition();) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void settle()
{
    // What one turn delivers often queues more.
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void show(QWidget& window)
{
    window.show();
    // A failed ASSERT returns from this function alone; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 15000));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 15000));
}

QColor pixel(QWidget& widget, QPoint point)
{
    return widget.grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
}

QImage grabAround(QWidget& widget, int margin)
{
    // The window is grabbed, not the widget, because what lies beyond the widget's edges is
    // painted by others. With a margin of 4, a 20 by 10 widget gives an area of 28 by 18.
    QWidget& window = *widget.window();
    const QRect area(widget.mapTo(&window, QPoint(-margin, -margin)),
                     widget.size().grownBy({margin, margin, margin, margin}));
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

void focusAsTabDoes(QWidget& widget)
{
    widget.setFocus(Qt::TabFocusReason);
    // Qt sets this attribute when a real Tab key arrives, but setFocus() does not. Style options
    // pass it on, and styles may draw a focus frame only when it is set.
    widget.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    widget.update();
    settle();
}

namespace {

void walkShown(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    // Returning before the children are visited leaves out the whole subtree of an invisible node.
    if (!node || node->state().invisible)
        return;
    visit(node);
    for (int index = 0; index < node->childCount(); ++index)
        walkShown(node->child(index), visit);
}

QString described(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QString("%1 %2 %3")
        .arg(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role()),
             object ? object->metaObject()->className() : "-", object ? object->objectName() : "-")
        .trimmed();
}

} // namespace

QStringList namelessControls(QWidget* root)
{
    static const QSet<QAccessible::Role> acted{
        QAccessible::Button,   QAccessible::CheckBox,   QAccessible::RadioButton,   QAccessible::ComboBox,
        QAccessible::Slider,   QAccessible::SpinBox,    QAccessible::Dial,          QAccessible::EditableText,
        QAccessible::PageTab,  QAccessible::ListItem,   QAccessible::Cell,          QAccessible::Link,
        QAccessible::MenuItem, QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
    QStringList nameless;
    walkShown(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface* node) {
        // A focusable node counts whatever its role, so custom controls are covered too. A name
        // made only of spaces counts as none.
        if ((acted.contains(node->role()) || node->state().focusable)
            && node->text(QAccessible::Name).trimmed().isEmpty())
            nameless << described(node);
    });
    return nameless;
}

QStringList spokenValues(QWidget* root)
{
    QStringList values;
    walkShown(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface* node) {
        if (QAccessibleValueInterface* value = node->valueInterface()) {
            const QString text = node->text(QAccessible::Value);
            values << node->text(QAccessible::Name) + ": " + (text.isEmpty() ? value->currentValue().toString() : text);
        }
    });
    return values;
}

QString temporaryFolder()
{
    // TMPDIR lies in the throwaway home, which is removed as a whole.
    QTemporaryDir folder;
    // Otherwise the folder would be removed as this function returns, before the caller could use
    // the path.
    folder.setAutoRemove(false);
    return folder.path();
}

QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << qPrintable(program) << " did not start";
        return {};
    }
    process.write(input);
    // Gives the program the end of its input; one that reads to the end would otherwise wait until
    // the time is up.
    process.closeWriteChannel();
    // Unlike waitForFinished(), this keeps the test's own timers and sockets served while the
    // program runs.
    EXPECT_TRUE(eventually([&] { return process.state() == QProcess::NotRunning; }, 90s)) << qPrintable(program);
    EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << qPrintable(program + ' ' + arguments.join(' ')) << '\n'
        << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

testing::Matcher<Color> looksLike(const Color& expected, double steps)
{
    return LooksLike(expected, steps);
}

} // namespace vmk::test
