/*
 * Draws rounded rectangles, borders and a callout with an arrow, and checks them by asking paths
 * about points and windows about pixels. The colours differ from layer to layer, so a pixel tells
 * which layer is on top there. The modifiers act on one view in turn, so a check also shows
 * whether a later call replaced the effect of the one before.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/ArrowPopover.h>
#include <VelmoraKit/components/RoundedCorners.h>
#include <VelmoraKit/components/Shapes.h>

using namespace vmk;
using namespace vmk::test;

namespace {

// The fill flag is needed because a child widget otherwise lets its parent show through. Without a
// parent, the caller owns the result.
QWidget* block(QSize size, QColor color, QWidget* parent = nullptr)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(size);
    widget->setPalette(QPalette(color, color));
    widget->setAutoFillBackground(true);
    return widget;
}

TEST(Shapes, RoundsOnlyTheNamedCorner)
{
    using enum VMKRectCorner;
    const QRectF frame(10, 20, 100, 40);
    // Each point lies one unit in from its corner. With radius 10 the top left arc is centred on
    // (20, 30), and (11, 21) is 12.7 away from that, so rounding cuts it off.
    const std::pair<VMKRectCorner, QPointF> corners[] = {
        {topLeft, {11, 21}}, {topRight, {109, 21}}, {bottomLeft, {11, 59}}, {bottomRight, {109, 59}}};
    for (const auto& [rounded, tip] : corners) {
        const QPainterPath path = VMKRoundedRectangle({rounded}, 10).path(frame);
        EXPECT_EQ(path.boundingRect().toRect(), frame.toRect());
        for (const auto& [corner, point] : corners) {
            EXPECT_EQ(path.contains(point), corner != rounded);
            // The frame runs from 10 to 110, so mirroring turns x into 120 - x: 11 becomes 109.
            EXPECT_EQ(flipped(path, frame).contains(QPointF(120 - point.x(), point.y())), corner != rounded);
        }
    }
}

TEST(Shapes, ModifiersClipChildrenAndBordersMeetAtTheEdge)
{
    const std::unique_ptr<QWidget> window(block({100, 60}, Qt::white));
    QWidget* view = block({60, 26}, Qt::black, window.get());
    view->move(20, 20);
    block(view->size(), Qt::blue, view);
    // Grabs the window and not the view, so that clipped corners show white and negative offsets
    // reach the border outside the view.
    const auto at = [&](int x, int y) { return window->grab().toImage().pixelColor(view->pos() + QPoint(x, y)); };

    leftRoundedCorners(view, 8);
    EXPECT_EQ(QList({at(0, 0), at(0, 25), at(59, 0)}), QList<QColor>({Qt::white, Qt::white, Qt::blue}));
    rightRoundedCorners(view, 8);
    EXPECT_EQ(QList({at(59, 0), at(59, 25), at(0, 0)}), QList<QColor>({Qt::white, Qt::white, Qt::blue}));

    borderedRoundedRectangle(view, Qt::red, Qt::green, 6, 2);
    EXPECT_EQ(QList({at(30, -3), at(30, -2), at(30, -1), at(30, 0), at(30, 1), at(30, 2)}),
              QList<QColor>({Qt::white, Qt::red, Qt::red, Qt::green, Qt::green, Qt::blue}));

    borderedRoundedRectangle(view, Color::dynamic(Qt::red, Qt::yellow), std::nullopt, qInf(), 2);
    setAppearance(view, Appearance::Dark);
    EXPECT_EQ(QList({at(30, -1), at(30, 0), at(1, 1)}), QList<QColor>({Qt::yellow, Qt::blue, Qt::white}));
}

TEST(Shapes, CalloutHoldsItsContentAboveTheArrow)
{
    const QMargins shadow = QMargins() + arrowPopoverShadowMargin;
    const QPoint origin(shadow.left(), shadow.top());
    const std::unique_ptr<QWidget> window(block({300, 120}, Qt::white));
    QWidget* content = block({100, 20}, Qt::red);
    QWidget* callout = vmkRectangleWithArrowPopover(content, Qt::blue, 6, 8, {}, {}, 10, 16, window.get());
    show(*window);
    // The width is 100 + 2 * 8. The height is 20 + 2 * 8 and 13 more for the arrow, as in the
    // fixed callout below, where 50 becomes 63.
    EXPECT_EQ(callout->size().shrunkBy(shadow), QSize(116, 49));
    EXPECT_EQ(content->mapTo(callout, -origin), QPoint(8, 8));
    for (const QPoint inside : {QPoint(30, 38), QPoint(58, 46)})
        EXPECT_EQ(pixel(*window, origin + inside), Qt::blue);

    const QColor lightShadow = pixel(*window, origin + QPoint(30, 40));
    EXPECT_THAT(lightShadow.red(), testing::AllOf(testing::Gt(153), testing::Lt(240)));
    setAppearance(callout, Appearance::Dark);
    // Darkness is the distance from 255. The bounds above keep it between 15 and 102, so its
    // double still fits into the channel.
    EXPECT_NEAR(255 - pixel(*window, origin + QPoint(30, 40)).red(), 2 * (255 - lightShadow.red()), 3);

    content = block({100, 20}, Qt::red);
    const std::unique_ptr<QWidget> fixed(vmkRectangleWithArrowPopover(content, Qt::blue, 6, 8, 50, 200, 10, 16));
    show(*fixed);
    EXPECT_EQ(fixed->size().shrunkBy(shadow), QSize(200, 63));
    EXPECT_EQ(content->mapTo(fixed.get(), -origin), QPoint(50, 15));
}

} // namespace
