/*
 * Drives popovers, their balloons and modal alerts through real widgets and simulated input. Most
 * popover tests build a Scene, whose Listener records the delegate calls in order and can run code
 * in the middle of one. Changes that arrive through the event loop are awaited with eventually or
 * settle, the others are checked at once. The placement test needs no widgets, since it works on
 * rectangles alone.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/platform/windows/Alert.h>
#include <VelmoraKit/platform/windows/Popover.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>

using namespace vmk;
using namespace vmk::test;
using enum RectEdge;

namespace {

struct Listener : PopoverDelegate {
    QStringList calls;
    std::function<void(const QString&)> onCall = [](const QString&) {};
    bool allowsClosing = true;

    void note(const QString& call)
    {
        calls.append(call);
        // The call may delete this listener and onCall with it, so a local copy is run that
        // outlives both.
        const auto survivor = onCall;
        survivor(call);
    }
    bool popoverShouldClose(Popover*) override
    {
        // Read before note, which may destroy the listener and this field.
        const bool answer = allowsClosing;
        note("should");
        return answer;
    }
    void popoverWillShow(Popover*) override { note("willShow"); }
    void popoverDidShow(Popover*) override { note("didShow"); }
    void popoverWillClose(Popover*) override { note("willClose"); }
    void popoverDidClose(Popover*) override { note("didClose"); }
};

// Members are destroyed from the last to the first, so the popover goes before the listener,
// content and window it refers to. The window owns the anchor, and the QPointer turns null when
// either is deleted.
struct Scene {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPointer<QWidget> anchor = new QWidget(window.get());
    std::unique_ptr<QWidget> content = std::make_unique<QWidget>();
    std::unique_ptr<Listener> listener = std::make_unique<Listener>();
    std::unique_ptr<Popover> popover = std::make_unique<Popover>();

    Scene()
    {
        window->setGeometry(200, 200, 300, 200);
        anchor->setGeometry(100, 50, 60, 20);
        show(*window);
        content->resize(120, 80);
        popover->setContentViewController(content.get());
        popover->setBehavior(PopoverBehavior::Transient);
        popover->setDelegate(listener.get());
    }
    // The empty rectangle stands for the whole anchor: the balloon is expected centred below all
    // of it.
    void open() { popover->showRelativeToRect({}, anchor, MinY); }
};

TEST(Placement, TriesTheOppositeEdgeThenTheOthersThenPushesTheFrameIn)
{
    const QRect screen(0, 0, 400, 300);
    // MinY is below the anchor and MaxY above. In the second case below would end at 280 + 50 =
    // 330, past the screen's 300, so the frame goes above, to 260 - 50 = 210. In the sixth the
    // frame would end at 150 + 300 = 450, so it is pushed left by 50 to x = 100. An edge that is
    // no known value counts as MinY.
    const struct {
        QRect anchor;
        QSize size;
        RectEdge preferred, edge;
        QPoint position;
    } cases[] = {
        {{150, 100, 20, 20}, {100, 50}, MinY, MinY, {150, 120}},
        {{150, 260, 20, 20}, {100, 50}, MinY, MaxY, {150, 210}},
        {{150, 20, 20, 260}, {100, 50}, MinY, MaxX, {170, 20}},
        {{290, 20, 20, 260}, {100, 50}, MaxY, MinX, {190, 20}},
        {{20, 100, 360, 20}, {100, 50}, MinX, MaxY, {20, 50}},
        {{150, 100, 20, 20}, {300, 50}, MinY, MinY, {100, 120}}, // fits nowhere, but has room below
        {{150, 100, 20, 20}, {500, 400}, MinY, MaxY, {-100, 0}}, // larger than the screen
        {{150, 100, 20, 20}, {100, 50}, RectEdge(7), MinY, {150, 120}},
    };
    for (const auto& c : cases) {
        // The size starts at the anchor's top left and is then moved off it: for MinY in the first
        // case, from (150, 100) to (150, 120).
        const Placement placement = choosePlacement(c.preferred, screen, [&](RectEdge edge) {
            return movedBeside({c.anchor.topLeft(), c.size}, c.anchor, edge);
        });
        EXPECT_EQ(placement.edge, c.edge) << &c - cases;
        EXPECT_EQ(placement.frame, QRect(c.position, c.size)) << &c - cases;
    }
}

TEST(Popover, TellsItsDelegateWhichMayRefuseAllButCloseAndEscape)
{
    Scene scene;
    scene.open();
    // Showing a popover that is already shown must not tell the delegate again.
    scene.open();
    scene.listener->allowsClosing = false;
    // The click outside and performClose both ask the delegate, which gives the two "should"
    // entries, and both are refused.
    QTest::mouseClick(scene.popover->window(), Qt::LeftButton, {}, {-20, -20});
    scene.popover->performClose();
    EXPECT_TRUE(scene.content->isVisible());
    // Escape and close ask nothing, so no third "should" follows, and the two together give a
    // single pair of closing calls.
    QTest::keyClick(scene.content.get(), Qt::Key_Escape);
    scene.popover->close();
    EXPECT_THAT(scene.listener->calls,
                testing::ElementsAre("willShow", "didShow", "should", "should", "willClose", "didClose"));
    EXPECT_FALSE(scene.content->isVisible());
}

TEST(Popover, FollowsTheSizeOfItsContentAndStaysCentredBelowTheAnchor)
{
    Scene scene;
    auto* label = new QLabel("Short");
    (new QVBoxLayout(scene.content.get()))->addWidget(label);
    // The point (30, 20) is the middle of the lower edge of the 60 x 20 anchor. One pixel of
    // difference is allowed, because half of an odd width is rounded down.
    const auto fits = [&](QSize size) {
        const QWidget* balloon = scene.popover->balloon();
        const QPoint offset =
            balloon->mapToGlobal(QPoint(balloon->width() / 2, 0)) - scene.anchor->mapToGlobal(QPoint(30, 20));
        return scene.content->size() == size && balloon->size() == PopoverBalloon::sizeForContent(size, MinY)
               && offset.manhattanLength() <= 1;
    };
    scene.open();
    EXPECT_TRUE(fits(scene.content->sizeHint()));
    label->setText("Considerably longer\nand higher");
    // The layout takes in the new text when its events are handled, so the size follows a little
    // later. A size set on the popover itself applies at once.
    EXPECT_TRUE(eventually([&] { return fits(scene.content->sizeHint()); }));
    label->setText("Tiny");
    EXPECT_TRUE(eventually([&] { return fits(scene.content->sizeHint()); }));
    scene.popover->setContentSize({200, 150});
    EXPECT_TRUE(fits({200, 150}));
    scene.content->resize(220, 90);
    EXPECT_TRUE(eventually([&] { return fits({220, 90}); }));
    // The offset is measured from the anchor's present place, so this passes once the balloon has
    // followed the window.
    scene.window->move(260, 240);
    EXPECT_TRUE(eventually([&] { return fits({220, 90}); }));
}

TEST(Popover, TakesItsLookFromTheAnchorUnlessGivenOne)
{
    Scene scene;
    setAppearance(scene.window.get(), Appearance::Dark);
    scene.open();
    EXPECT_EQ(effectiveAppearance(scene.content.get()), Appearance::Dark);
    // An appearance set on the popover outweighs the dark one of the anchor's window.
    scene.popover->setAppearance(Appearance::Light);
    EXPECT_EQ(scene.content->palette().window(), widgetPalette(Appearance::Light).window());
    scene.popover->setBackgroundColor(Qt::red);
    QWidget* balloon = scene.popover->balloon();
    EXPECT_THAT(pixel(*balloon, {balloon->width() / 2, 7}), looksLike(Qt::red)) << "the arrow";
}

// Where no shadow parts it from the window below, its own colour and rim must.
TEST(PopoverBalloon, StandsApartFromTheWindowInBothLooks)
{
    for (const Appearance look : {Appearance::Light, Appearance::Dark}) {
        auto* content = new QWidget;
        content->setFixedSize(80, 60);
        // With MaxX the balloon lies to the right of its anchor and the arrow points left, so the
        // rightmost column sampled below is plain rim.
        const std::unique_ptr<PopoverBalloon> balloon(PopoverBalloon::around(content, MaxX));
        setAppearance(balloon.get(), look);
        show(*balloon);
        const QImage image = balloon->grab().toImage();
        const Color window = windowBackgroundColor().resolved(look);
        const int middle = balloon->height() / 2;
        EXPECT_GT(contrastRatio(image.pixelColor(balloon->width() / 2, middle), window, look), 1.05) << "the fill";
        EXPECT_GE(contrastRatio(image.pixelColor(balloon->width() - 1, middle), window, look), 2.5) << "the rim";
    }
}

TEST(PopoverBalloon, RoundsTheCornersOfItsContentSmoothlyAtTwiceTheScale)
{
    constexpr double ratio = 2;
    constexpr double cornerRadius = 7;
    auto* content = new QWidget;
    content->setFixedSize(80, 60);
    content->setAutoFillBackground(true);
    content->setPalette(QColor(Qt::red));
    const std::unique_ptr<PopoverBalloon> balloon(PopoverBalloon::around(content));
    show(*balloon);
    // The image has two pixels for each unit of the widget in both directions, and the ratio set
    // on it lets render go on using widget coordinates.
    QImage image(balloon->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    balloon->render(&image);

    // Where the rounding passes through a pixel, the pixel is partly content and partly balloon.
    const QPointF centre = QRectF(balloon->viewport()->geometry()).topLeft() + QPointF(cornerRadius, cornerRadius);
    // Pure red has no green, so green falls from the balloon's value to 0 as the content covers
    // more of a pixel. Half the background's green means a share of 0.5.
    const double background = floatingSurfaceColor().toQColor(Appearance::Light).greenF();
    int crossed = 0;
    for (int y = 0; y < ratio * centre.y(); ++y) {
        for (int x = 0; x < ratio * centre.x(); ++x) {
            // Pixel (x, y) has its middle at (x + 0.5, y + 0.5) / 2 in widget units. The loops
            // stay above and left of the centre, so both parts of the offset are positive there.
            const QPointF offset = centre - QPointF(x + 0.5, y + 0.5) / ratio;
            const double angle = qRadiansToDegrees(std::atan2(offset.y(), offset.x()));
            // Near the diagonal, a pixel whose middle is within 0.15 units, or 0.3 image pixels,
            // of the arc is surely cut by it. Others could be wholly inside or outside and would
            // fail without reason.
            if (std::abs(std::hypot(offset.x(), offset.y()) - cornerRadius) > 0.15 || angle < 30 || angle > 60)
                continue;
            ++crossed;
            const double share = 1 - image.pixelColor(x, y).greenF() / background;
            EXPECT_GT(share, 0.05) << x << ", " << y;
            EXPECT_LT(share, 0.95) << x << ", " << y;
        }
    }
    // Without this the test would pass even if no pixel had been examined.
    EXPECT_GT(crossed, 0);
}

TEST(Popover, OnlyBorrowsItsContent)
{
    Scene scene;
    auto owner = std::make_unique<QWidget>();
    // The owner is its parent, not the scene, so the popovers must neither delete it nor keep it
    // from dying with the owner.
    const QPointer content = new QWidget(owner.get());
    scene.popover->setContentViewController(content);
    scene.open();

    Popover second;
    second.setContentViewController(content);
    // Showing the content in a second popover takes it from the first, which closes.
    second.showRelativeToRect({}, scene.anchor, MaxY);
    EXPECT_FALSE(scene.popover->isShown());
    // The first popover no longer holds the content, so its end must not hide it in the second.
    scene.popover.reset();
    settle();
    EXPECT_TRUE(content->isVisible());
    second.close();
    EXPECT_EQ(content->parentWidget(), owner.get());

    second.showRelativeToRect({}, scene.anchor, MaxY);
    // The content dies with its owner even while a popover shows it, and that popover then closes.
    owner.reset();
    EXPECT_FALSE(content);
    EXPECT_TRUE(eventually([&] { return !second.isShown(); }));
}

TEST(Popover, SurvivesTheEndOfAnythingAtAnyMoment)
{
    const std::function<void(Scene&)> endings[] = {
        [](Scene& s) { delete s.anchor; },    [](Scene& s) { s.window.reset(); },  [](Scene& s) { s.window->hide(); },
        [](Scene& s) { s.content.reset(); },  [](Scene& s) { s.popover.reset(); }, [](Scene& s) { s.popover->close(); },
        [](Scene& s) { s.listener.reset(); },
    };
    // Seven endings at six moments make 42 scenes, each built afresh.
    for (const auto& end : endings) {
        for (const QString moment : {"willShow", "didShow", "open", "should", "willClose", "didClose"}) {
            SCOPED_TRACE(testing::Message() << &end - endings << " at " << qPrintable(moment));
            Scene scene;
            scene.listener->onCall = [&](const QString& call) {
                if (call == moment)
                    end(scene);
            };
            scene.open();
            // No delegate call is named "open", so this moment is staged here, after showing has
            // returned.
            if (moment == "open")
                end(scene);
            // An ending during or after showing closes the popover without help, unless it merely
            // removed the listener. In the other scenes the click starts the closing, which also
            // brings about the moments "should", "willClose" and "didClose".
            const bool closesByItself = scene.listener && (moment == "open" || moment.endsWith("Show"));
            if (!closesByItself)
                QTest::mouseClick(scene.popover->window(), Qt::LeftButton, {}, {-20, -20});
            settle();
            EXPECT_FALSE(scene.popover && scene.popover->isShown());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            // Closing may be asked for again from within a callback, yet didClose must come
            // exactly once. With the listener gone there is no record to check.
            if (scene.popover && scene.listener) {
                EXPECT_EQ(scene.listener->calls.count("didClose"), 1);
            }
        }
    }
}

TEST(Alert, ShowsPlainTextAndReportsTheAnswer)
{
    const Alert alert{"<b>a</b>", "<img src=x> & b", {"R&D", "Cancel"}, 1, true};
    const auto answer = [&](const std::function<void(QMessageBox&)>& act, QWidget* parent = nullptr) {
        // runModal blocks until the box is answered, so the action is queued first and runs inside
        // the box's own event loop. The references stay valid because answer does not return
        // before that loop ends.
        QTimer::singleShot(0, [&] { act(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); });
        return alert.runModal(parent);
    };

    const AlertResponse first = answer([](QMessageBox& box) {
        // Reading the text as HTML gives the original back only if its markup was escaped. The
        // accessible texts below are plain and carry no escapes.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(box.text()).toPlainText(), "<b>a</b>");
        EXPECT_EQ(QTextDocumentFragment::fromHtml(box.informativeText()).toPlainText(), "<img src=x> & b");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
        EXPECT_EQ(accessible->text(QAccessible::Name), "<b>a</b>");
        EXPECT_EQ(accessible->text(QAccessible::Description), "<img src=x> & b");
        box.checkBox()->click();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(first.button, 0);
    EXPECT_TRUE(first.suppressed);
    // Closing the box without a button counts as Cancel, which has index 1.
    EXPECT_EQ(answer([](QMessageBox& box) { box.close(); }).button, 1);
    auto* parent = new QWidget;
    // The parent takes the box with it while its loop runs, and -1 says that no button was chosen.
    EXPECT_EQ(answer([&](QMessageBox&) { delete parent; }, parent).button, -1);
}

} // namespace
