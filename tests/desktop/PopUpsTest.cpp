/*
 * Drives pop-up buttons, a pull-down, an image menu and slider pop-ups with pointer and key input,
 * then checks the widgets' state, their signals and what a screen reader is told. The tests build
 * their widgets in a plain window, show it, send input or set values, and poll with eventually
 * until the result arrives. Waiting between steps matters: a key sent before a menu is visible
 * could still reach the closed button. Spies and readers are made before the step they watch, so
 * that they miss none of its events.
 */
#include "Desktop.h"

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/controls/menus/VMKFontMenuController.h>
#include <VelmoraKit/controls/menus/VMKImagePopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>
#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/controls/menus/VMKPopUpButtonAdapter.h>
#include <VelmoraKit/controls/menus/VMKSliderController.h>
#include <VelmoraKit/controls/menus/VMKSliderPopUpButton.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QBoxLayout>
#include <QSignalSpy>
#include <QSlider>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

// Stands in for the text whose font the menu edits, and keeps the font name in memory. Its initial
// family, "DejaVu Sans", turns up again in the list of recent fonts that the test expects.
struct Text : VMKFontPropertiesDelegate {
    QString font = "DejaVu Sans-Bold";

    QVariant getFontName() const override { return font; }
    double getFontSize() const override { return 13; }
    void setFontName(const QString& name) override
    {
        // The name is stored before the notification, so that a listener which calls getFontName
        // in response reads the new one.
        font = name;
        didChangeFontName();
    }
};

// Over a closed pop-up the wheel picks nothing and Down opens the menu; the pick is made there, once.
TEST(DesktopPopUps, AClosedPopUpOpensItsMenuForThePick)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    VMKPopUpButton button(&window);
    button.addItems({"One", "Two", "Three"});
    ObservableValue index(0);
    VMKPopUpButtonAdapter adapter(index, {"One", "Two", "Three"}, &window);
    QComboBox families(&window);
    Text text;
    VMKFontMenuController fonts(&families, nullptr, &text);
    // The families arrive after the controller is constructed, so the test waits up to 30 seconds
    // for them. Without the wait, the list of recent fonts read next and the family menu could
    // still change under the test.
    ASSERT_TRUE(QSignalSpy(&fonts, &VMKFontMenuController::familiesLoaded).wait(30000));
    const QStringList recent = UserDefaults::standard().value("recentFontsList").toStringList();
    // Three boxes of width 140 at x 20, 180 and 340 end at 160, 320 and 480, so they stay apart
    // inside the window of 500 and a click meets the intended one.
    for (const auto& [popup, x] : {std::pair<QComboBox*, int>{&button, 20}, {&adapter, 180}, {&families, 340}})
        popup->setGeometry(x, 130, 140, 28);
    show(window);

    QSignalSpy buttonPicks(&button, &QComboBox::activated);
    QSignalSpy adapterWrites(&index, &ObservableValueBase::valueChanged);
    QSignalSpy fontPicks(&families, &QComboBox::activated);
    for (QComboBox* popup : {static_cast<QComboBox*>(&button), static_cast<QComboBox*>(&adapter), &families}) {
        popup->setFocus();
        ASSERT_TRUE(eventually([&] { return popup->hasFocus(); }));
        // Button 5 is a wheel step down. If the closed box took these two steps, it would go from
        // row 0 to row 2 and one of the spies or the list of recent fonts would show it.
        click(at(popup), 5);
        click(at(popup), 5);
        pressKey("Up");
        ASSERT_TRUE(eventually([&] { return popup->view()->isVisible(); }));
        // Sizes are never negative, so a sum of 0 proves that each of the three spies is still
        // empty.
        EXPECT_EQ(buttonPicks.size() + adapterWrites.size() + fontPicks.size(), 0);
        EXPECT_EQ(UserDefaults::standard().value("recentFontsList").toStringList(), recent);
        // Escape leaves the menu without a pick, which keeps the counts at 0 for the next box. The
        // menu has to be gone before that box is given the focus and the wheel.
        pressKey("Escape");
        ASSERT_TRUE(eventually([&] { return !popup->view()->isVisible(); }));
    }

    for (QComboBox* popup : {static_cast<QComboBox*>(&button), static_cast<QComboBox*>(&adapter), &families}) {
        popup->setFocus();
        pressKey("Down");
        ASSERT_TRUE(eventually([&] { return popup->view()->isVisible(); }));
        // The first Down opened the menu on the current row, and this one moves the highlight by
        // one. For the button and the adapter that is from row 0 to row 1, so Return picks "Two"
        // and index becomes 1.
        pressKey("Down");
        pressKey("Return");
        ASSERT_TRUE(eventually([&] { return !popup->view()->isVisible(); }));
    }
    // The counts are read after settling, so that a second signal for the same pick, arriving
    // late, would still be counted.
    settle();
    EXPECT_EQ(buttonPicks.size(), 1);
    EXPECT_EQ(button.currentText(), "Two");
    EXPECT_EQ(adapterWrites.size(), 1);
    EXPECT_EQ(index.value(), 1);
    EXPECT_EQ(fontPicks.size(), 1);
    const QString picked = installedFontFamilies().first();
    // The new family goes ahead of the one that the text had before, and each stands in the list
    // once.
    EXPECT_EQ(UserDefaults::standard().value("recentFontsList").toStringList(), QStringList({picked, "DejaVu Sans"}));
    EXPECT_EQ(families.currentText(), picked);
}

TEST(DesktopPopUps, APullDownHangsItsMenuBelowWhereAPopUpPutsTheChosenItemOnItself)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    VMKPopUpButton popUp(&window);
    VMKPopUpButton pullDown(&window);
    pullDown.cell().setPullsDown(true);
    for (VMKPopUpButton* button : {&popUp, &pullDown}) {
        button->addItems({"Actions", "Copy", "Paste", "Delete"});
        // Both buttons have the same items and the same current row, so the place of the menu can
        // differ through the pull-down setting alone.
        button->setCurrentIndex(2);
    }
    popUp.setGeometry(40, 130, 140, 28);
    pullDown.setGeometry(240, 130, 140, 28);
    show(window);

    click(at(&popUp));
    ASSERT_TRUE(eventually([&] { return popUp.view()->isVisible(); }));
    // visualRect answers in the viewport's coordinates, while the clicked point is on the screen,
    // hence the mapping below. The row of "Paste" has to cover the very point that was clicked.
    const QRect chosen = popUp.view()->visualRect(popUp.model()->index(2, 0));
    EXPECT_TRUE(QRect(popUp.view()->viewport()->mapToGlobal(chosen.topLeft()), chosen.size())
                    .contains(at(&popUp).x(), at(&popUp).y()));
    pressKey("Escape");
    ASSERT_TRUE(eventually([&] { return !popUp.view()->isVisible(); }));

    click(at(&pullDown));
    ASSERT_TRUE(eventually([&] { return pullDown.view()->isVisible(); }));
    const QRect menu = pullDown.view()->window()->frameGeometry();
    // Local y 28 is the first row under a button of height 28. The menu may start there or up to 2
    // pixels lower, which leaves room for a thin gap but not for an overlap.
    EXPECT_GE(menu.top(), at(&pullDown, {0, pullDown.height()}).y());
    EXPECT_LE(menu.top(), at(&pullDown, {0, pullDown.height()}).y() + 2);
    pressKey("Escape");
}

// The window is declared before its child button, so the button is destroyed first. In the
// opposite order the window would try to delete a member that is not on the heap.
struct DesktopSliderPopUp : testing::Test {
    QWidget window;
    VMKSliderPopUpButton button{&window};

    DesktopSliderPopUp()
    {
        window.setGeometry(100, 100, 500, 300);
        button.setGeometry(200, 150, 80, 28);
        show(window);
    }
};

TEST_F(DesktopSliderPopUp, KeepsItsPopoverOpenWhileItsKnobIsHeld)
{
    click(at(&button));
    ASSERT_TRUE(eventually([&] { return button.popover()->isShown(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button.popover()->window()));

    QSlider* slider = button.sliderController()->slider();
    const QPoint outside = at(&window, {480, 130});
    // The press has to land on the knob, which rests near the left end at the starting value. The
    // wait for isSliderDown confirms that it did.
    moveTo(at(slider, {6, slider->height() / 2}));
    run("xdotool", {"mousedown", "1"});
    ASSERT_TRUE(eventually([&] { return slider->isSliderDown(); }));
    click(outside, 3);
    // The click carries the pointer far to the right, and the held knob follows it up to 50, so
    // the drag survives the other button. A failed EXPECT lets the test go on to release the mouse
    // button.
    EXPECT_TRUE(eventually([&] { return button.sliderValue() == 50; })) << button.sliderValue().toDouble();
    run("xdotool", {"mouseup", "1"});
    ASSERT_TRUE(eventually([&] { return !slider->isSliderDown(); }));
    EXPECT_TRUE(button.popover()->isShown());

    // The same click with the knob released closes the popover, which proves that the earlier one
    // was refused because of the knob and not because of its place.
    click(outside, 3);
    EXPECT_TRUE(eventually([&] { return !button.popover()->isShown(); }));
}

TEST(DesktopPopUps, AnImageMenuOpensWithItsSelectionUnderThePointerAndStaysOpen)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    VMKImagePopup popup(&window);
    popup.setupWithObjects({"one", "two", "three"}, 1);
    popup.setIndexValue(1);
    popup.move(200, 150);
    show(window);

    QMenu* menu = popup.popupMenu();
    // actionGeometry is relative to the menu, so adding the menu's position gives a frame on the
    // screen that can be compared with the pointer and clicked.
    const auto itemFrame = [&](int index) {
        return menu->actionGeometry(menu->actions()[index]).translated(menu->pos());
    };
    click(at(&popup));
    ASSERT_TRUE(eventually([&] { return menu->isVisible(); }));
    // The selected item starts 10 pixels above the pointer, so the pointer rests inside it. The
    // next click can pick item 2 because the menu outlived the release of the first one.
    EXPECT_EQ(itemFrame(1).top(), at(&popup).y() - 10);
    click(itemFrame(2).center());
    EXPECT_TRUE(eventually([&] { return popup.indexValue() == 2; }));
}

// With the keyboard alone: Space opens the pop-up with the focus inside, the arrows move the value, Escape closes it
// and gives the focus back to the button.
TEST_F(DesktopSliderPopUp, TakesTheFocusWhenItOpens)
{
    button.setFocus();
    const QVariant before = button.sliderValue();
    pressKey("space");
    ASSERT_TRUE(eventually([&] { return button.popover()->isShown(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button.popover()->window()));
    EXPECT_TRUE(button.sliderController()->isAncestorOf(QApplication::focusWidget()));
    pressKey("Right");
    pressKey("Right");
    // The test compares with the value from before the keys, so it does not depend on the size of
    // a step.
    EXPECT_TRUE(eventually([&] { return button.sliderValue() != before; }));
    pressKey("Escape");
    EXPECT_TRUE(eventually([&] { return !button.popover()->isShown() && button.hasFocus(); }));
}

// A reader prints a value with as many decimals as its smallest step has, and the field shows tenths of a point.
TEST(DesktopPopUps, TheSliderPopUpsSliderIsReadWithTheTenthsThatItsFieldShows)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 100);
    auto* controller = VMKSliderController::controllerWithMinSliderValue(1, 50, &window);
    controller->setSliderValue(12.5);
    show(window);
    controller->slider()->setFocus();

    // One step adds 1 to 12.5. The half has to survive it, or the reading below would have no
    // tenths to show.
    pressKey("Right");
    ASSERT_EQ(controller->sliderValue().toDouble(), 13.5);
    EXPECT_EQ(run("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/speak.py", "Size"}),
              "slider 'Size': 13.5 focused\n");
}

// A screen reader keeps the name that it was told until it hears that it changed.
TEST(DesktopPopUps, AListeningReaderHearsTheNewNameOfAPopUpWhoseValueChanged)
{
    const QStringList shapes{"Triangle", "Square", "Pentagon"};
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    auto* row = new QHBoxLayout(&window);
    auto* image = new VMKImagePopup;
    image->setupWithObjects({"1", "2", "3"}, shapes, 1);
    image->setIndexValue(0);
    QList<VMKMultiColumnPopupItem> items;
    for (int index = 0; index < shapes.size(); ++index)
        items.append({imageWithColor(Qt::darkGray, {24, 24}), index, shapes[index]});
    auto* grid = new VMKMultiColumnPopup;
    grid->setupWithItems(items);
    grid->setSelectedRepresentedObject(0);
    auto* slider = new VMKSliderPopUpButton;
    // The connection is made before the first value is set, so that the button already has its "12
    // pt" text when the reader starts.
    QObject::connect(slider, &VMKSliderPopUpButton::sliderValueChanged, slider,
                     [slider](const QVariant& value) { slider->setText(QString("%1 pt").arg(value.toInt())); });
    slider->setSliderValue(12);
    auto* titles = new VMKPopUpButton;
    titles->addItems(shapes);
    for (QWidget* popup : {static_cast<QWidget*>(image), static_cast<QWidget*>(grid), static_cast<QWidget*>(slider),
                           static_cast<QWidget*>(titles)})
        row->addWidget(popup);
    show(window);
    const ScreenReader reader;

    image->setIndexValue(2);
    grid->setSelectedRepresentedObject(1);
    slider->setSliderValue(20);
    titles->setCurrentIndex(1);
    image->setIndexValue(2); // no change, nothing to hear
    // The lists are compared whole, so order and number count: a repeated or missing announcement
    // fails the test. Image index 2 is "Pentagon", and grid object 1 and title row 1 are both
    // "Square", told apart by their roles.
    const QStringList told{"object:property-change:accessible-name 0 push button 'Pentagon'",
                           "object:property-change:accessible-name 0 push button 'Square'",
                           "object:property-change:accessible-name 0 push button '20 pt'",
                           "object:property-change:accessible-name 0 combo box 'Square'"};
    EXPECT_TRUE(eventually([&] { return reader.heard().filter("accessible-name") == told; }))
        << qPrintable(reader.heard().join('\n'));
}

// A pull-down shows its title, which stands in its hidden first item, and its menu holds the other items.
TEST(DesktopPopUps, APullDownIsToldByItsTitleAndOpensOnItsFirstItem)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    VMKPopUpButton pullDown(&window);
    pullDown.addItems({"Triangle", "Square"});
    // Inserting at 0 moves "Triangle" to row 1 and "Square" to row 2. The first item that the menu
    // shows is therefore row 1, which is the index that the pick has to report.
    pullDown.insertItem(0, "Insert");
    pullDown.cell().setPullsDown(true);
    pullDown.move(100, 100);
    QSignalSpy picks(&pullDown, &QComboBox::activated);
    show(window);
    pullDown.setFocus();
    const ScreenReader reader;

    EXPECT_EQ(QAccessible::queryAccessibleInterface(&pullDown)->text(QAccessible::Name), "Insert");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&pullDown)->text(QAccessible::Value), "Insert");
    pressKey("space");
    ASSERT_TRUE(eventually([&] { return pullDown.view()->isVisible(); }));
    EXPECT_TRUE(eventually([&] { return !reader.heard().filter("focused 1 list item").isEmpty(); }));
    // value(0) gives an empty string when nothing was heard, so a failed wait ends in a failed
    // comparison and not in an access out of range.
    EXPECT_EQ(reader.heard().filter("focused 1 list item").value(0),
              "object:state-changed:focused 1 list item 'Triangle'");
    pressKey("Return");
    ASSERT_TRUE(eventually([&] { return !picks.isEmpty(); }));
    EXPECT_EQ(picks.value(0).value(0), 1);
}

} // namespace
