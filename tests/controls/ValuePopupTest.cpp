/*
 * Tests the popup controls that edit one value: a menu of images, a grid of cells in a balloon,
 * and a slider with a number field. Most cases set a value from one side, through a bound model,
 * mouse, keys or an accessible action, and read it back from another. Model records each report
 * and writes it back to its own property, so a binding has to end the echo by itself. Pictures are
 * checked by single pixels at the edges of where they should lie, and the last cases destroy
 * controls while they are open.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/menus/MenuHelpers.h>
#include <VelmoraKit/controls/menus/VMKImagePopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>
#include <VelmoraKit/controls/menus/VMKSliderPopUpButton.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

using namespace vmk;
using namespace vmk::test;
using enum BindingSelectionMarker;
using testing::ElementsAre;
using testing::Not;

namespace {

// Wraps a value under its own type, for markers, images and widget pointers that QVariant has no
// constructor for.
QVariant boxed(const auto& value)
{
    return QVariant::fromValue(value);
}

Image red(QSizeF size)
{
    return imageWithColor(Qt::red, size);
}

// Takes whatever the control reports, as hosts do.
struct Model : QObject, BindingObserver {
    QVariantList heard;
    QObject* control = nullptr;
    std::function<void()> then = [] {};

    // Writing the value back sends it through the binding again if this model is bound. The
    // callback runs last because it may delete the control that is still reporting, so nothing
    // after it may use that control.
    void observeValueForKeyPath(const QString&, QObject* changed, const QVariant& value, void* context) override
    {
        EXPECT_EQ(context, this);
        heard << value;
        control = changed;
        setProperty("value", value);
        then();
    }
};

// Opens the menu with a press and picks by its position in the menu, which differs from the
// position in the object list when an object was left out. The Return key is the last use of popup
// and menu, since the pick may delete both. A failed assertion leaves just this helper, not the
// calling test.
void pickFromMenu(VMKImagePopup& popup, int index)
{
    QTest::mousePress(&popup, Qt::LeftButton);
    QMenu* menu = popup.popupMenu();
    ASSERT_TRUE(menu->isVisible());
    menu->setActiveAction(menu->actions()[index]);
    QTest::keyPress(menu, Qt::Key_Return);
}

// The largest picture, 24 by 20, sets the size of a cell. The items without a tooltip and the one
// with an empty image are there for the tests of names and hovering.
QList<VMKMultiColumnPopupItem> fourItems()
{
    return {{red({16, 16}), 10, "first"}, {red({24, 20}), 11}, {Image(), 12, "third"}, {red({16, 16}), 13}};
}

TEST(ValueBinding, CarriesValuesAndMarkersToTheControlAndReportsBack)
{
    Model model;
    model.setProperty("value", 1);
    VMKImagePopup popup;
    popup.setupWithObjects({"a", "b", "c"}, 1);
    popup.setupBidirectionalBindingWithObject(&model, "value", &model);
    EXPECT_EQ(firstSelectedItem(popup.popupMenu())->text(), "b");

    popup.setIndexValue(2);
    model.setProperty("value", 0);
    // Each change is heard once, whether it began in the popup (2) or in the model (0), although
    // the observer writes both back.
    EXPECT_THAT(model.heard, ElementsAre(2, 0));

    for (const auto marker : {MultipleValues, NoSelection, NotApplicable}) {
        model.setProperty("value", boxed(marker));
        EXPECT_EQ(selectionMarker(popup.indexValue()), marker);
        EXPECT_EQ(firstSelectedItem(popup.popupMenu()), nullptr);
        // Several values can still be replaced by one choice, so that marker leaves the popup
        // enabled; the other two disable it.
        EXPECT_EQ(popup.isEnabled(), marker == MultipleValues);
    }
    model.setProperty("value", qQNaN()); // never equal to its own echo
    // The loop ended on NotApplicable, which had disabled the popup; a value that is no marker
    // enables it again.
    EXPECT_TRUE(popup.isEnabled());

    popup.removeBinding();
    model.heard.clear();
    popup.setIndexValue(1);
    model.setProperty("value", 2);
    EXPECT_EQ(popup.indexValue(), 1);
    EXPECT_TRUE(model.heard.isEmpty());
}

TEST(ValueBinding, FollowsAKeyPathToAPlainPropertyAndOutlivesIt)
{
    QSpinBox first;
    auto second = std::make_unique<QSpinBox>();
    second->setRange(3, 5);
    auto model = std::make_unique<QObject>();
    // The path "selection.value" goes through the spin box held in this property to that box's own
    // value.
    model->setProperty("selection", boxed(&first));
    VMKMultiColumnPopup popup;
    popup.setEnabled(false);
    popup.setupBidirectionalBindingWithObject(model.get(), "selection.value");
    first.setValue(7);
    EXPECT_EQ(popup.selectedRepresentedObject(), 7);
    // The popup was disabled by its owner before it was bound, and an ordinary value does not undo
    // that.
    EXPECT_FALSE(popup.isEnabled());

    model->setProperty("selection", boxed(second.get()));
    popup.setSelectedRepresentedObject(40);
    // The second box holds 3 to 5, so 40 is cut to 5 and the popup takes over the value that was
    // really stored. The first box, no longer selected, keeps its 7.
    EXPECT_EQ(popup.selectedRepresentedObject(), 5);
    EXPECT_EQ(first.value(), 7);

    model.reset();
    second->setValue(4);
    popup.setSelectedRepresentedObject(3);
    // The end of the model ends the binding, even though the spin box at the end of the path is
    // still alive.
    EXPECT_EQ(second->value(), 4);
    EXPECT_EQ(popup.bindingObject(), nullptr);

    // A control that its model disabled is not left so.
    popup.setEnabled(true);
    model = std::make_unique<QObject>();
    model->setProperty("value", boxed(NoSelection));
    popup.setupBidirectionalBindingWithObject(model.get(), "value");
    EXPECT_FALSE(popup.isEnabled());
    model.reset();
    EXPECT_TRUE(popup.isEnabled());
}

TEST(ImagePopup, BuildsItsMenuFromScaledCopiesAndReportsPicks)
{
    struct : VMKImagePopupDelegate {
        QVariantList values;
        void VMKImagePopupDidSelectIndex(const QVariant& value) override { values << value; }
    } delegate;
    const QVariantList objects{boxed(red({20, 30})), 5, "R&D"};
    VMKImagePopup other;
    // A second popup scales the same objects by 3, and the popup under test is set up twice. If
    // scaling touched the shared image, the 20 by 30 picture would not come out as exactly 40 by
    // 60 below.
    other.setupWithObjects(objects, 3);
    VMKImagePopup popup;
    popup.setDelegate(&delegate);
    popup.setupWithObjects(objects, 2);
    popup.setupWithObjects(objects, {"one", "two", "three"}, 2);
    show(popup);

    const QList<QAction*> items = popup.popupMenu()->actions();
    // The number 5 is neither image nor text and gets no menu item. Tooltips still go by place in
    // the object list, so the second item carries "three".
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(menuItemImage(items[0]).size(), QSizeF(40, 60));
    EXPECT_GE(popup.popupMenu()->actionGeometry(items[0]).height(), 60);
    EXPECT_EQ(items[1]->toolTip(), plainToolTip("three"));

    pickFromMenu(popup, 1);
    pickFromMenu(popup, 1);
    EXPECT_EQ(firstSelectedItem(popup.popupMenu()), items[1]);
    popup.setIndexValue({});
    popup.setIndexValue(-1);
    EXPECT_EQ(firstSelectedItem(popup.popupMenu()), nullptr);
    // Picks are reported by menu position, and picking the same item again reports again. The two
    // calls that clear the selection add one report, -1.
    EXPECT_THAT(delegate.values, ElementsAre(1, 1, -1));
}

TEST(ImagePopup, FitsTheImageIntoItsFaceAndTintsANamedOne)
{
    VMKImagePopup popup;
    popup.resize(20, 20);
    popup.setIndexValue(0);
    EXPECT_THAT(pixel(popup, {0, 10}), looksLike(Qt::red)); // no menu

    registerImage("square", red({8, 8}));
    popup.setupWithObjects({boxed(red({40, 20})), boxed(imageNamed("square"))}, 0.5);
    popup.setIndexValue(0);
    // An image of 40 by 20 fits a face of 20 by 20 as 20 by 10, centred in rows 5 to 14, so row 4
    // stays free.
    EXPECT_THAT(pixel(popup, {0, 5}), looksLike(Qt::red));
    EXPECT_THAT(pixel(popup, {0, 4}), Not(looksLike(Qt::red)));

    popup.setIndexValue(1);
    popup.setIconPaddingPercentage(0.75);
    // The registered image is red too but is painted in the text colour. At 0.75 it begins at
    // column 5; at 0.3 nothing of it is left even in the middle of the face.
    EXPECT_THAT(pixel(popup, {5, 5}), looksLike(palette::text_strong()));
    EXPECT_THAT(pixel(popup, {4, 5}), Not(looksLike(palette::text_strong())));
    popup.setIconPaddingPercentage(0.3);
    EXPECT_THAT(pixel(popup, {10, 10}), Not(looksLike(palette::text_strong())));
}

TEST(ImagePopup, NamesItsImagesAfterTheirTooltipsForAssistiveTools)
{
    VMKImagePopup popup;
    // There are two tooltips for three objects; the third item falls back on its own text as its
    // name.
    popup.setupWithObjects({boxed(red({20, 20})), boxed(red({20, 20})), "Wide"}, {"Narrow", "Square"}, 1);
    popup.setIndexValue(1);
    show(popup);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&popup);
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Square");
    // A name set on the control wins over the tooltip of the selected image.
    popup.setAccessibleName("Shape");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Shape");

    QTest::keyClick(&popup, Qt::Key_Space);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup.popupMenu());
    QStringList items;
    for (int index = 0; index < menu->childCount(); ++index) {
        QAccessibleInterface* item = menu->child(index);
        items << QString("%1 %2").arg(item->text(QAccessible::Name), item->state().checked ? "on" : "off");
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
    }
    EXPECT_THAT(items, ElementsAre("Narrow off", "Square on", "Wide off"));
    EXPECT_TRUE(menu->child(0)->rect().intersects(popup.popupMenu()->geometry()));
    menu->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(popup.indexValue(), 0);
    EXPECT_FALSE(popup.popupMenu()->isVisible());
}

TEST(ValuePopup, OpensByClickKeyAndAccessibleActionUnlessDisabled)
{
    QWidget window;
    VMKImagePopup images(&window);
    images.setupWithObjects({"a"}, 1);
    VMKMultiColumnPopup grid(&window);
    grid.setupWithItems(fourItems());
    show(window);

    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* popup) { QTest::mouseClick(popup, Qt::LeftButton); },
        [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Space); },
        [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Up); },
        [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Down); },
        [](QWidget* popup) {
            QAccessible::queryAccessibleInterface(popup)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        },
    };
    for (ValuePopup* popup : QList<ValuePopup*>{&images, &grid}) {
        for (const auto& open : ways) {
            // Each way is tried on the disabled popup first, where it must open nothing and leave
            // the button up, and then on the enabled one. Closing at the end lets the next way
            // start from a closed popup.
            popup->setEnabled(false);
            open(popup);
            EXPECT_FALSE(QApplication::activePopupWidget() || popup->isDown());
            popup->setEnabled(true);
            open(popup);
            ASSERT_TRUE(eventually(QApplication::activePopupWidget));
            QApplication::activePopupWidget()->close();
        }
    }
}

TEST(MultiColumnPopup, ShowsAGridInWhichAClickSelects)
{
    VMKMultiColumnPopup popup;
    popup.setupWithItems(fourItems());
    // The double 11.0 finds the item that holds the integer 11, because QVariant compares numbers
    // across their types.
    popup.setSelectedRepresentedObject(11.0);
    show(popup);
    VMKMultiColumnPopupContentView& grid = *popup.contentView();
    // Opens the balloon, clicks, and returns the selection; the balloon must be closed beforehand,
    // as togglePopover() would otherwise shut it.
    const auto clickInGrid = [&](QPoint point) {
        popup.togglePopover();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, point);
        EXPECT_EQ(popup.popover(), nullptr);
        return popup.selectedRepresentedObject();
    };
    EXPECT_THAT(pixel(popup, popup.rect().center()), looksLike(palette::text_strong()));

    popup.togglePopover();
    // Four items in three columns make two rows: 3 * 24 = 72 by 2 * 20 = 40.
    EXPECT_EQ(grid.size(), QSize(72, 40));
    // The second cell starts at x = 24 and its picture four pixels further in, at 28; the
    // highlight of the selected cell shows in the margin up to 27.
    EXPECT_THAT(pixel(grid, {27, 4}), looksLike(theme().pixoraBlueColor()));
    EXPECT_THAT(pixel(grid, {28, 4}), looksLike(Qt::red));
    // The third cell starts at 2 * 24 = 48, so 47 still belongs to the second, which has no
    // tooltip. Going from 48 to 47 shows that the old tooltip is cleared.
    for (const auto& [x, tooltip] : {std::pair{48, plainToolTip("third")}, {47, QString()}}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 1), grid.mapToGlobal(QPointF(x, 1)), {}, {}, {});
        QApplication::sendEvent(&grid, &move);
        EXPECT_EQ(grid.toolTip(), tooltip);
    }
    popup.removeBinding();

    // Row 20 is the first of the second line of cells, so this hits the fourth item. The point
    // {30, 30} lies in that line too but past the last item: it closes the balloon and changes
    // nothing.
    EXPECT_EQ(clickInGrid({5, 20}), 13);
    EXPECT_EQ(clickInGrid({30, 30}), 13); // an empty place
    popup.setSelectedRepresentedObject("13");
    // Unlike 11.0 above, the text "13" does not match the number 13, so the popup has no selection
    // to give back.
    EXPECT_EQ(clickInGrid({30, 30}), QVariant());

    popup.setupWithItems({});
    popup.togglePopover();
    EXPECT_EQ(popup.popover()->contentSize(), QSize(0, 0));
}

TEST(MultiColumnPopup, PicksByKeyboardAndTellsAssistiveToolsOfEachCell)
{
    QWidget window;
    auto* popup = new VMKMultiColumnPopup(&window);
    popup->setupWithItems(fourItems());
    popup->setSelectedRepresentedObject(11.0);
    popup->setAccessibleName("Shape");
    show(window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Name), "Shape");
    popup->setAccessibleName({});
    // The selected item 11 has no tooltip, so without a name of its own the popup has none to
    // offer; item 10 supplies "first".
    EXPECT_EQ(QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Name), "");
    popup->setSelectedRepresentedObject(10.0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(popup)->text(QAccessible::Name), "first");

    popup->setFocus();
    // Waits for the grid to take the focus before sending keys to it, and returns the value that
    // is selected afterwards.
    const auto pickByKeys = [&](const QList<Qt::Key>& keys) {
        QTest::keyClick(popup, Qt::Key_Space);
        EXPECT_TRUE(eventually([&] { return popup->contentView()->hasFocus(); }));
        for (const Qt::Key key : keys)
            QTest::keyClick(popup->contentView(), key);
        return popup->selectedRepresentedObject();
    };
    // From the selected cell, in three columns; at an edge the highlight stays.
    EXPECT_EQ(pickByKeys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}), 12);
    EXPECT_EQ(popup->popover(), nullptr);
    // Below the third cell there is no item, so both Down keys leave the highlight where it is and
    // Space picks 12 again.
    EXPECT_EQ(pickByKeys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}), 12);
    // Home goes to the first cell and Down from there to index 0 + 3, the fourth item. In the next
    // line Up moves back to the first, but Escape drops the move and 13 stays.
    EXPECT_EQ(pickByKeys({Qt::Key_Home, Qt::Key_Down, Qt::Key_Enter}), 13);
    EXPECT_EQ(pickByKeys({Qt::Key_Up, Qt::Key_Escape}), 13);
    EXPECT_TRUE(eventually([&] { return !popup->popover(); }));

    QTest::keyClick(popup, Qt::Key_Space);
    ASSERT_TRUE(eventually([&] { return popup->contentView()->hasFocus(); }));
    // Left from index 3 crosses to the end of the row above, index 2. Focus and selection now lie
    // on different cells, which the list of states below tells apart.
    QTest::keyClick(popup->contentView(), Qt::Key_Left);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(popup->contentView());
    QStringList cells;
    for (int index = 0; index < grid->childCount(); ++index) {
        QAccessibleInterface* cell = grid->child(index);
        EXPECT_EQ(cell->role(), QAccessible::ListItem);
        EXPECT_EQ(grid->indexOfChild(cell), index);
        cells << cell->text(QAccessible::Name) + (cell->state().selected ? " selected" : "")
                     + (cell->state().focused ? " focused" : "");
    }
    EXPECT_THAT(cells, ElementsAre("first", "", "third focused", " selected"));
    EXPECT_EQ(grid->focusChild(), grid->child(2));
    EXPECT_EQ(grid->childAt(grid->child(2)->rect().center().x(), grid->child(2)->rect().center().y()), grid->child(2));
    grid->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(popup->selectedRepresentedObject(), 10);
    EXPECT_EQ(popup->popover(), nullptr);
}

TEST(SliderPopUp, EditsOneValueBySliderAndField)
{
    Model model;
    model.setProperty("value", 12.34);
    VMKSliderPopUpButton button;
    QSignalSpy changes(&button, &VMKSliderPopUpButton::sliderValueChanged);
    button.setupBidirectionalBindingWithObject(&model, "value", &model);
    show(button);
    button.click();
    button.click();
    // The second click does not close the balloon again.
    ASSERT_TRUE(button.popover()->isShown());
    NumberField* field = button.sliderController()->numberField();
    EXPECT_EQ(field->text(), "12.3pt");

    QTest::keyClick(button.sliderController()->slider(), Qt::Key_Right);
    EXPECT_EQ(field->text(), "13.3pt");
    field->selectAll();
    QTest::keyClicks(field, "70\r");
    QTest::keyClick(field, Qt::Key_Up);
    field->selectAll();
    QTest::keyClicks(field, "7");
    button.removeBindings();
    EXPECT_FALSE(button.popover()->isShown());
    // The Right key adds 1 to the shown 12.3. The entry of 70 is cut to the maximum of 50, and Up
    // at that maximum reports 50 once more. The 7 was typed without Return and is delivered as the
    // binding is removed.
    EXPECT_THAT(model.heard, ElementsAre(13.3, 50, 50, 7));
    EXPECT_EQ(model.control, button.sliderController());
    // One more than the model heard: the spy was there before the binding and also counts the
    // value that came from the model.
    EXPECT_EQ(changes.size(), 5);

    button.setMaxSliderValue(1);
    button.setSliderValue(qQNaN());
    // The minimum is now above the maximum of 1. The marker set next is no number, and the field
    // shows it as empty text.
    button.setMinSliderValue(qInf());
    button.setSliderValue(boxed(MultipleValues));
    EXPECT_EQ(field->text(), "");
}

TEST(SliderPopUp, IsReadAndSetInPointsByAssistiveTools)
{
    VMKSliderPopUpButton button;
    button.setSliderValue(12.5);
    show(button);
    button.click();
    ASSERT_TRUE(button.popover()->isShown());
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(button.sliderController()->slider());
    EXPECT_EQ(slider->text(QAccessible::Name), "Size");
    EXPECT_EQ(slider->text(QAccessible::Value), "12.5pt");
    // QSlider itself holds whole numbers, so a reading of 12.5 shows that the accessible interface
    // speaks in points and not in slider positions.
    EXPECT_EQ(slider->valueInterface()->currentValue(), 12.5);
    slider->valueInterface()->setCurrentValue(20);
    EXPECT_EQ(button.sliderValue(), 20);
    EXPECT_EQ(button.sliderController()->numberField()->text(), "20pt");
}

TEST(SliderPopUp, JunkInTheFieldGivesBackTheValue)
{
    VMKSliderPopUpButton button;
    button.setSliderValue(30);
    show(button);
    button.click();
    NumberField* field = button.sliderController()->numberField();
    field->setFocus();
    field->selectAll();
    // The counter is shared beyond this test, so it starts from zero here.
    workspace().beeps = 0;
    QTest::keyClicks(field, "abc\r");
    EXPECT_EQ(field->text(), "30pt");
    EXPECT_EQ(workspace().beeps, 1);
    // This entry ends by loss of focus instead of Return, and the value comes back in the same
    // way.
    QTest::keyClicks(field, "x");
    field->clearFocus();
    EXPECT_EQ(button.sliderValue(), 30);
    EXPECT_EQ(field->text(), "30pt");
}

TEST(SliderPopUp, GoesWithItsWindowInTheMiddleOfAnEntry)
{
    auto window = std::make_unique<QWidget>();
    auto* button = new VMKSliderPopUpButton(window.get());
    show(*window);
    button->click();
    const QPointer field = button->sliderController()->numberField();
    field->setFocus();
    QTest::keyClicks(field, "1");
    window.reset();
    // The QPointer turns null when the field is deleted, so this proves that the field went with
    // the window while an entry was unfinished.
    EXPECT_FALSE(field);
}

TEST(ValuePopup, MayBeDestroyedWhileOpenAndByItsModel)
{
    QWidget window;
    show(window);
    Model model;
    // Binds a popup whose first report deletes it. The window is already visible, so a child added
    // now needs its own show(). The callback is replaced after the binding, which itself reports
    // nothing, so the old callback is not run on a popup that is already gone.
    const auto adopt = [&](auto* popup) {
        popup->setupBidirectionalBindingWithObject(&model, "value", &model);
        popup->show();
        model.then = [popup] { delete popup; };
        return popup;
    };

    auto* images = adopt(new VMKImagePopup(&window));
    images->setupWithObjects({"a", "b"}, 1);
    pickFromMenu(*images, 1);

    auto* grid = adopt(new VMKMultiColumnPopup(&window));
    grid->setupWithItems(fourItems());
    grid->togglePopover();
    // Only a press is sent, because the grid is deleted while handling it and a release would have
    // no target.
    QTest::mousePress(grid->contentView(), Qt::LeftButton, {}, {1, 1});

    auto* slider = adopt(new VMKSliderPopUpButton(&window));
    slider->click();
    QTest::keyPress(slider->sliderController()->slider(), Qt::Key_End);

    grid = adopt(new VMKMultiColumnPopup(&window));
    grid->setupWithItems(fourItems());
    grid->togglePopover();
    // This grid is deleted from outside with its balloon open and nothing picked, so it adds no
    // value to the three heard from the others.
    delete grid;
    settle();
    EXPECT_THAT(model.heard, ElementsAre(1, 10, 50));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
