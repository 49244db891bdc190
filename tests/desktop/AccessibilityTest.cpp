#include "Desktop.h"

#include <VelmoraKit/controls/buttons/VMKSwitch.h>

#include <QLineEdit>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

// Qt reads this when the application is made.
const bool switchedOn = qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

TEST(DesktopAccessibility, ASwitchIsACheckBoxThatCanBeToggled)
{
    QWidget window;
    auto* control = new VMKSwitch(&window);
    control->setAccessibleName("Captions");
    QSignalSpy actions(control, &VMKSwitch::clicked);
    show(window);

    const QByteArray seen = run("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/toggle.py", "Captions"});
    EXPECT_EQ(seen, "check box: off, on\n");
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(actions.size(), 1);
}

// What the runs with a screen reader rest on: while a listener of keys is registered on the bus, Qt's bridge hands
// each key to the bus first and delivers a copy of it later, which has no time stamp.
TEST(DesktopAccessibility, AListeningReaderIsHandedEachKeyBeforeTheWindow)
{
    struct Stamps : QObject {
        QList<quint64> stamps;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                stamps.append(static_cast<QKeyEvent*>(event)->timestamp());
            return false;
        }
    } keys;
    QLineEdit field;
    field.installEventFilter(&keys);
    show(field);
    pressKey("a");
    ASSERT_EQ(field.text(), "a");
    EXPECT_NE(keys.stamps.value(0), 0U) << "Without a reader the key comes straight from the X server";

    const ScreenReader reader;
    keys.stamps.clear();
    pressKey("c");
    ASSERT_TRUE(eventually([&] { return field.text().endsWith("c"); }));
    EXPECT_EQ(keys.stamps.value(0), 0U);
    EXPECT_THAT(reader.heard(), testing::Contains("key press c"));
}

} // namespace
