/*
 * Covers menu helpers, badges on menu items and the pop-up button with its adapter. Drawing is
 * checked through single pixels or counts of one colour, so sizes and colours are fixed to make
 * each expected position computable. Behaviour is checked with wheel and key events sent to the
 * button or its open list, while a signal spy counts what comes out. The badge colour is shared by
 * the whole program and has to be put back after use.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/controls/menus/MenuHelpers.h>
#include <VelmoraKit/controls/menus/VMKNewFeatureTag.h>
#include <VelmoraKit/controls/menus/VMKPopUpButtonAdapter.h>

#include <QApplication>
#include <QListView>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;
using testing::Not;

namespace {

TEST(MenuHelpers, MarkItemsAndReplaceTheirTargets)
{
    QMenu menu;
    QAction* hidden = menu.addAction("hidden");
    QAction* shown = menu.addAction("shown");
    hidden->setVisible(false);
    // Two indexes lie outside the menu and are ignored. Index 0 does mark its item, but a hidden
    // item doesn't count as the first selected one.
    for (const int index : {-1, 2, 0})
        addCheckmarkToItemAtIndex(&menu, index);
    EXPECT_EQ(firstSelectedItem(&menu), nullptr);
    addCheckmarkToItemAtIndex(&menu, 1);
    EXPECT_EQ(firstSelectedItem(&menu), shown);
    // Marking one item leaves the marks on others as they are.
    EXPECT_TRUE(hidden->isChecked());

    QString calls;
    setTargets(&menu, &menu, [&](QAction*) { calls += "old"; });
    // The second call must replace the first. If it added to it, the trigger would give
    // "oldshown".
    setTargets(&menu, &menu, [&](QAction* item) { calls += item->text(); });
    shown->trigger();
    EXPECT_EQ(calls, "shown");
    EXPECT_EQ(itemWithImageNamed("none such", nullptr, {}, &menu), nullptr);
}

TEST(NewFeatureTag, ShowsAtFullSizeInTheColourOfTheMoment)
{
    QMenu menu;
    auto* item = new QAction("Export", &menu);
    addNewFeatureTag(item);
    menu.addAction(item);
    settle();
    const QSizeF size = menuItemImage(item).size();
    // The share of a badge's area that has exactly this colour. It reads the picture as four bytes
    // per pixel, and grabs the menu anew each time, so a change of colour shows up without any
    // other step.
    const auto shareOf = [&](QColor color) {
        const QImage picture = menu.grab().toImage();
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
        return std::count(pixels, pixels + picture.sizeInBytes() / 4, color.rgb()) / (size.width() * size.height());
    };
    EXPECT_GT(shareOf(Qt::blue), 0.5);

    // The item isn't touched here: a badge without a colour of its own follows the shared one.
    VMKNewFeatureTag::setColor(Qt::red);
    EXPECT_GT(shareOf(Qt::red), 0.5);
    // Tagging the item again replaces its badge, and the green given here is no longer affected by
    // the shared colour.
    addNewFeatureTag(item, "Beta", Qt::green);
    EXPECT_EQ(shareOf(Qt::red), 0);
    // The colour is static, so tests that run later would otherwise start with red.
    VMKNewFeatureTag::setColor(Qt::blue);
}

TEST(NewFeatureTag, TitlesBesideBadgesOfAnyWidthStartAtOnePlace)
{
    QMenu menu;
    menu.addAction("Save as File");
    addNewFeatureTag(menu.addAction("Send a Copy"));
    addNewFeatureTag(menu.addAction("Share a Link"), "Beta with a long name", Qt::green);
    settle();

    // Where the title starts: the first grey pixel as dark as text, which no badge has.
    const QImage picture = menu.grab().toImage();
    // Goes column by column from the left, so the first hit is the leftmost one at any height in
    // the row. It returns -1 if the row has no such pixel.
    const auto titleStart = [&](QAction* item) {
        const QRect row = menu.actionGeometry(item);
        for (int x = row.left(); x <= row.right(); ++x) {
            for (int y = row.top(); y <= row.bottom(); ++y) {
                const QColor color = picture.pixelColor(x, y);
                if (color.value() < 100 && color.hsvSaturation() < 40)
                    return x;
            }
        }
        return -1;
    };
    const QList<QAction*> items = menu.actions();
    const int start = titleStart(items[0]);
    // The first item has no badge, yet its title begins beyond the widest badge in the menu.
    EXPECT_GT(start, menuItemImage(items[2]).size().width());
    for (QAction* item : items.sliced(1))
        EXPECT_EQ(titleStart(item), start) << qPrintable(item->text());
}

TEST(PopUpButton, DrawsBackgroundArrowsAndATintedImageInsideTheShadow)
{
    VMKPopUpButton button;
    button.addItem(imageWithColor(Qt::red, {16, 16}).toIcon(), "");
    button.cell().setBackgroundColor(Qt::green);
    button.cell().setTextColor(Qt::blue);
    // An odd width puts column 50 exactly in the middle. With the shadow taken off, the background
    // covers rows 4 to 21, so row 22 below is the shadow's first.
    button.resize(101, 26);

    // The light theme's shadow takes 3 at the sides and 4 above and below.
    EXPECT_THAT(pixel(button, {50, 4}), looksLike(Qt::green));
    EXPECT_THAT(pixel(button, {50, 3}), Not(looksLike(Qt::green)));
    EXPECT_THAT(pixel(button, {8, 13}), looksLike(Qt::green));
    // The image was made red, so finding the text colour here shows that it is drawn as a tinted
    // shape.
    EXPECT_THAT(pixel(button, {9, 13}), looksLike(palette::text_strong()));
    // Row 10 meets the upper of two arrows and row 12 the gap between them. As a pull-down the
    // button has a single arrow, which covers row 12.
    EXPECT_THAT(pixel(button, {91, 10}), looksLike(Qt::blue));
    EXPECT_THAT(pixel(button, {91, 12}), looksLike(Qt::green));
    EXPECT_NE(pixel(button, {50, 22}), button.palette().color(QPalette::Window));

    button.cell().setPullsDown(true);
    button.cell().setHasInteriorShadow(false);
    EXPECT_THAT(pixel(button, {91, 12}), looksLike(Qt::blue));
    EXPECT_EQ(pixel(button, {50, 22}), button.palette().color(QPalette::Window));
}

TEST(PopUpButton, PlacesItsImageByPosition)
{
    using enum VMKButton::ImagePosition;
    VMKPopUpButtonCell cell;
    // The frame runs from x 3 to 83. A lone image is centred on a whole pixel, 3 + (80 - 15) / 2 =
    // 35.5 giving 35, but one 200 wide stops at 10 instead of starting at -57. The y is the same
    // throughout: 4 + (18 - 10) / 2 = 8.
    const std::tuple<VMKButton::ImagePosition, double, double> cases[] = {
        {ImageLeft, 16, 9}, {ImageOnly, 15, 35}, {ImageOnly, 200, 10}, {ImageRight, 16, 59}, {ImageAbove, 16, 3},
    };
    for (const auto& [position, width, x] : cases) {
        cell.setImagePosition(position);
        EXPECT_EQ(cell.rectForImageSize({width, 10}, {3, 4, 80, 18}), QRectF(x, 8, width, 10));
    }
}

TEST(PopUpButton, APullDownKeepsItsTitleOutOfItsMenuAndRunsNoItemWhileClosed)
{
    VMKPopUpButton button;
    button.addItems({"Actions", "Copy", "Delete"});
    // Another row is made current before the switch to pull-down, to show that the title still
    // comes from the first item.
    button.setCurrentIndex(1);
    button.cell().setPullsDown(true);
    const Image alternate = imageWithColor(Qt::red, {8, 8});
    button.cell().setAlternateImage(alternate);
    show(button);

    QSignalSpy picks(&button, &QComboBox::activated);
    QWheelEvent wheel({5, 5}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&button, &wheel);
    // On an ordinary combo box this key would jump to "Delete", and the wheel to the next item.
    QTest::keyClick(&button, Qt::Key_D);
    QTest::keyPress(&button, Qt::Key_Down); // opens it
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_EQ(button.cell().title(), "Actions");
    EXPECT_TRUE(qobject_cast<QListView*>(button.view())->isRowHidden(0));
    EXPECT_EQ(button.cell().selectImage(), alternate);
    QTest::keyClick(button.view(), Qt::Key_Escape);
    // The alternate image belongs to the open state only, and no normal image was set.
    EXPECT_TRUE(button.cell().selectImage().isNull());
}

TEST(PopUpButton, AdapterWritesOnlyWhatTheUserPicks)
{
    ObservableValue index(-1);
    QSignalSpy writes(&index, &ObservableValueBase::valueChanged);
    VMKPopUpButtonAdapter button(index, {"a", "b"});
    EXPECT_EQ(button.currentIndex(), -1);
    index.setValue(0);
    show(button);
    QWheelEvent wheel({5, 5}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&button, &wheel);
    QTest::keyClick(&button, Qt::Key_Down); // opens it
    settle();
    // The one write is the test's own setValue(0). The wheel and opening the list add none.
    EXPECT_EQ(writes.size(), 1);
    QTest::keyClick(button.view(), Qt::Key_Down);
    QTest::keyClick(button.view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(index.value(), 1);
    index.setValue(9);
    EXPECT_EQ(button.currentIndex(), -1);
    // The test's 0, the user's pick of 1 and the test's 9. An index out of range clears the
    // selection without being written back.
    EXPECT_EQ(writes.size(), 3);

    QPointer<QComboBox> doomed;
    // The button is deleted by its own setter, in the middle of handling the pick. The pointer is
    // declared beforehand so that the lambda can refer to it, and turns null when the button is
    // gone.
    doomed = new VMKPopUpButtonAdapter({[] { return 0; }, [&](int) { delete doomed; }}, {"a", "b"});
    show(*doomed);
    QTest::keyPress(doomed, Qt::Key_Space);
    QTest::keyClick(doomed->view(), Qt::Key_Return);
    EXPECT_TRUE(eventually([&] { return !doomed; }));
}

} // namespace
