#include "Desktop.h"
#include "harness/ShownTexts.h"

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>
#include <VelmoraKit/controls/fields/ControlFormatterErrorHandler.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>
#include <VelmoraKit/controls/views/HyperlinkTextField.h>
#include <VelmoraKit/controls/views/VMKTransitionController.h>
#include <VelmoraKit/permissions/PermissionsView_p.h>
#include <VelmoraKit/permissions/PermissionsWindowController.h>
#include <VelmoraKit/permissions/VMKPermission.h>
#include <VelmoraKit/picker/controls/UpDownArrowTextField.h>
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>
#include <VelmoraKit/platform/core/Binding.h>

#include <QAccessible>
#include <QBoxLayout>
#include <QLineEdit>
#include <QProcess>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

// Qt reads this when the application is made.
const bool switchedOn = qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

QByteArray spoken(const QStringList& names)
{
    return run("/usr/bin/python3", QStringList{VMK_SOURCE_DIR "/tests/desktop/speak.py"} + names);
}

QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name) : "nothing";
}

// The names of the controls that so many presses of Tab reach.
QStringList tabStops(int count)
{
    QStringList visited;
    for (int step = 0; step < count; ++step) {
        pressKey("Tab");
        visited << focusedName();
    }
    return visited;
}

// A listener that prints each object that takes the keyboard (./focus-events.py), ready for the first of `count`.
bool listenForFocus(QProcess& listener, int count)
{
    listener.start("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/focus-events.py", QString::number(count)});
    return eventually([&] { return listener.canReadLine() && listener.readLine() == "listening\n"; });
}

// What the listener heard, once it has heard all.
QByteArray focusHeard(QProcess& listener)
{
    EXPECT_TRUE(eventually([&] { return listener.state() == QProcess::NotRunning; }, 40s));
    return listener.readAll();
}

// The window has the keyboard, and its first control the focus.
struct Keyboard : testing::Test {
    Keyboard()
    {
        window.setGeometry(100, 100, 600, 300);
        new QVBoxLayout(&window);
    }

    void start()
    {
        show(window);
        // Round the window and back, which the window marks as a focus change made with the keyboard.
        pressKey("shift+Tab");
        pressKey("Tab");
    }

    QWidget window;
};

TEST_F(Keyboard, TheGridPopUpMovesItsHighlightWithTheArrowsAndPicksWithReturn)
{
    QList<VMKMultiColumnPopupItem> items;
    for (int index = 0; index < 5; ++index)
        items.append(
            {imageWithColor(QColor::fromHsv(index * 60, 200, 220), {24, 24}), index, QString("Shape %1").arg(index)});
    auto* popup = new VMKMultiColumnPopup;
    popup->setupWithItems(items);
    popup->setSelectedRepresentedObject(0);
    window.layout()->addWidget(new QLineEdit);
    window.layout()->addWidget(popup);
    start();

    pressKey("Tab");
    pressKey("space");
    ASSERT_TRUE(eventually([&] { return popup->contentView()->hasFocus(); }));
    // A screen reader hears of each cell that the arrows reach, by its name.
    QProcess listener;
    ASSERT_TRUE(listenForFocus(listener, 2));
    pressKey("Right");
    pressKey("Down");
    EXPECT_EQ(focusHeard(listener), "list item 'Shape 1'\nlist item 'Shape 4'\n");
    pressKey("Return");
    EXPECT_TRUE(eventually([&] { return !popup->popover(); }));
    EXPECT_EQ(popup->selectedRepresentedObject(), 4);
    EXPECT_EQ(QApplication::focusWidget(), popup);
}

TEST_F(Keyboard, ChoosesATabWithTheArrowsAndToldAsOneOfTwoRadioButtons)
{
    ObservableValue<int> selected(0);
    auto* tabs = new VUISegmentedControl(Binding<int>(selected), {.titles = QStringList{"Solid", "Gradient"},
                                                                  .selectedColors = {Color::gray(0.3)},
                                                                  .backgroundColor = Color::gray(0.9),
                                                                  .frame = QSize(200, 30)});
    auto* snap = new VMKButton("Snap");
    snap->setButtonType(VMKButton::ButtonType::PushOnPushOff);
    window.layout()->addWidget(tabs);
    window.layout()->addWidget(snap);
    start();

    EXPECT_EQ(focusedName(), "Solid");
    pressKey("Right");
    EXPECT_EQ(selected.value(), 1);
    EXPECT_EQ(spoken({"Solid", "Gradient"}), "radio button 'Solid'\nradio button 'Gradient': checked focused\n");
    pressKey("Tab");
    pressKey("space");
    EXPECT_EQ(spoken({"Snap"}), "check box 'Snap': checked focused\n");
}

// A header of three segments, Date, Size and Kind, that selects what it is clicked on, as a host's is.
VMKSegmentedControl* sortableHeader()
{
    auto* header = new VMKSegmentedControl;
    for (const QString title : {"Date", "Size", "Kind"})
        header->addButtonSegment(title);
    QObject::connect(header, &QAbstractButton::clicked, header, &VMKSegmentedControl::segmentSelected);
    return header;
}

// What a reader hears as the tab takes the focus: the selected one is described by its arrow.
QString focusedTab(const QString& title, const char* arrow = nullptr)
{
    return "object:state-changed:focused 1 page tab '" + title + "'"
           + (arrow ? QString(" described 'Sorted %1'").arg(arrow) : QString());
}

// As a tab bar: the arrows, Home and End move the selection, Space and Return turn the selected one's arrow over.
TEST_F(Keyboard, TheSortableHeaderTakesTheKeysOfATabBar)
{
    VMKSegmentedControl* header = sortableHeader();
    window.layout()->addWidget(header);
    start();
    const ScreenReader reader;

    // With a reader listening, each key reaches the window a little later.
    const auto selects = [&](int position) {
        return eventually([&] { return header->selectedSegment() == position; });
    };
    const auto points = [&](int state) { return eventually([&] { return header->sortArrowState() == state; }); };
    pressKey("Right");
    ASSERT_TRUE(selects(1));
    // The first selection turns the arrow up.
    ASSERT_EQ(header->sortArrowState(), 0);
    pressKey("space");
    EXPECT_TRUE(points(1));
    pressKey("Return");
    EXPECT_TRUE(points(0));
    const std::pair<const char*, int> moves[] = {{"End", 2}, {"Right", 2}, {"Home", 0}, {"Left", 0}, {"Down", 1}};
    for (const auto& [key, selected] : moves) {
        pressKey(key);
        EXPECT_TRUE(selects(selected)) << key;
    }
    EXPECT_EQ(header->sortArrowState(), 0) << "Moving turns no arrow over";
    // A reader hears each tab that the keys reach, as in a stock tab bar, and the selected one's arrow as it turns.
    EXPECT_TRUE(eventually([&] {
        return reader.heard().filter("focused 1")
               == QStringList{focusedTab("Size", "ascending"), focusedTab("Size", "descending"),
                              focusedTab("Size", "ascending"), focusedTab("Kind", "ascending"),
                              focusedTab("Date", "ascending"), focusedTab("Size", "ascending")};
    })) << qPrintable(reader.heard().join('\n'));
    EXPECT_EQ(spoken({"Segmented Control, Size selected"}),
              "page tab list 'Segmented Control, Size selected': focused\n");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(header)->child(0)->text(QAccessible::Description), "")
        << "Only the selected tab has an arrow";
}

// The host may turn the arrow, or hide it, while the header has the keyboard; a reader hears that as well.
TEST_F(Keyboard, AReaderHearsTheSortableHeadersArrowAsTheHostChangesIt)
{
    VMKSegmentedControl* header = sortableHeader();
    window.layout()->addWidget(header);
    start();
    ASSERT_TRUE(header->hasFocus());
    ScreenReader reader;

    // Each change and what a reader hears of it, if anything. The reader reads the tab after each, before the next.
    const std::pair<std::function<void()>, std::optional<QString>> changes[] = {
        {[&] { header->setSortArrowState(0); }, focusedTab("Date", "ascending")},
        {[&] { header->setSortArrowState(1); }, focusedTab("Date", "descending")},
        {[&] { header->setSortArrowState(2); }, std::nullopt}, // still down
        {[&] { header->setShowSortArrow(false); }, focusedTab("Date")},
        {[&] { header->setSortArrowState(0); }, std::nullopt}, // no arrow shows
        {[&] { header->setShowSortArrow(true); }, focusedTab("Date", "ascending")},
    };
    for (const auto& [change, heard] : changes) {
        reader.forget();
        change();
        if (heard)
            EXPECT_TRUE(eventually([&] { return reader.heard().filter("focused 1") == QStringList{*heard}; }))
                << qPrintable(*heard) << "\n"
                << qPrintable(reader.heard().join('\n'));
        else
            settle();
        EXPECT_THAT(reader.heard().filter("focused 1"), testing::SizeIs(heard ? 1 : 0));
    }
}

// The text stays out of reach, but Tab visits each link, Return opens the one that it is on, and a reader hears each.
TEST_F(Keyboard, TabVisitsTheLinksOfAHyperlinkFieldAndReturnOpensOne)
{
    auto* field = new HyperlinkTextField;
    field->setAttributedStringValue(
        HyperlinkTextField::createHyperlinkStringWithString("Read the guide", "guide", "https://example.com/guide")
            ->append(*HyperlinkTextField::createHyperlinkStringWithFirstString(" or the ", "answers",
                                                                               "https://example.com/answers", ".")));
    window.layout()->addWidget(new QLineEdit);
    window.layout()->addWidget(field);
    window.layout()->addWidget(new QLineEdit);
    start();
    QProcess listener;
    ASSERT_TRUE(listenForFocus(listener, 4));

    pressKey("Tab");
    pressKey("Tab");
    pressKey("shift+Tab");
    EXPECT_EQ(focusHeard(listener),
              "label 'Read the guide or the answers.'\nlink 'guide'\nlink 'answers'\nlink 'guide'\n");
    workspace().openedURLs.clear();
    pressKey("Return");
    EXPECT_THAT(workspace().openedURLs, testing::ElementsAre(QUrl("https://example.com/guide")));
    pressKey("Tab");
    pressKey("Tab");
    EXPECT_TRUE(QApplication::focusWidget()->inherits("QLineEdit"));
    EXPECT_EQ(field->textInteractionFlags(), Qt::NoTextInteraction);
}

TEST_F(Keyboard, ASliderIsReadInTheUnitThatItShows)
{
    auto* hue = new CPColorHueSlider(Qt::Horizontal);
    hue->setAccessibleName("Hue");
    window.layout()->addWidget(hue);
    start();

    for (int step = 0; step < 10; ++step)
        pressKey("Right");
    EXPECT_EQ(spoken({"Hue"}), "slider 'Hue': 36 focused\n");
}

// Up and Down step a number field, and a reader hears each step of the spin button as the field shows it.
TEST_F(Keyboard, ANumberFieldIsASpinButtonWhoseStepsAreHeard)
{
    ControlFormatterErrorHandler handler;
    auto* count = new NumberField({.minimum = 0, .maximum = 10, .positiveSuffix = "pt"});
    count->setAccessibleName("Count");
    count->setDelegate(&handler);
    count->setDoubleValue(3);
    ObservableValue<int> level(250);
    auto* stepped = new UpDownArrowTextField<int>(Binding<int>(level), {.minimum = 0, .maximum = 255});
    stepped->setAccessibleName("Level");
    window.layout()->addWidget(count);
    window.layout()->addWidget(stepped);
    start();
    const ScreenReader reader;

    pressKey("Up");
    pressKey("Tab");
    pressKey("Down");
    ASSERT_TRUE(eventually([&] { return level.value() == 249; }));
    EXPECT_EQ(spoken({"Count", "Level"}),
              "spin button 'Count': 4pt [0, 10]\nspin button 'Level': 249 [0, 255] focused\n");
    // A new value for each step, which a reader speaks.
    EXPECT_TRUE(eventually([&] { return reader.heard().filter("accessible-value").size() == 2; }))
        << qPrintable(reader.heard().join('\n'));
}

TEST_F(Keyboard, TheKeyedContainerGivesTheKeyboardToTheNewChild)
{
    auto* container = new VMKTransitionController;
    QList<QWidget*> steps;
    for (const QString title : {"First", "Second"}) {
        auto* step = new QWidget;
        auto* row = new QHBoxLayout(step);
        auto* next = new VMKButton(title + ": go on");
        QObject::connect(next, &VMKButton::clicked, container, [step] { performTransitionForKey(step, "next"); });
        row->addWidget(next);
        row->addWidget(new VMKButton(title + ": back"));
        steps.append(step);
    }
    container->setInitialViewController(steps[0]);
    container->addTransitionFromViewController(steps[0], steps[1], "next");
    window.layout()->addWidget(container);
    window.layout()->addWidget(new QLineEdit);
    start();

    EXPECT_EQ(focusedName(), "First: go on");
    pressKey("space");
    EXPECT_TRUE(eventually([&] { return focusedName() == "Second: go on"; }));
}

// A permission whose request the user answers at once.
struct AnsweredPermission : VMKPermission {
    PermissionStatus answer = PermissionStatus::enabled;
    void askForPermission(Callback completion) override
    {
        setStatus(answer);
        completion();
    }
};

std::shared_ptr<VMKPermission> permission(const QString& title, bool isDownload,
                                          PermissionStatus answer = PermissionStatus::enabled)
{
    auto made = std::make_shared<AnsweredPermission>();
    made->setTitle(title);
    made->setStatus(PermissionStatus::notRequested);
    made->setRequiresDownload(isDownload);
    made->answer = answer;
    return made;
}

TEST(DesktopKeyboard, TabRunsThroughThePermissionRowsAndThenTheFooter)
{
    const std::unique_ptr<QWidget> window(PermissionsWindowController::showAndReturnPermissionsWindow(
        "Recorder", "", {permission("Microphone", false), permission("Driver", true)}, nullptr, [] {}));
    show(*window);
    ASSERT_TRUE(eventually([&] { return shownTexts(window.get()).contains("Download"); }));
    buttonTitled(window.get(), "Done")->setFocus();
    EXPECT_THAT(tabStops(4), testing::ElementsAre("Enable", "Download", "Help", "Done"));
}

// Embedded in a page, the view keeps the order of the screen: its rows, then its footer, then what follows it.
TEST_F(Keyboard, TabRunsThroughAnInlinePermissionsViewInTheOrderOfTheScreen)
{
    auto* before = new QLineEdit;
    before->setAccessibleName("Before");
    auto* view =
        new PermissionsView("Recorder", "", new PermissionsViewModel({permission("Microphone", false)}), [] {}, {}, {});
    view->setFixedSize(view->minimumSize());
    auto* after = new QLineEdit;
    after->setAccessibleName("After");
    for (QWidget* part : {static_cast<QWidget*>(before), static_cast<QWidget*>(view), static_cast<QWidget*>(after)})
        window.layout()->addWidget(part);
    window.resize(view->minimumSize() + QSize(40, 120));
    start();
    ASSERT_TRUE(eventually([&] { return shownTexts(view).contains("Enable"); }));

    before->setFocus();
    EXPECT_THAT(tabStops(4), testing::ElementsAre("Enable", "Help", "Done", "After"));
}

// Escape closes the window. An answered row keeps the keyboard on its new state, which a reader hears: the row's
// badge, and Tab then reaches the link that repairs a refusal.
TEST(DesktopKeyboard, APermissionRowKeepsTheKeyboardOnItsAnswerAndEscapeClosesTheWindow)
{
    const QPointer window = PermissionsWindowController::showAndReturnPermissionsWindow(
        "Recorder", "",
        {permission("Microphone", false), permission("Camera", false, PermissionStatus::disabled),
         permission("Driver", true)},
        nullptr, [] {}, [] {});
    show(*window);
    ASSERT_TRUE(eventually([&] { return shownTexts(window.get()).contains("Download"); }));
    buttonTitled(window.get(), "Done")->setFocus();
    QProcess listener;
    ASSERT_TRUE(listenForFocus(listener, 4));

    pressKey("Tab");
    pressKey("space");
    ASSERT_TRUE(eventually([&] { return focusedName() == "Enabled!"; })) << qPrintable(focusedName());
    pressKey("Tab");
    pressKey("space");
    ASSERT_TRUE(eventually([&] { return focusedName() == "Disabled"; })) << qPrintable(focusedName());
    pressKey("Tab");
    EXPECT_EQ(focusedName(), "Edit System Permissions");
    EXPECT_EQ(focusHeard(listener), "push button 'Enable'\nlabel 'Enabled!'\npush button 'Enable'\nlabel 'Disabled'\n");

    pressKey("Escape");
    EXPECT_TRUE(eventually([&] { return !window; }));
}

} // namespace
