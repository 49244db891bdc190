/*
 * Samples pixels and geometry of small views: two backgrounds, a row of dots and a themed scroll
 * bar. The scroller test switches themes through the shared theme manager while the widgets are
 * shown, and compares the unthemed scroller with a plain QScrollBar beside it.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/controls/views/GradientBackgroundView.h>
#include <VelmoraKit/controls/views/VMKDotControl.h>
#include <VelmoraKit/controls/views/VMKScroller.h>

using namespace vmk;
using namespace vmk::test;
using testing::Not;

namespace {

TEST(BackgroundViews, ColoredShowsAGradientsFirstColourInsideItsBorder)
{
    ColoredBackgroundView view;
    view.resize(40, 40);
    view.setBackgroundGradient(VMKGradient{{Qt::green, Qt::blue}});
    // An empty gradient has no first colour, so the green from the line before stays.
    view.setBackgroundGradient(VMKGradient{});
    view.setStrokeColor(Qt::red);
    // A stroke colour alone draws no border until a width is set.
    EXPECT_THAT(pixel(view, {0, 0}), looksLike(Qt::green));

    view.setStrokeWidth(3);
    view.setCornerRadius(12);
    // A stroke of 3 covers columns 0 to 2, and the background starts at 3.
    EXPECT_THAT(pixel(view, {2, 20}), looksLike(Qt::red));
    EXPECT_THAT(pixel(view, {3, 20}), looksLike(Qt::green));
    EXPECT_THAT(pixel(view, {0, 0}), Not(looksLike(Qt::red)));
}

TEST(BackgroundViews, GradientRunsLeftToRightInPlainColours)
{
    GradientBackgroundView view;
    view.resize(200, 10);
    view.setLeftColor(Color::dynamic(Qt::green, Qt::black));
    view.setRightColor(checkerboardPatternWithWidth(4));
    // Dynamic and pattern colours are turned into plain components when set: green from the first,
    // white from the checkerboard.
    EXPECT_EQ(view.leftColor().type(), Color::Type::Components);
    EXPECT_THAT(pixel(view, {0, 5}), looksLike(Qt::green, 2));
    EXPECT_THAT(pixel(view, {199, 5}), looksLike(Qt::white, 2));
}

TEST(DotControl, SpreadsItsDotsAndHighlightsOne)
{
    VMKDotControl dots;
    dots.resize(100, 20);
    EXPECT_EQ(dots.dotRect(1), QRectF(85, 5, 10, 10));
    EXPECT_THAT(pixel(dots, {10, 10}), looksLike(Qt::blue));
    EXPECT_THAT(pixel(dots, {90, 10}), looksLike(Color::gray(0.5)));

    dots.setNumberOfDots(1);
    // Dots count from 0, so 1 is past the single dot and nothing is highlighted.
    dots.setSelectedDot(1);
    EXPECT_THAT(pixel(dots, {10, 10}), looksLike(Color::gray(0.5)));

    // Far more dots than pixels: most are left out, but not the selected one.
    dots.setNumberOfDots(1000);
    dots.setSelectedDot(501);
    EXPECT_THAT(pixel(dots, dots.dotRect(501).center().toPoint()), looksLike(Qt::blue));

    // A negative count draws no dot. The largest one must not overflow the size hint or take a
    // loop over each dot to paint.
    for (const int count : {-1, INT_MAX}) {
        dots.setNumberOfDots(count);
        EXPECT_TRUE(dots.sizeHint().isValid());
        EXPECT_EQ(pixel(dots, {50, 10}) == Color::gray(0.5).toQColor().toRgb().rgb(), count > 0);
    }
}

TEST(Scroller, IsThemedOnlyWhileTheThemeHasBothColours)
{
    // Lacks just the hover colour, which is enough to turn the theming off.
    struct WithoutHover : ReelmarkTheme {
        std::optional<Color> scrollbarHoverColor() const override { return {}; }
    };
    QWidget window;
    window.resize(200, 200);
    VMKScroller scroller(&window);
    QScrollBar stock(&window);
    scroller.setGeometry(100, 0, 15, 200);
    stock.setGeometry(150, 0, 15, 200);
    show(window);
    // Keeps the pointer off the scroller, since hovering changes the knob's colour.
    QTest::mouseMove(&window, {50, 50});

    VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<ReelmarkTheme>());
    EXPECT_EQ(scroller.knobSlotRect(), QRectF(0, 0, 15, 200));
    // The knob is inset by 2 on each side, 15 - 4 = 11, and starts at the top because the value is
    // 0.
    EXPECT_EQ(scroller.knobRect(), QRectF(2, 0, 11, 26));
    EXPECT_THAT(pixel(scroller, {7, 13}), looksLike(*theme().scrollbarColor()));
    EXPECT_THAT(pixel(scroller, {7, 199}), looksLike(theme().darkPanelColor()));

    QTest::mouseMove(&scroller, {7, 150});
    ASSERT_TRUE(eventually([&] { return scroller.mouseIsOverScroller(); }));
    EXPECT_THAT(pixel(scroller, {7, 13}), looksLike(*theme().scrollbarHoverColor()));
    QTest::mouseClick(&scroller, Qt::LeftButton, {}, {7, 198}); // no arrow button hides there
    EXPECT_EQ(scroller.value(), scroller.pageStep());

    VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<WithoutHover>());
    QTest::mouseMove(&window, {50, 50});
    ASSERT_TRUE(eventually([&] { return !scroller.underMouse(); }));
    // With the same value both knobs stand in the same place, so the images can be compared whole.
    stock.setValue(scroller.value());
    EXPECT_TRUE(scroller.grab().toImage() == stock.grab().toImage());

    // A style sheet on the window changes the style its children draw with, so switching the theme
    // on and off is checked again under it.
    window.setStyleSheet("QLabel { color: red }");
    VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<ReelmarkTheme>());
    EXPECT_EQ(scroller.knobSlotRect().height(), 200);
    VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<WithoutHover>());
    EXPECT_LT(scroller.knobSlotRect().height(), 200) << "the arrow buttons are back";
}

} // namespace
