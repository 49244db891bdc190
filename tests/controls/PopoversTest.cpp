/*
 * Checks how a popover takes up its content, how its balloon is laid out and painted, and how it
 * opens, moves and closes. The fixture shows a window with an anchor button, and serves as the
 * popover's delegate, noting "will" and "did" in one list, so the tests can compare the order and
 * number of the calls. Animation is off unless a test turns it on, so that closing ends at once.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/popovers/VMCPopover.h>
#include <VelmoraKit/controls/popovers/VMKPopover.h>

#include <QPushButton>

using namespace vmk;
using namespace vmk::test;
using enum RectEdge;

namespace {

TEST(VMKPopover, WiresUpItsContentAndKeepsItsFirstAppearance)
{
    struct Content : QWidget, ResizableView, PopoverDelegate {
    } content;
    content.resize(120, 80);
    // The appearance is changed right after the popover is made, to show that it keeps the one it
    // was made under.
    setApplicationAppearance(Appearance::Dark);
    auto popover = VMKPopover::popoverForViewController(&content);
    setApplicationAppearance(Appearance::Light);

    EXPECT_EQ(popover->appearance(), Appearance::Dark);
    EXPECT_EQ(popover->delegate(), &content);
    EXPECT_EQ(popover->contentSize(), QSize(120, 80));
    content.popoverResizeDelegate()->resizeToSize({120, 150});
    EXPECT_EQ(popover->contentSize(), QSize(120, 150));
    // The content outlives the popover here, so its resize delegate has to be cleared or it would
    // dangle.
    popover.reset();
    EXPECT_EQ(content.popoverResizeDelegate(), nullptr);
}

TEST(BalloonBackground, PointsItsArrowAtTheAnchorAsFarAsTheCornersAllow)
{
    VMCPopoverBackgroundView view;
    view.setFillColor(Qt::red);
    view.setArrowColor(Qt::blue);
    // The content and arrow rectangles have y upward, unlike the anchor. In the MaxX case the view
    // is 100 + 2 = 102 high, so an anchor at 30 from the top is at 72 from the bottom, and the 24
    // high arrow starts at 72 - 12 = 60. An anchor too far out, as at 900, leaves the arrow short
    // of the corner.
    const struct {
        RectEdge edge;
        QPoint anchorCenter; // in the view, with y downward
        QRectF content, arrow;
    } cases[] = {
        {MinY, {101, -10}, {1, 1, 200, 100}, {89, 101, 24, 12}},
        {MinY, {900, -10}, {1, 1, 200, 100}, {174, 101, 24, 12}},
        {MaxY, {0, 130}, {1, 13, 200, 100}, {3, 1, 24, 12}},
        {MaxX, {-10, 30}, {13, 1, 200, 100}, {1, 60, 12, 24}},
        {MinX, {230, -50}, {1, 1, 200, 100}, {201, 74, 12, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        view.resize(view.sizeForBackgroundViewWithContentSize({200, 100}, c.edge).toSize());
        view.setPopoverEdge(c.edge);
        view.setPopoverOrigin({view.mapToGlobal(c.anchorCenter - QPoint(10, 10)), QSizeF(20, 20)});
        EXPECT_EQ(view.contentViewFrameForBackgroundFrame(view.rect(), c.edge), c.content);
        EXPECT_EQ(view.popoverArrow(), c.arrow);

        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        // The empty flags leave out the window background, so that the pixels outside the balloon
        // stay transparent.
        view.render(&image, {}, {}, {});
        // Mirrored, because the arrow rectangle counts y from the bottom and the image from the
        // top.
        EXPECT_EQ(image.mirrored().pixelColor(c.arrow.center().toPoint()), Qt::blue);
        EXPECT_EQ(image.pixelColor(100, 50), Qt::red);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}

struct CustomPopover : testing::Test, PopoverDelegate {
    QWidget window;
    QPushButton* anchor = new QPushButton(&window);
    // Declared before the popover, which holds a plain pointer to it, and so destroyed after it.
    std::unique_ptr<QWidget> content = std::make_unique<QWidget>();
    std::unique_ptr<VMCPopover> popover = std::make_unique<VMCPopover>(content.get());
    QStringList calls;

    CustomPopover()
    {
        window.setGeometry(200, 200, 300, 200);
        anchor->setGeometry(100, 50, 61, 20);
        show(window);
        content->resize(120, 80);
        popover->setDelegate(this);
        popover->setAnimates(false);
    }
    void popoverWillClose(Popover*) override { calls.append("will"); }
    void popoverDidClose(Popover*) override { calls.append("did"); }
    void open(RectEdge edge = MinY) { popover->showRelativeToRect({}, anchor, edge); }
    QRect frame() const
    {
        const QWidget* balloon = popover->backgroundView();
        return {anchor->mapFromGlobal(balloon->mapToGlobal(QPoint())), balloon->size()};
    }
};

TEST_F(CustomPopover, SitsAtItsAnchorPointAndMovesWithoutTelling)
{
    open();
    // In the anchor's coordinates: 120 + 2 wide for the border, 80 + 2 + 12 high with the arrow,
    // and centred on an anchor 61 wide. The top is at 20, the anchor's lower edge.
    EXPECT_EQ(frame(), QRect(-30, 20, 122, 94));
    EXPECT_EQ(content->geometry(), QRect(1, 13, 120, 80));

    const QWidget* first = popover->popoverWindow();
    popover->setContentSize({100, 40});
    popover->setAnchorPoint({0, 0});
    open();
    EXPECT_EQ(popover->popoverWindow(), first);
    EXPECT_EQ(frame(), QRect(0, 20, 102, 54));
    open(MaxX);
    // The anchor point's y counts upward too: at 0 the lower edges meet, as -22 + 42 = 20, the
    // anchor's height.
    EXPECT_EQ(frame(), QRect(61, -22, 114, 42));
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(CustomPopover, ClosesAtTheClicksThatItsBehaviorNames)
{
    using enum PopoverBehavior;
    QWidget elsewhere;
    elsewhere.setGeometry(600, 600, 50, 50);
    show(elsewhere);
    const std::tuple<PopoverBehavior, QWidget*, bool> cases[] = {
        {Transient, content.get(), true}, {Transient, &elsewhere, false},      {Semitransient, &elsewhere, true},
        {Semitransient, &window, false},  {ApplicationDefined, &window, true},
    };
    for (const auto& [behavior, target, stays] : cases) {
        popover->setBehavior(behavior);
        open();
        QTest::mouseClick(target, Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(popover->isShown(), stays) << int(behavior);
        popover->close();
    }
    // One pair for each of the five cases, so close() after a click has closed the popover tells
    // nothing more.
    EXPECT_EQ(calls.join(' '), QString("will did ").repeated(5).trimmed());
}

TEST_F(CustomPopover, StaysClosedAfterAClickOnItsAnchorWhichStillGetsTheClick)
{
    int clicks = 0;
    // The click that closes the popover also runs this handler, whose open() must not bring it
    // back. The next click opens it again.
    QObject::connect(anchor, &QPushButton::clicked, [&] {
        ++clicks;
        open();
    });
    for (const bool shown : {true, false, true}) {
        QTest::mouseClick(anchor, Qt::LeftButton);
        settle();
        EXPECT_EQ(popover->isShown(), shown);
    }
    EXPECT_EQ(clicks, 3);
}

TEST_F(CustomPopover, EndsItsFadeWhateverHappensMeanwhile)
{
    popover->setAnimates(true);
    popover->setAnimationDuration(0.02f);
    open();
    popover->close();
    popover->close();
    EXPECT_EQ(calls, QStringList{"will"});
    // Opening during the fade first ends the pending close, so "did" arrives before the popover is
    // shown again.
    open();
    EXPECT_EQ(calls, QStringList({"will", "did"}));
    popover->close();
    EXPECT_TRUE(eventually([&] { return calls.size() == 4; }));

    // So long a fade cannot run out during the test. What hides the popover below is the loss of
    // its content or its anchor.
    popover->setAnimationDuration(600);
    open();
    content.reset();
    EXPECT_TRUE(eventually([&] { return !popover->isShown(); }));
    open();
    popover->close();
    delete anchor;
    EXPECT_TRUE(eventually([&] { return !popover->isShown(); }));
    popover->showRelativeToRect({}, &window, MinY);
    popover->close();
    const QPointer last = popover->popoverWindow();
    popover.reset();
    settle();
    EXPECT_FALSE(last);
}

} // namespace
