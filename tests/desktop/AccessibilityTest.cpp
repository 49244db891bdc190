#include "Desktop.h"

#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/buttons/VMKSwitch.h>
#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>
#include <VelmoraKit/picker/VMKColorPicker.h>
#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/picker/parts/CPColorSelectionView.h>
#include <VelmoraKit/platform/windows/Popover.h>

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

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

// A balloon with nothing to focus takes the focus itself, and a reader then says what the balloon says.
TEST(DesktopAccessibility, ABalloonWithNothingToFocusIsDescribedByWhatItSays)
{
    QPushButton anchor("What is this?");
    QLabel text("A popover in a popover.");
    Popover popover;
    popover.setBehavior(PopoverBehavior::Transient);
    popover.setContentViewController(&text);
    QObject::connect(&anchor, &QPushButton::clicked, [&] { popover.showRelativeToRect({}, &anchor, RectEdge::MinY); });
    show(anchor);
    click(at(&anchor));
    ASSERT_TRUE(eventually([&] { return popover.isShown() && popover.window()->hasFocus(); }));
    const QAccessibleInterface* balloon = QAccessible::queryAccessibleInterface(popover.window());
    EXPECT_EQ(balloon->text(QAccessible::Name), "What is this?");
    EXPECT_EQ(balloon->text(QAccessible::Description), "A popover in a popover.");
    pressKey("Escape");
    EXPECT_TRUE(eventually([&] { return !popover.isShown(); }));
}

// A balloon's content is lent to a new window at each opening. A reader that walks up from what takes the focus
// must find each holder that it learned of alive, also on the second opening, or it says nothing of the content.
// A reader hears no new title of a control from Qt 6.4, so the classic picker's RGB and Hex switch has to be met anew
// as it turns, while it keeps the keyboard.
// A reader hears a slider's value as it changes: the square's saturation under Right, its brightness under Up.
TEST(DesktopAccessibility, TheSaturationAndBrightnessSquareIsHeardAsTheArrowsMoveIt)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    auto* square = new CPColorSelectionView(&window);
    square->setGeometry(20, 20, 201, 101);
    show(window);
    square->setSelectionPoint({100, 25});
    square->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return square->hasFocus(); }));
    ScreenReader reader;

    for (const auto& [key, value] : {std::pair{"Right", "50.5"}, {"Up", "26.0"}}) {
        reader.forget();
        pressKey(key);
        EXPECT_TRUE(eventually([&] {
            return !reader.heard().filter("object:property-change:accessible-value").isEmpty();
        })) << key
            << "\n"
            << qPrintable(reader.heard().join('\n'));
        EXPECT_EQ(run("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/speak.py", "Saturation and brightness"}),
                  QString("slider 'Saturation and brightness': %1 focused\n").arg(value));
    }
}

TEST(DesktopAccessibility, TheClassicPickersRGBAndHexSwitchIsHeardAsItTurns)
{
    QWidget window;
    auto* well = new VMKColorWell(&window);
    show(window);
    click(at(well));
    ASSERT_TRUE(eventually([] { return VMKColorPicker::sharedColorPicker().isColorPickerShowing(); }));
    VMKButton* toggle = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = top->findChild<VMKButton*>("toggleValueViewBtn"); found && found->isVisible())
            toggle = found;
    }
    ASSERT_TRUE(toggle);
    toggle->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return toggle->hasFocus(); }));
    ScreenReader reader;

    for (const QString title : {"Hex", "RGB"}) {
        reader.forget();
        pressKey("space");
        EXPECT_TRUE(eventually([&] {
            return !reader.heard().filter("object:state-changed:focused 1 push button '" + title + "'").isEmpty();
        })) << qPrintable(title)
            << "\n"
            << qPrintable(reader.heard().join('\n'));
    }
    click(at(well));
}

TEST(DesktopAccessibility, EveryLentBalloonIsHeardOnEachOpening)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* well = new VMKColorWell;
    auto* formButton = new QPushButton("Form");
    auto* downloadsButton = new VMKDownloadsButton;
    row->addWidget(well);
    row->addWidget(formButton);
    row->addWidget(downloadsButton);
    VMKDownloadManager downloads(QUrl(), &window);
    downloadsButton->setDownloadManager(&downloads);
    downloads.startDownload(QUrl("http://127.0.0.1:9/file"), QUrl::fromLocalFile(temporaryFolder() + "/file"), {});
    VMKDownloadsPopoverController list(nullptr, &window);
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    column->addWidget(new QLineEdit);
    column->addWidget(new QPushButton("Send"));
    Popover popover;
    popover.setBehavior(PopoverBehavior::Transient);
    popover.setContentViewController(&form);
    QObject::connect(formButton, &QPushButton::clicked,
                     [&] { popover.showRelativeToRect({}, formButton, RectEdge::MinY); });
    QObject::connect(downloadsButton, &VMKButton::clicked, [&] { list.toggleDownloadsPopover(downloadsButton); });
    show(window);
    ScreenReader reader;

    const std::tuple<const char*, QWidget*, std::function<bool()>> balloons[] = {
        {"classic picker", well, [] { return VMKColorPicker::sharedColorPicker().isColorPickerShowing(); }},
        {"form", formButton, [&] { return popover.isShown(); }},
        {"downloads list", downloadsButton, [&] { return list.downloadsPopover()->isShown(); }},
    };
    for (const auto& [name, anchor, isShown] : balloons) {
        SCOPED_TRACE(name);
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening);
            reader.forget();
            click(at(anchor));
            ASSERT_TRUE(eventually(isShown));
            // The reader walks up from each focus in the balloon, and says where it meets a holder that has gone.
            EXPECT_TRUE(eventually([&] { return !reader.heard().filter("state-changed:focused 1").isEmpty(); }));
            pressKey("Tab");
            EXPECT_TRUE(eventually([&] { return !reader.heard().filter("key release Tab").isEmpty(); }));
            settle();
            EXPECT_THAT(reader.heard().filter(QRegularExpression("^unresolved ")), testing::IsEmpty());
            // A click on the anchor closes it: a key that closes a window is lost in Qt's bridge while a reader holds
            // it.
            click(at(anchor));
            ASSERT_TRUE(eventually([&] { return !isShown(); }));
        }
    }
}

} // namespace
