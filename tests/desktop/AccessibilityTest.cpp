#include "Desktop.h"

#include <VelmoraKit/controls/buttons/VMKSwitch.h>

#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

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

} // namespace
