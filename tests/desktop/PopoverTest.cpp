/*
 * Opens popovers from an anchor button and checks how they close, take the keyboard, stack with
 * other pop-ups, keep to the screen and look in a screenshot. The fixture wires two nested
 * popovers to their buttons and is itself the delegate of the outer one. Most tests open with
 * opens, act with a click or key, and then wait with closes, because the window system answers
 * later than the call. Checks of pixels rely on the fixture's plain green window behind the
 * balloon. The behavior, transient or application-defined, decides whether a click elsewhere
 * closes a popover.
 */
#include "Desktop.h"

#include <VelmoraKit/controls/popovers/VMCPopover.h>
#include <VelmoraKit/controls/popovers/VMKPopover.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;
using enum RectEdge;

namespace {

// The popovers are declared last and so destroyed first, while the content, the inner field and
// the anchors that they refer to still exist. The raw pointers are children of window or content,
// which delete them.
struct DesktopPopover : testing::Test, PopoverDelegate {
    // Without a frame the window's own area starts at the corner of the screen, so the anchor can
    // be moved right into each corner.
    QWidget window{nullptr, Qt::FramelessWindowHint};
    QPushButton* anchor = new QPushButton("Open", &window);
    QWidget content;
    QLineEdit* field = new QLineEdit(&content);
    QSlider* slider = new QSlider(Qt::Horizontal, &content);
    QPushButton* innerAnchor = new QPushButton("More", &content);
    QComboBox* choice = new QComboBox(&content);
    QLineEdit innerField;
    VMKPopover popover;
    VMKPopover inner;
    // This point lies on the green window, well away from the anchor at (500, 300) and from a
    // balloon hanging under it.
    const QPoint outside{100, 100};

    DesktopPopover()
    {
        window.setPalette(QColor(Qt::green));
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        anchor->setGeometry(500, 300, 80, 30);
        content.resize(200, 160);
        field->setGeometry(10, 10, 180, 26);
        slider->setGeometry(10, 50, 180, 20);
        innerAnchor->setGeometry(110, 90, 80, 26);
        choice->setGeometry(110, 126, 80, 26);
        choice->addItems({"One", "Two", "Three"});
        popover.setContentViewController(&content);
        popover.setDelegate(this);
        inner.setContentViewController(&innerField);
        // MinY hangs the balloon under the anchor, and the empty rectangle makes it adjoin the
        // anchor's own edge. This connection stays in force for the whole test, so a handler added
        // to the anchor later runs after it.
        QObject::connect(anchor, &QPushButton::clicked, [this] { popover.showRelativeToRect({}, anchor, MinY); });
        QObject::connect(innerAnchor, &QPushButton::clicked,
                         [this] { inner.showRelativeToRect({}, innerAnchor, MaxX); });
        show(window);
    }

    // Holding the slider is the switch by which a test makes the delegate refuse to close.
    bool popoverShouldClose(Popover*) override { return !slider->isSliderDown(); }

    // Clicks the button and succeeds once the popover is shown and its window exposed. The window
    // is asked for after isShown has become true, since && stops at a failure.
    static bool opens(const Popover& which, QWidget* button)
    {
        click(at(button));
        return eventually([&] { return which.isShown(); }) && QTest::qWaitForWindowExposed(which.window());
    }
    // Sends no input of its own: the caller clicks or presses a key first, and this waits for the
    // effect.
    static bool closes(const Popover& which)
    {
        return eventually([&] { return !which.isShown(); });
    }
    // Takes a new screenshot at each try, because the screen can lag behind the state of the
    // widgets.
    static bool showsColor(QPoint point, const std::function<bool(QColor)>& matches)
    {
        return eventually([&] { return matches(screenshot().pixelColor(point)); });
    }
};

TEST_F(DesktopPopover, ClosesAtAClickOutsideAndForGoodAtOneOnItsAnchor)
{
    QSignalSpy showings(&popover, &Popover::didShow);
    for (const QPoint point : {outside, at(anchor)}) {
        ASSERT_TRUE(opens(popover, anchor));
        // Point (20, 110) is bare content: the slider ends above it, and the button and the choice
        // begin at x 110. The click is thus inside the popover but on no control.
        click(at(&content, {20, 110}));
        EXPECT_TRUE(popover.isShown());
        click(point);
        EXPECT_TRUE(closes(popover));
    }
    // The second round closes with a click on the anchor. If that click also reached the anchor's
    // handler, the popover would open again and the count would be 3.
    EXPECT_EQ(showings.size(), 2);
}

TEST_F(DesktopPopover, CarriesFieldsMenusAndASecondPopover)
{
    ASSERT_TRUE(opens(popover, anchor));
    click(at(field));
    typeText("ab");
    click(at(field), 3);
    // The right click opens the field's own menu as a pop-up above the popover. It has to be
    // closed before the next click, which would otherwise go to the menu.
    ASSERT_TRUE(eventually([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    pressKey("Escape");

    ASSERT_TRUE(opens(inner, innerAnchor));
    click(at(&innerField));
    typeText("in");
    pressKey("Escape");
    EXPECT_TRUE(closes(inner));
    click(at(field));
    typeText("c");
    // The letters were typed in three parts, with the inner popover opened and closed in between.
    // "abc" and "in" prove that each part went to the field clicked last.
    EXPECT_TRUE(eventually([&] { return field->text() == "abc" && innerField.text() == "in"; }));

    ASSERT_TRUE(opens(inner, innerAnchor));
    click(at(&content, {20, 110}));
    EXPECT_TRUE(closes(inner));
    EXPECT_TRUE(popover.isShown());
    ASSERT_TRUE(opens(inner, innerAnchor));
    // A click in the outer content closed the inner popover alone. This one is outside both, and a
    // single click has to close the two of them.
    click(outside);
    EXPECT_TRUE(closes(inner) && closes(popover));
}

// Escape closes the innermost pop-up, whether it is one of ours or one that Qt opens inside ours.
TEST_F(DesktopPopover, EscapeClosesOnlyTheInnermostPopUp)
{
    // Opens a pop-up from a control inside the popover, presses Escape and tells whether that
    // pop-up went away. The opener's own window is ruled out because the popover itself may be the
    // active pop-up.
    const auto closesItsPopUp = [](QWidget* opener, const std::function<void()>& open) {
        open();
        if (!eventually([&] {
                return QApplication::activePopupWidget() && QApplication::activePopupWidget() != opener->window();
            }))
            return false;
        // A pop-up may be deleted as it closes, so a guarded pointer is kept, and both null and
        // hidden count as closed.
        const QPointer popUp = QApplication::activePopupWidget();
        pressKey("Escape");
        return eventually([&] { return !popUp || !popUp->isVisible(); });
    };
    for (const auto behavior : {PopoverBehavior::Transient, PopoverBehavior::ApplicationDefined}) {
        popover.setBehavior(behavior);
        ASSERT_TRUE(opens(popover, anchor));
        EXPECT_TRUE(closesItsPopUp(choice, [&] { click(at(choice)); }));
        EXPECT_TRUE(closesItsPopUp(field, [&] { click(at(field), 3); }));
        // Gives a popover that wrongly reacted to the same Escape time to close, before the check
        // that it is still shown.
        settle();
        EXPECT_TRUE(popover.isShown());
        pressKey("Escape");
        EXPECT_TRUE(closes(popover));
    }
}

// Every kind of balloon takes the keyboard when it opens, without a click inside, and gives it back when it closes.
TEST_F(DesktopPopover, TakesTheKeyboardAndGivesItBack)
{
    for (const auto behavior : {PopoverBehavior::Transient, PopoverBehavior::ApplicationDefined}) {
        // The second round would otherwise start with the "ab" of the first and end with "abab".
        field->clear();
        popover.setBehavior(behavior);
        ASSERT_TRUE(opens(popover, anchor));
        typeText("ab");
        EXPECT_TRUE(eventually([&] { return field->text() == "ab"; }));
        pressKey("Escape");
        EXPECT_TRUE(closes(popover));
        EXPECT_TRUE(eventually([&] { return window.isActiveWindow(); }));
    }

    QLabel note("A note");
    VMCPopover custom(&note);
    for (const auto behavior : {PopoverBehavior::Transient, PopoverBehavior::ApplicationDefined}) {
        custom.setBehavior(behavior);
        custom.showRelativeToRect({}, anchor, MinY);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(custom.popoverWindow()));
        if (behavior == PopoverBehavior::ApplicationDefined)
            click(at(&note));
        pressKey("Escape");
        EXPECT_TRUE(eventually([&] { return !custom.isShown(); }));
    }
}

// A balloon is a window named after its anchor, and a reader hears it open: through its first control, or through
// the balloon itself where it has none, which a reader describes by what it says.
TEST_F(DesktopPopover, OpensAsANamedWindowThatAReaderHears)
{
    QLabel note("A note");
    VMKPopover noting;
    noting.setContentViewController(&note);
    // The fixture's handler is still connected and runs first, so the same click shows popover and
    // then noting. Being shown last, noting is the one that Escape has to close.
    QObject::connect(anchor, &QPushButton::clicked, [&] { noting.showRelativeToRect({}, anchor, MinY); });
    // Qt reads this when the application is made; the fixture's has been.
    QAccessible::setActive(true);
    const ScreenReader reader;
    ASSERT_TRUE(opens(noting, anchor));
    EXPECT_TRUE(eventually([&] {
        // The label takes no focus, so the event names the balloon itself: "Open" comes from the
        // anchor's text and "A note" from the label.
        return reader.heard().contains("object:state-changed:focused 1 frame 'Open' described 'A note'");
    })) << qPrintable(reader.heard().join('\n'));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(noting.window());
    EXPECT_EQ(root->role(), QAccessible::Window);
    EXPECT_EQ(root->text(QAccessible::Name), "Open");
    pressKey("Escape");
    EXPECT_TRUE(closes(noting));
}

TEST_F(DesktopPopover, StaysUnderAnotherGrabbingWindowAndLeavesItOpen)
{
    ASSERT_TRUE(opens(popover, anchor));
    QPushButton overlay;
    // The overlay is a pop-up as large as the window, so it takes the click at outside and closes
    // itself. The popover beneath must not treat that click as its own.
    overlay.setWindowFlags(Qt::Popup);
    overlay.setGeometry(window.geometry());
    QObject::connect(&overlay, &QPushButton::clicked, &overlay, &QWidget::close);
    overlay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));
    click(outside);
    ASSERT_TRUE(eventually([&] { return !overlay.isVisible(); }));
    click(at(field));
    typeText("x");
    EXPECT_TRUE(eventually([&] { return field->text() == "x"; }));

    overlay.show();
    // Closing the popover from beneath must leave the overlay as the active pop-up. This is
    // checked at once, without waiting.
    popover.close();
    EXPECT_EQ(QApplication::activePopupWidget(), &overlay);
}

TEST_F(DesktopPopover, StaysWhileItsDelegateRefuses)
{
    ASSERT_TRUE(opens(popover, anchor));
    moveTo(at(slider, {6, 10}));
    run("xdotool", {"mousedown", "1"});
    ASSERT_TRUE(eventually([&] { return slider->isSliderDown(); }));
    // The right button is clicked while the left one still holds the slider, so the popover asks
    // its delegate and is refused.
    click(outside, 3);
    EXPECT_TRUE(popover.isShown());
    run("xdotool", {"mouseup", "1"});
    EXPECT_TRUE(eventually([&] { return !slider->isSliderDown(); }));
    click(outside);
    EXPECT_TRUE(closes(popover));
}

TEST_F(DesktopPopover, StaysOnTheScreenInEveryCorner)
{
    const QRect screen = window.geometry();
    for (const int x : {0, screen.width() - anchor->width()}) {
        for (const int y : {0, screen.height() - anchor->height()}) {
            for (const RectEdge edge : {MinX, MinY, MaxX, MaxY}) {
                anchor->move(x, y);
                // Four corners with four edges make 16 placements. In many the wanted side has no
                // room, as with MinX at x 0, and the balloon has to go elsewhere without covering
                // the anchor.
                popover.showRelativeToRect({}, anchor, edge);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(popover.window()));
                EXPECT_TRUE(screen.contains(popover.window()->geometry()));
                EXPECT_FALSE(onScreen(popover.balloon()).intersects(onScreen(anchor)));
                popover.close();
            }
        }
    }
}

// An anchor that leaves no room beside it on the screen: the balloon lies over it, and has nothing to point at.
TEST_F(DesktopPopover, HasNoArrowWhereItHasToLieOverItsAnchor)
{
    anchor->setGeometry(window.rect());
    ASSERT_TRUE(opens(popover, anchor));
    EXPECT_TRUE(onScreen(popover.balloon()).intersects(onScreen(anchor)));
    EXPECT_FALSE(popover.balloon()->isArrowShown());
    // The next popover is given the same content widget, so the first one is closed before that.
    popover.close();

    VMCPopover custom(&content);
    custom.setBackgroundColor(Qt::red);
    custom.showRelativeToRect({}, anchor, MinY);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(custom.popoverWindow()));
    EXPECT_TRUE(onScreen(custom.backgroundView()).intersects(onScreen(anchor)));
    EXPECT_TRUE(custom.backgroundView()->popoverArrow().isEmpty());
    // Without an arrow, what the balloon shows is its rounded body alone: each outermost line of it is mostly body.
    settle();
    // Collects the bounding box of the pure red pixels, which is the balloon as it shows on the
    // green window.
    const QImage shot = screenshot();
    QRect shown;
    const QRect frame = onScreen(custom.backgroundView());
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (shot.pixelColor(x, y) == Qt::red)
                shown |= QRect(x, y, 1, 1);
    const auto redAlong = [&](QPoint from, QPoint step, int length) {
        int count = 0;
        for (int i = 0; i < length; ++i)
            count += shot.pixelColor(from + i * step) == Qt::red;
        return count;
    };
    ASSERT_FALSE(shown.isEmpty());
    // An arrow on a side would make its tip the outermost line, with just a few red pixels. On a
    // side 200 pixels long, more than 100 have to be red, which a rounded body meets and a tip
    // does not.
    EXPECT_GT(redAlong(shown.topLeft(), {1, 0}, shown.width()), shown.width() / 2);
    EXPECT_GT(redAlong(shown.bottomLeft(), {1, 0}, shown.width()), shown.width() / 2);
    EXPECT_GT(redAlong(shown.topLeft(), {0, 1}, shown.height()), shown.height() / 2);
    EXPECT_GT(redAlong(shown.topRight(), {0, 1}, shown.height()), shown.height() / 2);
    custom.close();
}

TEST_F(DesktopPopover, LeavesTheOtherWindowsWorkingWhenItIsNotTransient)
{
    popover.setBehavior(PopoverBehavior::ApplicationDefined);
    ASSERT_TRUE(opens(popover, anchor));
    // QRect's bottom is the last row inside. At a scale of 1 the anchor covers rows 300 to 329, so
    // the balloon has to start at row 330, touching it without overlap.
    EXPECT_TRUE(eventually([&] { return onScreen(popover.balloon()).top() == onScreen(anchor).bottom() + 1; }));
    click(outside);
    click(at(field));
    ASSERT_TRUE(eventually([&] { return field->hasFocus(); }));
    typeText("x");
    EXPECT_TRUE(eventually([&] { return field->text() == "x"; }));
    // This handler is connected after the fixture's, so a click on the anchor first shows the
    // popover and then closes it, and it ends closed.
    QObject::connect(anchor, &QPushButton::clicked, &popover, &Popover::close);
    click(at(anchor));
    EXPECT_TRUE(closes(popover));
}

TEST_F(DesktopPopover, HasNoBlackCornersWithoutACompositor)
{
    const QColor behind = window.palette().window().color();
    const auto check = [&](const QWidget* balloon) {
        // Waiting for red in a bare part of the content makes sure that the balloon is drawn.
        // Otherwise the green corners could pass before it has appeared at all.
        ASSERT_TRUE(showsColor(at(balloon, {20, 125}), [](QColor color) { return color == Qt::red; }));
        const QRect frame = onScreen(balloon);
        for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            EXPECT_TRUE(showsColor(corner, [&](QColor color) { return color == behind; }));
        // The balloon hangs below the anchor, so its arrow is at the top. Eight rows down, in line
        // with the anchor, has to be red.
        EXPECT_EQ(screenshot().pixelColor(at(anchor).x(), frame.top() + 8), Qt::red) << "the arrow";
    };
    popover.setBackgroundColor(Qt::red);
    ASSERT_TRUE(opens(popover, anchor));
    check(popover.balloon());
    popover.close();

    VMCPopover custom(&content);
    custom.setBackgroundColor(Qt::red);
    custom.showRelativeToRect({}, anchor, MinY);
    check(custom.backgroundView());
    click(outside);
    EXPECT_TRUE(eventually([&] { return !custom.isShown(); }));
}

// Where the window is cut to its outline, what shows is the balloon as it is drawn, its smooth edge blended with what
// lies beneath, along the rounded corners and the arrow's flanks as along the straight sides: the window shows the
// same pixels as the balloon drawn over the colour beneath, and its arrow has the many shades of a smooth edge.
TEST_F(DesktopPopover, ShowsASmoothWholeRimWithoutACompositor)
{
    const QColor behind = window.palette().window().color();
    ASSERT_TRUE(opens(popover, anchor));
    settle();
    const QImage shot = screenshot().convertToFormat(QImage::Format_RGB32);
    const PopoverBalloon* balloon = popover.balloon();
    const double scale = balloon->devicePixelRatioF();
    const QRect frame = onScreen(balloon);
    QImage drawn(frame.size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    // The fill stands for the window beneath, so the smooth edge blends with the same colour as on
    // the screen. DrawChildren alone leaves out the widget's window background, which would paint
    // over the fill.
    drawn.fill(behind);
    const_cast<PopoverBalloon*>(balloon)->render(&drawn, {}, {}, QWidget::DrawChildren);

    // The content inside may change meanwhile: a field's cursor blinks.
    const QRect content = QRect(at(balloon->viewport(), {0, 0}) - frame.topLeft(), balloon->viewport()->size() * scale)
                              .adjusted(8 * scale, 8 * scale, -8 * scale, -8 * scale);
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor seen = shot.pixelColor(frame.topLeft() + QPoint(x, y));
            const QColor meant = drawn.pixelColor(x, y);
            // The largest difference among the three channels decides, and up to 2 is accepted as
            // rounding in the blend.
            const int difference = std::max({std::abs(seen.red() - meant.red()), std::abs(seen.green() - meant.green()),
                                             std::abs(seen.blue() - meant.blue())});
            // The counter is raised last in the condition, so it counts each pixel that is off,
            // while the first five alone are reported in detail.
            if (!content.contains(x, y) && difference > 2 && differing++ < 5)
                ADD_FAILURE() << "at " << x << ", " << y << ": " << seen.name().toStdString() << " for "
                              << meant.name().toStdString();
        }
    }
    EXPECT_EQ(differing, 0);

    // The arrow lies above the balloon's body, within its first rows.
    QSet<QRgb> shades;
    // These rows above the viewport hold the arrow. A hard edge would give little more than the
    // two colours on its sides, whereas blending adds shades between them.
    for (int y = frame.top(); y < at(balloon->viewport(), {0, 0}).y(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            shades.insert(shot.pixel(x, y));
    EXPECT_GE(shades.size(), 8);
}

TEST_F(DesktopPopover, CastsAShadowAndFadesAwayUnderACompositor)
{
    QProcess compositor;
    compositor.start("xcompmgr", QStringList());
    ASSERT_TRUE(compositor.waitForStarted());
    // A started process need not be compositing yet. The popover is therefore closed and shown
    // again at each try, until its window comes up without a mask.
    ASSERT_TRUE(eventually([&] {
        popover.close();
        popover.showRelativeToRect({}, anchor, MinY);
        return popover.window()->mask().isEmpty();
    }));
    const QColor behind = window.palette().window().color();
    const QPoint below = at(popover.balloon(), {100, popover.balloon()->height() + 2});
    // The window's green is 255, so the shadow 2 pixels below the balloon has to lie between 101
    // and 234: clearly darker, but not black.
    EXPECT_TRUE(
        showsColor(below, [&](QColor color) { return color.green() < behind.green() - 20 && color.green() > 100; }));
    // A click on the shadow has to count as one outside the balloon.
    click(below);
    EXPECT_TRUE(closes(popover));
    EXPECT_TRUE(showsColor(below, [&](QColor color) { return color == behind; }));
    // After the fade just the fixture's window may remain visible, so a popover window left
    // behind, even a fully faded one, would fail here.
    EXPECT_TRUE(eventually([&] {
        settle();
        return std::ranges::count_if(QApplication::topLevelWidgets(), &QWidget::isVisible) == 1;
    }));
    // Other tests here need a screen without a compositor, so this one is stopped and waited for
    // before the test ends.
    compositor.kill();
    compositor.waitForFinished();
}

} // namespace
