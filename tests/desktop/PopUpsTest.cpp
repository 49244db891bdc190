#include "Desktop.h"

#include <VelmoraKit/controls/menus/VMKImagePopup.h>
#include <VelmoraKit/controls/menus/VMKSliderPopUpButton.h>

#include <QSlider>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

TEST(DesktopPopUps, TheSliderKeepsItsPopoverOpenWhileItsKnobIsHeld)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 300);
    VMKSliderPopUpButton button(&window);
    button.setGeometry(200, 150, 80, 28);
    show(window);
    click(at(&button));
    ASSERT_TRUE(eventually([&] { return button.popover()->isShown(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button.popover()->window()));

    QSlider* slider = button.sliderController()->slider();
    const QPoint outside = at(&window, {480, 130});
    moveTo(at(slider, {6, slider->height() / 2}));
    run("xdotool", {"mousedown", "1"});
    ASSERT_TRUE(eventually([&] { return slider->isSliderDown(); }));
    click(outside, 3);
    EXPECT_TRUE(eventually([&] { return button.sliderValue() == 50; })) << button.sliderValue().toDouble();
    run("xdotool", {"mouseup", "1"});
    ASSERT_TRUE(eventually([&] { return !slider->isSliderDown(); }));
    EXPECT_TRUE(button.popover()->isShown());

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
    const auto itemFrame = [&](int index) {
        return menu->actionGeometry(menu->actions()[index]).translated(menu->pos());
    };
    click(at(&popup));
    ASSERT_TRUE(eventually([&] { return menu->isVisible(); }));
    EXPECT_EQ(itemFrame(1).top(), at(&popup).y() - 10);
    click(itemFrame(2).center());
    EXPECT_TRUE(eventually([&] { return popup.indexValue() == 2; }));
}

} // namespace
