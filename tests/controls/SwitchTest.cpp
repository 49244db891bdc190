/*
 * Drives a switch by code, mouse, keys and accessibility calls, and checks its value, knob,
 * colours and clicked() signals. The fixture's spy counts clicked(), which stands for a change
 * made by the user: setOn() moves the knob without it. While the control is hidden the knob jumps
 * to its place; once shown, it slides there by an animation.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/buttons/VMKSwitch.h>

#include <QAccessible>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

struct Switch : testing::Test {
    VMKSwitch control;
    QSignalSpy actions{&control, &VMKSwitch::clicked};

    Switch() { control.resize(40, 20); }
};

TEST_F(Switch, PutsKnobAndColorsOnTheSideOfItsValue)
{
    control.setTintColor(Qt::blue);
    control.disableShadows();
    // The margin is 1.5 on each side: 20 - 3 = 17 for the knob, and 40 - 1.5 - 17 = 21.5 for its
    // place when on.
    EXPECT_EQ(control.rectForKnob(), QRectF(1.5, 1.5, 17, 17));
    control.setOn(true);
    EXPECT_EQ(control.rectForKnob(), QRectF(21.5, 1.5, 17, 17));
    EXPECT_THAT(pixel(control, {10, 10}), looksLike(Qt::blue));
    EXPECT_THAT(pixel(control, {30, 10}), looksLike(Qt::white));

    control.setKnobHeight(14);
    control.setKnobPadding(2);
    control.setBackgroundColor(Qt::red);
    // The padding adds to the margin, 40 - 1.5 - 2 - 14 = 22.5, and the smaller knob is centred in
    // height, (20 - 14) / 2 = 3.
    EXPECT_EQ(control.rectForKnob(), QRectF(22.5, 3, 14, 14));
    EXPECT_THAT(pixel(control, {10, 10}), looksLike(Qt::red));
    // The background colour replaces the tint inside, but the rim keeps it.
    EXPECT_THAT(pixel(control, {15, 0}), looksLike(Qt::blue));
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(Switch, TellsClicksFromDrags)
{
    // From off, pressed at x = 5 and released at the last point.
    const std::pair<QList<int>, bool> cases[] = {
        {{}, true}, {{12}, true}, {{30}, true}, {{30, 10}, false}, {{30, 90}, true}, {{30, -20}, false}, {{-20}, false},
    };
    // A short move to 12 still counts as a click and toggles. After the drag to 30 the knob's last
    // side decides, so going back to 10 leaves the switch off, and points outside count as the
    // nearer end.
    for (const auto& [path, turnsOn] : cases) {
        control.setOn(false);
        actions.clear();
        QTest::mousePress(&control, Qt::LeftButton, {}, {5, 10});
        for (const int x : path)
            QTest::mouseMove(&control, {x, 10});
        QTest::mouseRelease(&control, Qt::LeftButton, {}, {path.isEmpty() ? 5 : path.last(), 10});
        EXPECT_EQ(control.isOn(), turnsOn) << testing::PrintToString(path);
        // One signal if the value changed, none if the drag ended where it began.
        EXPECT_EQ(actions.size(), turnsOn);
        EXPECT_FALSE(control.isActive());
    }
}

TEST_F(Switch, TakesKeysAndAccessibilityOnlyWhileEnabled)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, {});
        QApplication::sendEvent(&control, &event);
    };
    // Each step starts from the state the one before it left. Right when on and 0 when off change
    // nothing, so eight steps make six changes.
    const std::pair<std::function<void()>, bool> steps[] = {
        {[&] { press(Qt::Key_Space); }, true},
        {[&] { press(Qt::Key_Right); }, true},
        {[&] { press(Qt::Key_Left); }, false},
        {[&] { accessible->valueInterface()->setCurrentValue(0); }, false},
        {[&] { accessible->valueInterface()->setCurrentValue(1); }, true},
        {[&] { accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }, false},
        {[&] { control.moveRight(); }, true},
        {[&] { QTest::mouseClick(&control, Qt::LeftButton); }, false},
    };
    for (const bool enabled : {true, false}) {
        control.setEnabled(enabled);
        for (const auto& [step, on] : steps) {
            step();
            EXPECT_EQ(control.isOn(), on && enabled);
        }
        // Still 6 after the second round, because a disabled control takes none of the steps.
        EXPECT_EQ(actions.size(), 6);
    }
}

TEST_F(Switch, OvershootsAndSettles)
{
    control.setKnobColor(Qt::red);
    control.setKnobPadding(5);
    show(control);
    control.setOn(true);
    auto* slide = control.findChild<QVariantAnimation*>();
    const auto knobReaches = [&](int x) { return pixel(control, {x, 10}) == Qt::red; };
    EXPECT_FALSE(knobReaches(30));
    // Sets the time by hand, so that the result does not depend on the clock.
    slide->setCurrentTime(160);
    EXPECT_TRUE(knobReaches(33));
    slide->setCurrentTime(400);
    EXPECT_TRUE(knobReaches(32));
    // At rest the knob ends at 40 - 1.5 - 5 = 33.5, so column 33 is half covered. It was full red
    // at 160 because the knob had gone past its place.
    EXPECT_FALSE(knobReaches(33));
}

// Through clicked(): toggled() comes from inside QAbstractButton::setChecked(), which goes on using the button.
TEST(SwitchEnd, MayComeWhenItTellsOfAChange)
{
    QWidget window;
    show(window);
    const std::function<void(VMKSwitch*)> ways[] = {
        [](VMKSwitch* control) { QTest::mouseClick(control, Qt::LeftButton); },
        [](VMKSwitch* control) { QTest::keyClick(control, Qt::Key_Space); },
        [](VMKSwitch* control) { QTest::keyClick(control, Qt::Key_Right); },
        [](VMKSwitch* control) {
            QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        },
    };
    for (const auto& use : ways) {
        QPointer control = new VMKSwitch(&window);
        control->show();
        control->setFocus();
        // Deletes the control from inside its own signal, so whatever sent it must not touch the
        // control afterwards.
        QObject::connect(control, &VMKSwitch::clicked, [control] { delete control.data(); });
        use(control);
        EXPECT_FALSE(control);
    }
}

} // namespace
