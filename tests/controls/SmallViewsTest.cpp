#include "harness/Testing.h"

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/controls/views/GradientBackgroundView.h>

using namespace vmk;
using namespace vmk::test;
using testing::Not;

namespace {

TEST(BackgroundViews, ColoredShowsAGradientsFirstColourInsideItsBorder)
{
    ColoredBackgroundView view;
    view.resize(40, 40);
    view.setBackgroundGradient(VMKGradient{{Qt::green, Qt::blue}});
    view.setBackgroundGradient(VMKGradient{});
    view.setStrokeColor(Qt::red);
    EXPECT_THAT(pixel(view, {0, 0}), looksLike(Qt::green));

    view.setStrokeWidth(3);
    view.setCornerRadius(12);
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
    EXPECT_EQ(view.leftColor().type(), Color::Type::Components);
    EXPECT_THAT(pixel(view, {0, 5}), looksLike(Qt::green, 2));
    EXPECT_THAT(pixel(view, {199, 5}), looksLike(Qt::white, 2));
}

} // namespace
