/*
 * Opens the advanced picker as a popup, works it with clicks and keys, and checks what the client
 * hears, what is stored and how the form looks. Tests set up the client and the store first and
 * then call open(), since the form is built from them. Widgets are looked up by type or object
 * name. Because open() drops whatever opening reported, the texts taken from the client afterwards
 * come from the test's own actions.
 */
#include "PickerTesting.h"

#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerController.h>
#include <VelmoraKit/picker/advanced/SwatchGrid_p.h>
#include <VelmoraKit/picker/controls/CircularDialControl.h>
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>
#include <VelmoraKit/picker/parts/CPColorSelectionView.h>

#include <QAccessible>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using enum VMKGradientStyle;

namespace {

struct AdvancedPicker : PickerTest {
    AdvancedPicker() { picker.setUseAdvancedColorPicker(true); }

    QWidget* open()
    {
        // Showing the picker for the same view while it is open closes it, so it is hidden first,
        // which lets a test call open() repeatedly.
        picker.hideColorPicker();
        picker.showColorPickerRelativeToView(well, RectEdge::MinY, &client);
        settle();
        client.take();
        return picker.advancedColorPickerController()->hostingController();
    }

    static void clickSwatch(const QString& gridName, int index)
    {
        auto* grid = find<SwatchGrid>(gridName);
        // Item rectangles are in the coordinates of the viewport, so the click goes there and not
        // to the grid.
        click(grid->viewport(), grid->visualItemRect(grid->item(index)).center());
        settle();
    }

    static void chooseTab(int index)
    {
        // The tabs exist only for a client that takes gradients, so that has to be set before
        // open().
        click(find<VUISegmentedControl>()->findChildren<QAbstractButton*>().at(index));
        settle();
    }

    // Works on the same defaults as the picker, so colours saved here appear in its palettes, and
    // the test can read what the picker saved.
    ColorPickerStore store{&defaults};
};

TEST_F(AdvancedPicker, TogglesAndOffersOnlyWhatTheClientTakes)
{
    const QWidget* form = open();
    EXPECT_EQ(form->width(), 260);
    EXPECT_FALSE(form->findChild<VUISegmentedControl*>());
    EXPECT_FALSE(form->findChild<QWidget*>("opacitySlider"));
    EXPECT_FALSE(find("alphaField")->isEnabled());
    EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));

    // A second call for the same view acts as a toggle.
    picker.showColorPickerRelativeToView(well, RectEdge::MinY, &client);
    EXPECT_FALSE(picker.isColorPickerShowing());
}

TEST_F(AdvancedPicker, EveryControlOfTheSolidTabReachesTheClient)
{
    client.takesTransparency = true;
    open();
    auto* opacity = find<QSlider>("opacitySlider");
    // The slider counts to 10000, so 9990 is 99.9 percent, which the field cuts to 99. In the same
    // way the 29 percent reached by the Up key puts it at 2900.
    opacity->setValue(9990);
    EXPECT_EQ(find<QLineEdit>("alphaField")->text(), "99%");
    enter("alphaField", "28");
    QTest::keyClick(find("alphaField"), Qt::Key_Up);
    settle();
    EXPECT_EQ(opacity->value(), 2900);
    enter("alphaField", "50");
    // Drops the reports made so far. The 50 percent that stays is the 7F at the end of the texts
    // below.
    client.take();

    // Half of the range is hue 0.5, cyan. The first click makes it black and the second brings
    // cyan back, so the hue must outlast a colour that has none.
    find<QSlider>("hueSlider")->setValue(5000);
    click(find<CPColorSelectionView>(), {100, 119});
    click(find<CPColorSelectionView>(), {229, 0});
    // 300 is beyond a byte and sends nothing, hence no entry for it below.
    enter("redField", "300");
    enter("redField", "16");
    enter("hexField", "abcdef");
    // A swatch brings its own full opacity, unlike the hex text before it, which kept the 50
    // percent.
    clickSwatch("themeColors", 8);
    EXPECT_THAT(client.take(), ElementsAre("#00FFFF7F", "#0000007F", "#00FFFF7F", "#10FFFF7F", "#ABCDEF7F", "#5F9DFC"));
}

TEST_F(AdvancedPicker, ADragMakesNoWidgetAndWritesNothing)
{
    client.takesGradients = true;
    open();
    const qsizetype widgets = QApplication::allWidgets().size();
    // Attached after opening, so only writes made during the drag are counted.
    const QSignalSpy writes(&defaults, &UserDefaults::valueChanged);
    // x runs from 10 to 190, which makes 19 steps and must make 19 reports.
    for (int x = 10; x < 200; x += 10)
        click(find<CPColorSelectionView>(), {x, 20});
    EXPECT_EQ(client.take().size(), 19);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_THAT(writes, IsEmpty());
}

TEST_F(AdvancedPicker, MyColorsGrowInRowsOfEightAndShareIdentities)
{
    const Color faint = Color::rgb(0, 1, 0, 0.5);
    store.setSavedColors(QList<Color>(6, Qt::blue) << faint);
    const QWidget* form = open();
    const int oneRow = form->height();
    // This is the half-transparent green. The client takes no transparency, so choosing it sends
    // nothing.
    clickSwatch("userColors", 6);
    EXPECT_THAT(client.take(), IsEmpty());

    // Seven colours fill items 0 to 6, so item 7 is the add button. It saves the current red and
    // moves on to item 8.
    clickSwatch("userColors", 7);
    // Red is saved already, so the second click adds nothing and the count stays at 8.
    clickSwatch("userColors", 8);
    EXPECT_EQ(store.savedColors().size(), 8);
    EXPECT_EQ(form->height(), oneRow + 31);
    auto* grid = find<SwatchGrid>("userColors");
    // Item 7 still lies in the first row and item 8 begins the second, which accounts for the 31
    // pixels gained.
    EXPECT_EQ(grid->visualItemRect(grid->item(7)).top(), 0);
    EXPECT_EQ(grid->visualItemRect(grid->item(8)).left(), 0);

    // Item 2 is one of six equal blues. Equal colours share one identity, so deleting it removes
    // them all.
    Q_EMIT grid->deletionRequested(2);
    EXPECT_THAT(store.savedColors(), ElementsAre(faint, Qt::red));
}

TEST_F(AdvancedPicker, FollowsTheHeightOfTheTabAndTheStops)
{
    client.takesGradients = true;
    store.setSavedGradients({{{Qt::red, Qt::green, Qt::blue}, radial}, {{}, linear}});
    const QWidget* form = open();
    const int solidHeight = form->height();
    chooseTab(1);
    const int twoStops = form->height();
    EXPECT_LT(twoStops, solidHeight);
    EXPECT_TRUE(find<CircularDialControl>());

    clickSwatch("myGradients", 0);
    // One more stop adds one row of 34 pixels.
    EXPECT_EQ(form->height(), twoStops + 34);
    EXPECT_EQ(find<QComboBox>()->currentText(), "Radial");
    // A radial gradient has no use for the angle, so the dial is hidden, though it stays in the
    // form.
    EXPECT_FALSE(form->findChild<CircularDialControl*>()->isVisible());
    // This gradient was saved without stops, so the form gets shorter than it was with two.
    clickSwatch("myGradients", 1);
    EXPECT_LT(form->height(), twoStops);
    chooseTab(0);
    EXPECT_EQ(form->height(), solidHeight);
}

TEST_F(AdvancedPicker, EachPaletteHandsItsSwatchesToACellOfItsKind)
{
    client.takesGradients = true;
    store.setSavedColors({Qt::blue});
    // Both stops are green, so the centre is green whichever way the gradient runs.
    store.setSavedGradients({{{Qt::green, Qt::green}, linear}});
    open();
    const auto faceOf = [](SwatchGrid* grid) {
        return pixel(*grid->viewport(), grid->visualItemRect(grid->item(0)).center());
    };
    auto* colors = find<SwatchGrid>("userColors");
    EXPECT_STREQ(colors->itemDelegate()->metaObject()->className(), "vmk::VUIColorPalleteCell");
    EXPECT_THAT(faceOf(colors), looksLike(Qt::blue));
    chooseTab(1);
    auto* gradients = find<SwatchGrid>("myGradients");
    EXPECT_STREQ(gradients->itemDelegate()->metaObject()->className(), "vmk::VUIGradientPalleteCell");
    EXPECT_THAT(faceOf(gradients), looksLike(Qt::green));
}

TEST_F(AdvancedPicker, WhatIsTallerThanTheScreenScrolls)
{
    client.takesGradients = true;
    store.setSavedColors(QList<Color>(400, Qt::blue));
    // Each round makes one tab too tall: 400 colours and the add button need 51 rows of eight, and
    // the other gradient has 50 stops.
    for (const VMKGradient& gradient : {VMKGradient{{Qt::red}}, VMKGradient{QList<Color>(50, Qt::red), linear}}) {
        client.gradient = gradient;
        auto* form = qobject_cast<QScrollArea*>(open());
        EXPECT_TRUE(form->screen()->geometry().contains(form->window()->geometry()));
        auto* grid = find<SwatchGrid>(gradient.style == solid ? "userColors" : "myGradients");
        // The add button is the last item, so it is out of sight until the form is scrolled to its
        // end.
        const QRect addButton = grid->visualItemRect(grid->item(grid->count() - 1));
        EXPECT_FALSE(grid->visibleRegion().contains(addButton.center()));
        EXPECT_TRUE(form->verticalScrollBar()->isVisible());
        form->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_TRUE(grid->visibleRegion().contains(addButton.center()));
    }
}

TEST_F(AdvancedPicker, ASampledColourArrivesAfterSteppingAside)
{
    picker.setHidesDuringEyedropper(true);
    open();
    click(find("eyeDropperButton"));
    settle();
    // The form is gone while the sampler waits, and the colour must still reach the client when it
    // is answered.
    EXPECT_FALSE(picker.isColorPickerShowing());
    sampler.answer(Qt::cyan);
    EXPECT_THAT(client.take(), ElementsAre("#00FFFF"));

    // A stop's eye-dropper closes only the stop's editor.
    client.takesGradients = true;
    client.gradient = {{Qt::red, Qt::blue}, linear};
    const QWidget* form = open();
    click(find("stopSwatch"));
    click(find("eyeDropperButton"));
    // Hiding is still switched on, but the form has to stay, and with the stop's editor closed it
    // is the popup on top.
    EXPECT_EQ(QApplication::activePopupWidget(), form->window());
    sampler.answer(Qt::cyan);
    EXPECT_THAT(client.take(), ElementsAre("linear 0 #00FFFF #0000FF"));
    EXPECT_EQ(find<QLineEdit>("hexField")->text(), "#00FFFF");
}

} // namespace

// It opens with the focus on a control, the checked tab, which is also where Tab enters the pair.
TEST_F(AdvancedPicker, OpensWithTheFocusOnTheCheckedTabWhereTabEntersThePair)
{
    client.takesGradients = true;
    for (const int tab : {0, 1}) {
        // The form opens on the solid tab without a gradient and on the gradient tab with one.
        client.gradient = tab == 0 ? std::nullopt : std::optional(VMKGradient{{Qt::red, Qt::blue}, linear});
        open();
        const QList<QAbstractButton*> tabs = find<VUISegmentedControl>()->findChildren<QAbstractButton*>();
        EXPECT_EQ(QApplication::focusWidget(), tabs.at(tab)) << tab;
        QSet<QWidget*> reached;
        // The steps must outnumber the tab stops of the form. Otherwise the walk could end before
        // it is back at the checked tab, or before it meets the other one.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        EXPECT_TRUE(reached.contains(tabs.at(tab))) << tab;
        EXPECT_FALSE(reached.contains(tabs.at(1 - tab))) << tab;
    }
}

TEST_F(AdvancedPicker, EveryControlHasANameAndSpeaksInItsUnit)
{
    client.color = Qt::green;
    client.takesGradients = true;
    client.takesTransparency = true;
    QWidget* form = open();
    EXPECT_THAT(namelessControls(form->window()), IsEmpty());
    // Green lies at 120 degrees, and the hue is spoken as that, not as the slider's own count.
    EXPECT_THAT(spokenValues(form->window()), IsSupersetOf({"Hue: 120°", "Opacity: 100%"}));
    // Assistive tools also set the value in degrees: 240 is blue.
    QAccessible::queryAccessibleInterface(find("hueSlider"))->valueInterface()->setCurrentValue(240);
    EXPECT_EQ(find<QLineEdit>("hexField")->text(), "#0000FF");

    // The tabs are one choice of two.
    const auto tabs = [&] {
        QStringList seen;
        for (QAbstractButton* tab : find<VUISegmentedControl>()->findChildren<QAbstractButton*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tab);
            seen << QString("%1 %2").arg(accessible->role() == QAccessible::RadioButton ? "radio" : "other",
                                         accessible->state().checked ? "on" : "off");
        }
        return seen;
    };
    EXPECT_THAT(tabs(), ElementsAre("radio on", "radio off"));
    chooseTab(1);
    EXPECT_THAT(tabs(), ElementsAre("radio off", "radio on"));
    // Checked again because the gradient tab brings controls that the first check did not see.
    EXPECT_THAT(namelessControls(form->window()), IsEmpty());
}
